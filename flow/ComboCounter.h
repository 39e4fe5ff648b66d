#pragma once
/// The combo counter of the heads-up display: "Combo x3" on its label (the child "Text")
/// while the field controller's combo is 2 or more and the level is not over, hidden
/// otherwise; each rise lands with a punch of scale and a warmer colour.
#include "platform/core/Component.h"

namespace bs {

class ComboCounter : public Behaviour<ComboCounter> {
public:
    /// The smallest combo shown.
    static constexpr int kFrom = 2;

    void update() override;
    /// The text for a combo of `n` ("Combo x3"); empty below kFrom.
    static std::string textFor(int n);

private:
    int m_shown = 0;
    float m_punch = 0;
};

}  // namespace bs
