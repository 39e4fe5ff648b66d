#include "scenery/SceneryHookup.h"

#include "field/FieldHooks.h"
#include "flow/FlowHooks.h"
#include "platform/core/GameObject.h"
#include "scenery/Bug.h"
#include "scenery/CameraShake.h"
#include "scenery/PopupRise.h"
#include "scenery/Pot.h"
#include "scenery/SmoothMove.h"
#include "scenery/compa_select.h"
#include "scenery/creatorButterFly.h"
#include "shot/ShotHooks.h"

namespace bs {

void SceneryHookup::install() {
    // The builder and the field controller find, recolour and send off the bugs in their slots.
    FieldHooks::bugColour = [](const GameObject& o) -> std::optional<int> {
        if (const Bug* b = o.getComponent<Bug>())
            return b->color;
        return std::nullopt;
    };
    FieldHooks::changeBugColour = [](GameObject& o, int colour) {
        if (Bug* b = o.getComponent<Bug>())
            b->ChangeColor(colour);
    };
    ShotHooks::moveBugOut = [](GameObject& o) {
        if (Bug* b = o.getComponent<Bug>())
            b->MoveOut();
    };

    // A press on a pot's picture is the pot's, not the catapult's.
    ShotHooks::potPicture = [](const GameObject& o) -> GameObject* {
        const Pot* pot = o.getComponent<Pot>();
        return pot ? pot->picture.get() : nullptr;
    };
    ShotHooks::potPictures = [](const Scene& s, std::vector<GameObject*>& out) {
        out.clear();
        bool known = true;
        Pot::forEach([&](Pot& pot) {
            const GameObject& o = pot.gameObject();
            if (o.scene() != &s)
                return;
            // An object on its way out, or a second pot on one object: the walk decides.
            if (o.markedForDestroy() || o.getComponent<Pot>() != &pot)
                known = false;
            else if (GameObject* pic = pot.picture.get())
                out.push_back(pic);
        });
        return known;
    };

    // The field controller's timer sends the butterflies in.
    ShotHooks::releaseButterfly = [](GameObject& creator, int revert) {
        if (creatorButterFly* cb = creator.getComponent<creatorButterFly>())
            cb->createButterFly(revert);
    };

    // The field controller's score pop-ups land with a punch that grows with the group.
    ShotHooks::punchPopup = [](GameObject& popup, float punch) {
        if (PopupRise* rise = popup.getComponent<PopupRise>())
            rise->punch = punch;
    };

    // A big drop of balls shakes the camera.
    ShotHooks::shakeCamera = [](float seconds, float amplitude) { CameraShake::shake(seconds, amplitude); };

    // A collected target flies to the counter wherever the display shows it.
    ShotHooks::counterPosition = [](Vector3 fallback) { return SmoothMove::counterPosition(fallback); };

    // The back key closes the friend chooser as its cross does.
    FlowHooks::closeChooser = [](GameObject& o) {
        compa_select* chooser = o.getComponent<compa_select>();
        if (chooser)
            chooser->ok_bt();
        return chooser != nullptr;
    };
}

}  // namespace bs
