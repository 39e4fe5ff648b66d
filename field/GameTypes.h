#pragma once
/// The enumerations shared across the game, with the names that double as ball tags and
/// state names in logs and dumps. Values are fixed: level files and the settings store use them.
#include <optional>
#include <string_view>

namespace bs {

/// A ball's colour; the name of a plain colour is also the tag of its ball.
enum class BallColor { blue = 1, green = 2, red = 3, violet = 4, yellow = 5, random = 6, centerball = 7 };

enum class GameState {
    Playing = 0,
    Highscore = 1,
    GameOver = 2,
    Pause = 3,
    Win = 4,
    WaitForPopup = 5,
    WaitAfterClose = 6,
    BlockedGame = 7,
    Tutorial = 8,
    PreTutorial = 9,
    WaitForTarget2 = 10,
};

enum class ModeGame { Vertical = 0, Rounded = 1, Animals = 2 };

/// The names double as the settings keys of the boost stocks.
enum class BoostType { FiveBallsBoost = 0, ColorBallBoost = 1, FireBallBoost = 2 };

/// The goal a level shows; equals the level's ModeGame value for Vertical and Rounded.
enum class Target { Top = 0, Cherry = 1 };

enum class MissionType { Stars = 0, CircleEntity = 1, Entity = 2 };

enum class LIMIT { MOVES = 0 };

namespace detail {
inline constexpr const char* ballColorNames[] = {"blue", "green", "red", "violet", "yellow", "random", "centerball"};
inline constexpr const char* gameStateNames[] = {"Playing",  "Highscore",    "GameOver",       "Pause",
                                                 "Win",      "WaitForPopup", "WaitAfterClose", "BlockedGame",
                                                 "Tutorial", "PreTutorial",  "WaitForTarget2"};
}  // namespace detail

/// "blue" … "centerball"; an empty text for a value outside the enumeration.
inline const char* toString(BallColor color) {
    int i = static_cast<int>(color) - 1;
    return i >= 0 && i < 7 ? detail::ballColorNames[i] : "";
}

/// The colour whose name is exactly `name`, or nothing.
inline std::optional<BallColor> ballColorFromName(std::string_view name) {
    for (int i = 0; i < 7; ++i)
        if (name == detail::ballColorNames[i])
            return static_cast<BallColor>(i + 1);
    return std::nullopt;
}

/// "Playing" … "WaitForTarget2"; an empty text for a value outside the enumeration.
inline const char* toString(GameState state) {
    int i = static_cast<int>(state);
    return i >= 0 && i < 11 ? detail::gameStateNames[i] : "";
}

/// The state whose name is exactly `name`, or nothing.
inline std::optional<GameState> gameStateFromName(std::string_view name) {
    for (int i = 0; i < 11; ++i)
        if (name == detail::gameStateNames[i])
            return static_cast<GameState>(i);
    return std::nullopt;
}

}  // namespace bs
