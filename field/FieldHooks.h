#pragma once
/// What the field (cells, scans, the builder, the turning field) asks of the folders above it:
/// the balls and the field controller of the shot (`ball`, `bouncer`, `ColorBallScript`,
/// `mainscript`) and the bugs of the scenery (`Bug`). `ShotHookup` and `SceneryHookup` fill them
/// in when the program starts; until then each answers as if the scene had no such object (no
/// ball on `o`, no field controller, no bug). Called on the game thread.
#include <map>
#include <optional>

#include "field/FieldScan.h"
#include "field/GameTypes.h"
#include "platform/core/Math.h"

namespace bs {

class GameObject;

struct FieldHooks {
    // ---- the ball on an object (the shot's `ball`, `bouncer`, `ColorBallScript`) ----

    /// Gives the ball on `o` its cell (`ball::mesh`); false when `o` has no ball or the ball
    /// keeps its own drawing order (`NotSorting`).
    static inline bool (*takeCell)(GameObject& o, GameObject& cell) = [](GameObject&, GameObject&) { return false; };
    /// The ball on `o` has been launched from the catapult, or given its target.
    static inline bool (*leftCatapult)(const GameObject& o) = [](const GameObject&) { return false; };
    /// Slides the ball on `o` to `to`: into the catapult, or to another waiting cell.
    static inline void (*bounceTo)(GameObject& o, Vector3 to, bool intoCatapult) = [](GameObject&, Vector3, bool) {};
    /// The row offset of the cell that holds the ball on `o` (`bouncer::offset`).
    static inline void (*setRowOffset)(GameObject& o, float offset) = [](GameObject&, float) {};
    /// What the neighbour scan last knew of the ball on `o`; nullptr when `o` has no ball.
    static inline FieldScan::Mark* (*nearMark)(GameObject& o) = [](GameObject&) -> FieldScan::Mark* { return nullptr; };
    /// Queries the neighbours of the ball on `o` again (`ball::connectNearBalls`).
    static inline void (*connectNearBalls)(GameObject& o) = [](GameObject&) {};
    /// Switches the ball on `o` off until a shot reaches it (a ball laid in the field); false
    /// when `o` has no ball.
    static inline bool (*holdBall)(GameObject& o) = [](GameObject&) { return false; };
    /// Makes the ball on `o` one of the level's targets (`ball::isTarget`); false when none.
    static inline bool (*makeTarget)(GameObject& o) = [](GameObject&) { return false; };
    /// The ball on `o` has popped or is falling (`ball::Destroyed`).
    static inline bool (*ballGone)(const GameObject& o) = [](const GameObject&) { return false; };
    /// Paints the ball on `o` in a colour, or with the sprite of that index (`ColorBallScript`).
    static inline void (*paintBall)(GameObject& o, BallColor c) = [](GameObject&, BallColor) {};
    static inline void (*paintBallSprite)(GameObject& o, int sprite) = [](GameObject&, int) {};

    // ---- the field controller (the shot's `mainscript`) ----

    /// The level the field controller plays; nothing without one.
    static inline std::optional<int> (*currentLevel)() = []() -> std::optional<int> { return std::nullopt; };
    static inline void (*setCurrentLevel)(int level) = [](int) {};
    /// A new waiting ball at `at` (`mainscript::createFirstBall`); nullptr without a controller.
    static inline GameObject* (*createFirstBall)(Vector3 at) = [](Vector3) -> GameObject* { return nullptr; };
    /// Every ball of the field gets its neighbour list (`mainscript::connectNearBallsGlobal`).
    static inline void (*connectNearBallsGlobal)() = [] {};
    /// The colours on the field (`mainscript::colorsDict`), and their recount.
    static inline const std::map<int, BallColor>& (*fieldColours)() = []() -> const std::map<int, BallColor>& {
        static const std::map<int, BallColor> none;
        return none;
    };
    static inline void (*recountColours)() = [] {};
    /// The marker at the top of the field the controller holds; nullptr without one.
    static inline GameObject* (*topBorder)() = []() -> GameObject* { return nullptr; };
    /// Where the catapult's cell stands; the origin without one.
    static inline Vector3 (*catapultPosition)() = [] { return Vector3{}; };
    /// The animals an Animals level has to rescue (`mainscript::TotalTargets`).
    static inline void (*setTotalTargets)(int n) = [](int) {};

    // ---- the bugs (the scenery's `Bug`) ----

    /// The colour of the bug on `o` (`Bug::color`); nothing when `o` has no bug.
    static inline std::optional<int> (*bugColour)(const GameObject& o) = [](const GameObject&) -> std::optional<int> {
        return std::nullopt;
    };
    static inline void (*changeBugColour)(GameObject& o, int colour) = [](GameObject&, int) {};
};

}  // namespace bs
