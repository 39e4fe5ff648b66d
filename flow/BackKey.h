#pragma once
/// The back key (Escape on the desktop), one per scene. A press (not a held key) first cancels
/// a purchase question that is open, else closes the topmost open panel that can be closed (a
/// level's goal card as its play button does); with none open it acts by scene: in a level it
/// opens the pause panel (from Playing only, so that a stray press never throws a level
/// away), on the map it goes to the title screen, on the title screen it opens the exit panel
/// "exit_panel".
#include "platform/core/Component.h"

namespace bs {

class BackKey : public Behaviour<BackKey> {
public:
    void update() override;
    /// The pause panel's second press resumes the game, so it runs while paused.
    bool updatesWhilePaused() const override { return true; }
    /// What one press does now (also for tests).
    static void press();
};

}  // namespace bs
