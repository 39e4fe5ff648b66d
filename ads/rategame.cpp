/*
 * Counts scene starts in a static counter, which outlives scene loads but not the program, and
 * shows or destroys the prompt by that count and the stored rate flag.
 */
#include "ads/rategame.h"

#include "ads/LevelEditorBase.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

GameObject* rategame::target() {
    GameObject* p = panel.get();
    return p ? p : &gameObject();
}

void rategame::start() {
    ++i;
    if (PlayerPrefs::getInt(StoreKeys::rate, 0) == 1) {
        GameObject* p = target();
        if (Scene* s = p->scene())
            s->destroy(p);
        return;
    }
    // The count was raised first: the fifth start gives 5 % 5 == 0, starts 1 to 4 skip this.
    if (i % 5 == 0)
        showrate();
}

void rategame::showrate() { target()->setActive(true); }
void rategame::hiderate() { target()->setActive(false); }

void rategame::rateclick() {
    if (LevelEditorBase* s = LevelEditorBase::get())
        Application::OpenURL(s->rateURL);
    PlayerPrefs::setInt(StoreKeys::rate, 1);
    PlayerPrefs::save();
    hiderate();
}

}  // namespace bs
