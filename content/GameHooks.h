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

    static GameHooks& get() {
        static GameHooks h;
        return h;
    }
};

}  // namespace bs
