/*
 * Polls the rewarded advert every frame and switches the button only when its active state
 * differs.
 */
#include "ads/RewardedVideoButton.h"

#include "ads/AdsEvents.h"
#include "platform/core/GameObject.h"

namespace bs {

void RewardedVideoButton::update() {
    GameObject* b = button.get();
    if (!b)
        return;
    const bool ready = AdsEvents::rewardedVideoReady();
    if (b->activeSelf() != ready)
        b->setActive(ready);
}

}  // namespace bs
