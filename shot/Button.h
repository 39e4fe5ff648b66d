#pragma once
/// A pressable scene object with a collider; "Change" swaps the two waiting balls.
#include "platform/core/Component.h"

namespace bs {

class Button : public Behaviour<Button> {
public:
    void update() override;
    /// Act as if the pointer was pressed on this object.
    void press();
};

}  // namespace bs
