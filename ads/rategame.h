#pragma once
/// The rate prompt of the title screen: its scene's openings in one run are counted, and the
/// prompt shows on the 5th, 10th, ... unless the player has rated ("rate" = 1), after which
/// it is removed for good.
#include "platform/core/Component.h"

namespace bs {

class rategame : public Behaviour<rategame> {
public:
    /// Openings of the prompt's scene in this run.
    static inline int i = 0;
    /// The prompt shown and hidden (this object when empty).
    Ref<GameObject> panel;

    void start() override;
    void showrate();
    void hiderate();
    /// Opens the store's rating page, remembers it ("rate" = 1) and hides the prompt.
    void rateclick();

private:
    GameObject* target();
};

}  // namespace bs
