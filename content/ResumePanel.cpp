/*
 * Asks the game hooks for a waiting attempt and, if there is one, builds a panel with two ways on.
 * "Resume" hands over to the resume hook; "Start again" drops the attempt, stores its level and
 * loads the game scene. Hooks may be unset, so each is tested before it is called.
 */
#include "content/ResumePanel.h"

#include "content/GameHooks.h"
#include "content/LoadingCover.h"
#include "content/PanelKit.h"
#include "field/ObjectNames.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"

namespace bs {

void ResumePanel::build(Scene& s) {
    auto& hooks = GameHooks::get();
    // An unset hook counts as level 0, the same as no attempt.
    const int level = hooks.pendingAttempt ? hooks.pendingAttempt() : 0;
    if (level <= 0)
        return;
    GameObject* canvas = s.create("ResumeCanvas");
    canvas->addComponent<Canvas>()->sortingOrder = 80;
    PanelKit::Panel p =
        PanelKit::panel(s, canvas, "ResumeAttempt", {460, 440}, fill(tr("Resume level %d?"), level), true, 20);
    PanelKit::text(s, "Message", p.frame, {0, 80}, {400, 40}, tr("Your last game is waiting."), 24)->bold = false;
    Ref<GameObject> self = canvas->ref();
    PanelKit::button(s, "Resume", p.frame, {0, -20}, tr("Resume"), PanelKit::withClick([] {
                         if (GameObject* l = Scene::current().findRequired(ObjectNames::Loading))
                             l->transform().setLocalScale({1, 1, 1});
                         if (auto& resume = GameHooks::get().resumeAttempt)
                             resume();
                     }),
                     {280, 86});
    // The level is captured by value, so it is still known after the attempt has been dropped.
    PanelKit::button(s, "StartAgain", p.frame, {0, -122}, tr("Start again"), PanelKit::withClick([self, level] {
                         if (auto& drop = GameHooks::get().dropAttempt)
                             drop();
                         if (GameObject* c = self.get())
                             c->setActive(false);
                         PlayerPrefs::setInt(StoreKeys::OpenLevel, level);
                         // Saved before the scene change, so the stored level is in place when
                         // "game" loads.
                         PlayerPrefs::save();
                         LoadingCover::loadScene("game");
                     }),
                     {280, 86});
    // PanelKit::panel returns the panel hidden; it is shown once both buttons are in.
    p.root->setActive(true);
}

}  // namespace bs
