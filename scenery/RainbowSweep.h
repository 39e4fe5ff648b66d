#pragma once
/// The rainbow boost's blast: rings of the rainbow's colours sweep out from where it struck,
/// one after the other, and fade; the object removes itself when they are done.
#include "platform/core/Component.h"

namespace bs {

class RainbowSweep : public Behaviour<RainbowSweep> {
public:
    /// World units the rings grow to (their radius).
    float reach = 2.5f;
    /// Seconds each ring grows and fades, and between two rings.
    float ringTime = 0.6f, stagger = 0.04f;

    void start() override;
    void update() override;

private:
    float m_age = 0;
};

}  // namespace bs
