#pragma once
/// Shows the completion panel's "Watch" button while the best attempt of the level played is
/// kept, so that the player can watch it; it sits on the button's parent.
#include "platform/core/Component.h"

namespace bs {

class WatchButton : public Behaviour<WatchButton> {
public:
    Ref<GameObject> button;

    void update() override;
    /// The button's action: plays the best attempt of the level back.
    static void watch();
};

}  // namespace bs
