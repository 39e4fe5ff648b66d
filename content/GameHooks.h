#pragma once
/// What the program asks of the game without knowing its classes: filled in by the game's
/// scenes, read by the program (the script runner, the main loop and the dump).
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace bs {

struct GameHooks {
    /// A ball waits in the catapult and may be launched now.
    std::function<bool()> canShoot;
    /// Name of the current game state ("Playing", …), empty outside the game scene and before
    /// the scene has set its first state.
    std::function<std::string()> stateName;
    /// Press the button or pressable object at this path of names; false if none is shown.
    std::function<bool(const std::string&)> click;
    /// The game-screen point a script's `click NAME` taps for a name that is no button (a
    /// node of the level map); nothing when the name is not such a thing.
    std::function<std::optional<Vector2>(const std::string&)> tapPoint;
    /// Add the game's own fields to the dump.
    std::function<void(nlohmann::json&)> fillDump;
    /// A failure of the game itself (a level that cannot be built), empty when none.
    std::function<std::string()> error;
    /// Type into the chosen field (the script's `type TEXT`); false when nothing takes it.
    std::function<bool(const std::string&)> type;
    /// The level has ended (won or lost): an automatic run stops.
    std::function<bool()> levelOver;

    /// The last turn has resolved (its pops, falls and checks are over) and a ball may be
    /// launched: the end of a turn.
    std::function<bool()> turnOver;
    /// The level of an attempt that was still running when the program last ended and can be
    /// resumed, 0 when there is none.
    std::function<int()> pendingAttempt;
    /// Resume that attempt (behind the loading cover, from the next frame), or drop it.
    std::function<void()> resumeAttempt;
    std::function<void()> dropAttempt;
    /// Whether the best attempt of a level is kept, and playing it back (from the next frame).
    std::function<bool(int level)> hasBestAttempt;
    std::function<void(int level)> watchBestAttempt;

    static GameHooks& get() {
        static GameHooks h;
        return h;
    }
};

}  // namespace bs
