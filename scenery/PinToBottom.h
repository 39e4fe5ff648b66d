#pragma once
/// Keeps its object on the lower edge of the main camera's view (x stays), so what it holds
/// sits at the bottom of the screen on every screen shape.
#include "platform/core/Component.h"

namespace bs {

class PinToBottom : public Behaviour<PinToBottom> {
public:
    void update() override;
};

}  // namespace bs
