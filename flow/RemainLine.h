#pragma once
/// A horizontal line across the upper field, 16 units long; each step of UpdateLine takes 0.5
/// off both ends.
#include "platform/core/Component.h"

namespace bs {

class LineRenderer;

class RemainLine : public Behaviour<RemainLine> {
public:
    /// The two-point line on the same object, taken at start.
    Ref<LineRenderer> line;

    void start() override;
    void remapRefs(RefRemapper& r) override;
    void UpdateLine(float step);
    void ResetLine();

private:
    void setEnds(float left, float right);
};

}  // namespace bs
