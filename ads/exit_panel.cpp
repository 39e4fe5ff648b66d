/*
 * Button handlers that switch two panels, found by name under the scene's canvas, on and off, and
 * end the program. The stored gonew flag decides whether leaving goes straight to Quitgame() or
 * through newgame_panel first.
 */
#include "ads/exit_panel.h"

#include "ads/LevelEditorBase.h"
#include "field/ObjectNames.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

namespace {
void show(const char* name, bool on) {
    GameObject* canvas = Scene::current().findRequired(ObjectNames::Canvas);
    Transform* t = canvas ? canvas->transform().findRequired(name) : nullptr;
    if (t)
        t->gameObject().setActive(on);
}
}  // namespace

void exit_panel::goexit() { show(ObjectNames::exit_panel, true); }
void exit_panel::Contineugame() { show(ObjectNames::exit_panel, false); }

void exit_panel::newgame() {
    if (PlayerPrefs::getInt(StoreKeys::gonew, 0) != 0) {
        Quitgame();
        return;
    }
    show(ObjectNames::newgame_panel, true);
    show(ObjectNames::exit_panel, false);
}

void exit_panel::gonew() {
    // The flag is saved before the page opens and the program quits, so the next newgame() finds
    // it and quits at once.
    PlayerPrefs::setInt(StoreKeys::gonew, 1);
    PlayerPrefs::save();
    if (LevelEditorBase* s = LevelEditorBase::get())
        Application::OpenURL(s->storeURL);
    Quitgame();
}

void exit_panel::Quitgame() { Application::Quit(); }

}  // namespace bs
