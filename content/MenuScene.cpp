/*
 * Builds the title screen in code: first the shared base with its canvas, then the buttons and
 * panels as children of that canvas. A press goes from a UIButton to the AnimationManager on the
 * same object, which carries out the action. The handlers hold references, not bare pointers, and
 * do nothing once their target is gone. Changing the language reloads the whole scene, and a
 * file-level flag carries the open settings panel across that reload.
 */
#include "content/MenuScene.h"
#include "content/LoadingCover.h"

#include "content/AdvertContent.h"

#include <cstdio>

#include "content/CompaSelectPanel.h"
#include "content/EdgeAnchor.h"
#include "content/MenuPanels.h"
#include "content/PanelKit.h"
#include "content/SceneryContent.h"
#include "content/Sounds.h"
#include "flow/AnimationManager.h"
#include "flow/InitScript.h"
#include "flow/LanguageChoice.h"
#include "flow/SoundBase.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/text/Tr.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "scenery/ViewFill.h"

namespace bs {

namespace {

/// Set while the title screen is rebuilt for a new language, to show the settings again.
bool s_settingsOpen = false;

/// Camera, backdrop, sound bank, music and the profile: what every menu scene has.
GameObject* sceneBase(Scene& s) {
    MenuScene::backdrop(s);

    Sounds::addSoundBankAndMusic(s);
    s.create("InitScript")->addComponent<InitScript>();

    GameObject* canvas = s.create("Canvas");
    canvas->addComponent<Canvas>();
    return canvas;
}

/// A manager for buttons that sit on the screen itself rather than on a panel.
AnimationManager* screenManager(GameObject* o) {
    auto* am = o->addComponent<AnimationManager>();
    // These buttons are enabled along with the screen, which must not count as a panel opening.
    am->PlayOnEnable = false;
    return am;
}

}  // namespace

GameObject* MenuScene::backdrop(Scene& s) {
    GameObject* cam = s.create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->orthographicSize = 7.1f;
    GameObject* bg = s.create("Background");
    auto* sr = bg->addComponent<SpriteRenderer>();
    sr->sprite = "map_bg";
    sr->setSortingLayerName("Background");
    bg->addComponent<ViewFill>();  // no bare edges on screens wider than the picture (4:3)
    return cam;
}

void MenuScene::build(Scene& s) {
    GameObject* canvas = sceneBase(s);

    GameObject* logo = PanelKit::image(s, "Logo", canvas, {0, 250}, {230, 230}, "logo_flower");
    Animator::addBob(*logo->addComponent<Animator>(), "float", 10, 2.4f);
    logo->getComponent<Animator>()->playDefault();
    PanelKit::title(s, "Title", canvas, {0, 100}, {500, 96}, "Bloomshot", 76);
    PanelKit::title(s, "Subtitle", canvas, {0, 32}, {500, 40}, tr("Pop the flowers free!"), 28);

    GameObject* play = PanelKit::button(s, "PlayMain", canvas, {0, -120}, tr("Play"), {}, {300, 110}, 48);
    AnimationManager* playAm = screenManager(play);
    Animator::addPulse(*play->addComponent<Animator>(), "breathe", 1.04f, 1.6f);
    play->getComponent<Animator>()->playDefault();
    play->getComponent<UIButton>()->onClick = [ref = play->getRef<AnimationManager>()] {
        if (AnimationManager* am = ref.get())
            am->Play();
    };
    (void)playAm;
    CompaSelectPanel::build(s, canvas, {-205, -380});
    SceneryContent::buildTitleFruit(s);

    GameObject* help = PanelKit::button(s, "HowToPlay", canvas, {0, -250}, tr("How to play"), {}, {300, 86}, 32);
    // screenManager runs once, here, as the capture is initialised; a press only looks up the
    // manager it added.
    help->getComponent<UIButton>()->onClick = [ref = screenManager(help)->gameObject().getRef<AnimationManager>()] {
        if (AnimationManager* am = ref.get())
            am->Info();
    };

    GameObject* settingsPanel = nullptr;
    GameObject* gear = PanelKit::iconButton(s, "SettingsButton", canvas, {210, 410}, 84, "icon_settings", {});
    gear->addComponent<EdgeAnchor>()->inset = 70;  // in the top corner on every screen shape
    auto gearRef = screenManager(gear)->gameObject().getRef<AnimationManager>();

    // The panels come after the screen's buttons, so as later siblings they lie over them.
    MenuPanels::tutorial(s, canvas);
    // A new language rebuilds the title screen in it, with the settings open where they were.
    settingsPanel = MenuPanels::settings(s, canvas, [](const std::string& code) {
        // When the choice is not taken up, the screen stays as it is and the flag stays unset;
        // otherwise the next ordinary visit to the title would open the settings unasked.
        if (!LanguageChoice::choose(code))
            return;
        // Set before the load is requested, because build reads it when the new scene is made and
        // nothing in the old scene is there to pass it on.
        s_settingsOpen = true;
        Engine::get().loadScene("menu");
    });
    if (s_settingsOpen) {
        // Cleared on first use, so one language change reopens the settings once and later builds
        // start with them closed.
        s_settingsOpen = false;
        settingsPanel->setActive(true);
    }
    MenuPanels::exitPanel(s, canvas);
    // Assigned only now because the handler captures a reference to the settings panel, which had
    // to be built first.
    gear->getComponent<UIButton>()->onClick = [gearRef, panel = settingsPanel->ref()] {
        if (AnimationManager* am = gearRef.get())
            am->ShowSettings(panel.get());
    };

    MenuPanels::backKey(s);
    LoadingCover::build(s);
    AdvertContent::titleScene(s);
}

}  // namespace bs
