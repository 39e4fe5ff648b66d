#pragma once
// The benchmarks' way into play: a level just loaded shows its goal panel, closed as a player
// closes it.
#include "field/ObjectNames.h"
#include "flow/GamePlay.h"
#include "platform/app/Engine.h"
#include "platform/ui/UIButton.h"

namespace bs {

/// Waits for the goal panel of the level just loaded, presses its Play and waits for play.
inline void closeGoalPanel() {
    Engine& e = Engine::get();
    e.runUntil([] { return GamePlay::GameStatus() == GameState::PreTutorial; }, 600);
    e.step(3);
    UIButton::clickPath(ObjectNames::PreTutorialPlay);
    e.runUntil([] { return GamePlay::GameStatus() == GameState::Playing; }, 120);
}

}  // namespace bs
