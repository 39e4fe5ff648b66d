#pragma once
/// The game state as the field and the shot read and set it. The state itself is held by the
/// flow's `GamePlay` (`GamePlay::GameStatus`), which sits above them: `FlowHookup` fills these
/// two in when the program starts. Until then the state reads `Playing` and setting it does
/// nothing, as with no `GamePlay` in the scene.
#include "field/GameTypes.h"

namespace bs {

class PlayState {
public:
    /// The state of the scene's game (`Playing` when there is none).
    static inline GameState (*get)() = [] { return GameState::Playing; };
    /// Enter `v` through the game's transition rules (nothing when there is no game).
    static inline void (*set)(GameState v) = [](GameState) {};
};

}  // namespace bs
