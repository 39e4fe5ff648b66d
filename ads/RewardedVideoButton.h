#pragma once
/// Shows a panel's rewarded-video button ("Image/Video") while a rewarded video has loaded and
/// hides it otherwise; it sits on the button's parent, which stays active while the panel shows.
#include "platform/core/Component.h"

namespace bs {

class RewardedVideoButton : public Behaviour<RewardedVideoButton> {
public:
    Ref<GameObject> button;

    void update() override;
};

}  // namespace bs
