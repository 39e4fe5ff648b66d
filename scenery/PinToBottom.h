#pragma once
/// Keeps its object on the lower edge of the main camera's view (x stays), so what it holds
/// sits at the bottom of the screen on every screen shape; `above` world units higher where
/// something covers the screen's bottom edge (an advert banner).
#include "platform/core/Component.h"

namespace bs {

class PinToBottom : public Behaviour<PinToBottom> {
public:
    float above = 0;
    void update() override;
};

}  // namespace bs
