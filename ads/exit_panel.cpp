/*
 * Switches two panels under the Canvas and quits the game, with the saved "gonew" flag deciding
 * whether newgame() still makes the offer.
 */
#include "ads/exit_panel.h"

#include "ads/LevelEditorBase.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"

namespace bs {

namespace {
// Does nothing when the canvas or the named child is missing.
void show(const char* name, bool on) {
    GameObject* canvas = Scene::current().find("Canvas");
    Transform* t = canvas ? canvas->transform().find(name) : nullptr;
    if (t)
        t->gameObject().setActive(on);
}
}  // namespace

void exit_panel::goexit() { show("exit_panel", true); }
void exit_panel::Contineugame() { show("exit_panel", false); }

void exit_panel::newgame() {
    if (PlayerPrefs::getInt("gonew", 0) != 0) {
        Quitgame();
        return;
    }
    show("newgame_panel", true);
    show("exit_panel", false);
}

void exit_panel::gonew() {
    // Saved before the page opens and the game quits, so the next exit skips the offer.
    PlayerPrefs::setInt("gonew", 1);
    PlayerPrefs::save();
    if (LevelEditorBase* s = LevelEditorBase::get())
        Application::OpenURL(s->storeURL);
    Quitgame();
}

void exit_panel::Quitgame() { Application::Quit(); }

}  // namespace bs
