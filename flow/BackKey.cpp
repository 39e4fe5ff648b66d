#include "flow/BackKey.h"

#include "field/ObjectNames.h"
#include "flow/AnimationManager.h"
#include "flow/FlowHooks.h"
#include "flow/PreTutorial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/shop/Purchases.h"

namespace bs {

namespace {
// Panels the back key closes, in no particular order; the result panels of a level are left
// to their buttons.
constexpr const char* kClosable[] = {ObjectNames::MenuPause, ObjectNames::BoostShop,  ObjectNames::GemsShop,
                                     ObjectNames::LiveShop,  ObjectNames::Tutorial,   ObjectNames::Settings,
                                     ObjectNames::MenuPlay,  ObjectNames::exit_panel, ObjectNames::RateGame,
                                     ObjectNames::newgame_panel};

bool closable(const std::string& name) {
    for (const char* n : kClosable)
        if (name == n)
            return true;
    return false;
}

/// Closes the open panel drawn on top that the back key may close; false when there is none.
/// The friend chooser has no panel controller of its own: it closes as its cross does; the
/// goal card of a level closes as its play button does, starting play.
bool closeTopPanel(GameObject& canvas) {
    const auto& kids = canvas.transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        GameObject& o = (*it)->gameObject();
        if (!o.activeSelf())
            continue;
        if (FlowHooks::closeChooser(o))
            return true;
        if (auto* goal = o.getComponent<PreTutorial>()) {
            goal->Stop();
            return true;
        }
        if (!closable(o.name()))
            continue;
        if (auto* am = o.getComponent<AnimationManager>()) {
            am->CloseMenu();
            return true;
        }
    }
    return false;
}
}  // namespace

void BackKey::update() {
    if (Input::keyDown(Key::Escape))
        press();
}

void BackKey::press() {
    // A purchase question sits over every panel: the press answers it "cancel" first.
    if (Purchases::get().cancelAsking())
        return;
    Scene& s = Scene::current();
    GameObject* canvas = s.find(ObjectNames::Canvas);
    if (!canvas)
        return;
    if (closeTopPanel(*canvas))
        return;
    // Any panel's controller acts for the scene; the first one found will do.
    AnimationManager* any = canvas->getComponentInChildren<AnimationManager>(true);
    if (!any)
        return;
    const std::string& scene = s.name();
    if (scene == "game") {
        any->PauseGame();
    } else if (scene == "map") {
        any->Quit();
    } else if (Transform* exit = canvas->transform().find(ObjectNames::exit_panel)) {
        exit->gameObject().setActive(true);
    }
}

}  // namespace bs
