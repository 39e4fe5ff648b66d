#pragma once
/// Hides its object 3 s after each time it becomes active (hidden, not removed, so it can
/// be shown again).
#include "platform/core/Component.h"

namespace bs {

class AutoDestroy : public Behaviour<AutoDestroy> {
public:
    void onEnable() override;
    void Hide();
};

}  // namespace bs
