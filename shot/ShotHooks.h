#pragma once
/// What the shot (the field controller, the balls, the catapult's press) asks of the folders
/// above it: the flow's profile, counters and panels (`InitScript`, `LevelCounter`,
/// `ProgressBarScript`, `GamePlay`) and the scenery's creatures and effects (`Bug`, `Pot`,
/// `creatorButterFly`, `PopupRise`, `CameraShake`, `SmoothMove`). The game state and the sounds
/// go through the field's `PlayState` and `SoundSink`. `FlowHookup` and `SceneryHookup` fill them
/// in when the program starts; until then each answers as if the scene had no such object.
/// Called on the game thread.
#include <vector>

#include "platform/core/Math.h"

namespace bs {

class GameObject;
class Scene;

struct ShotHooks {
    // ---- the flow ----

    /// A level scene starts: the advert pacing counts it (`LevelCounter::levelsCounted`).
    static inline void (*countLevel)() = [] {};
    /// The scene has a profile (`InitScript`); one is added to `host` when it has none.
    static inline void (*ensureProfile)(GameObject& host) = [](GameObject&) {};
    /// A shot left the catapult: a boost loaded into it has been used (`InitScript::BoostActivated`).
    static inline void (*boostUsed)() = [] {};
    /// The score bar shows `fraction` of the third star's score (`ProgressBarScript`).
    static inline void (*showProgress)(float fraction) = [](float) {};
    /// The won panel is showing: the result is settled (`GamePlay::winShown`).
    static inline bool (*winShown)() = [] { return false; };

    // ---- the scenery ----

    /// Where the target counter shows on the screen, `fallback` without a display (`SmoothMove`).
    static inline Vector3 (*counterPosition)(Vector3 fallback) = [](Vector3 fallback) { return fallback; };
    /// The picture of the pot on `o`, nullptr when `o` is no pot (`Pot::picture`).
    static inline GameObject* (*potPicture)(const GameObject& o) = [](const GameObject&) -> GameObject* {
        return nullptr;
    };
    /// The pictures of the pots of scene `s` into `out`; false when only a walk over the
    /// scene's objects (`potPicture`) can tell.
    static inline bool (*potPictures)(const Scene& s, std::vector<GameObject*>& out) =
        [](const Scene&, std::vector<GameObject*>&) { return false; };
    /// The bug on `o` leaves its slot (`Bug::MoveOut`).
    static inline void (*moveBugOut)(GameObject& o) = [](GameObject&) {};
    /// A butterfly flies in from the side `revert` names (`creatorButterFly` on `creator`).
    static inline void (*releaseButterfly)(GameObject& creator, int revert) = [](GameObject&, int) {};
    /// The score pop-up `popup` lands with this punch of scale (`PopupRise::punch`).
    static inline void (*punchPopup)(GameObject& popup, float punch) = [](GameObject&, float) {};
    /// The camera shakes for `seconds` by `amplitude` world units (`CameraShake::shake`).
    static inline void (*shakeCamera)(float seconds, float amplitude) = [](float, float) {};
};

}  // namespace bs
