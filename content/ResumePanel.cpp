#include "content/ResumePanel.h"

#include "content/GameHooks.h"
#include "content/LoadingCover.h"
#include "content/PanelKit.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bs {

void ResumePanel::build(Scene& s) {
    auto& hooks = GameHooks::get();
    const int level = hooks.pendingAttempt ? hooks.pendingAttempt() : 0;
    if (level <= 0)
        return;
    GameObject* canvas = s.create("ResumeCanvas");
    canvas->addComponent<Canvas>()->sortingOrder = 80;
    // A dimmed layer over the whole map takes the presses around the panel.
    GameObject* dim = PanelKit::node(s, "ResumeAttempt", canvas, {0, 0}, {760, 1500});
    dim->addComponent<UIImage>()->color = Color{0, 0, 0, 0.45f};
    GameObject* frame = PanelKit::frame(s, "Image", dim, {0, 40}, {460, 380});
    PanelKit::text(s, "Title", frame, {0, 110}, {420, 56}, "Resume level " + std::to_string(level) + "?", 40);
    PanelKit::text(s, "Message", frame, {0, 44}, {400, 40}, "Your last game is waiting.", 24)->bold = false;
    Ref<GameObject> self = canvas->ref();
    PanelKit::button(s, "Resume", dim, {0, -30}, "Resume", PanelKit::withClick([] {
                         if (GameObject* l = Scene::current().find("Loading"))
                             l->transform().setLocalScale({1, 1, 1});
                         if (auto& resume = GameHooks::get().resumeAttempt)
                             resume();
                     }), {280, 86});
    PanelKit::button(s, "StartAgain", dim, {0, -128}, "Start again", PanelKit::withClick([self, level] {
                         if (auto& drop = GameHooks::get().dropAttempt)
                             drop();
                         if (GameObject* c = self.get())
                             c->setActive(false);
                         PlayerPrefs::setInt("OpenLevel", level);
                         PlayerPrefs::save();
                         LoadingCover::loadScene("game");
                     }), {280, 86});
}

}  // namespace bs
