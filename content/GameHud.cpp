#include "content/GameHud.h"

#include <functional>
#include <string>
#include <vector>

#include "content/GoalPreview.h"
#include "content/HudLayout.h"
#include "content/MenuPanels.h"
#include "content/PanelKit.h"
#include "content/TargetsAbove.h"
#include "flow/AnimationManager.h"
#include "flow/ComboCounter.h"
#include "flow/Counter.h"
#include "flow/GamePlay.h"
#include "flow/Perfect.h"
#include "flow/PreTutorial.h"
#include "flow/ProgressBarScript.h"
#include "flow/SoundBase.h"
#include "flow/TargetIcon.h"
#include "flow/Tutorial.h"
#include "platform/app/Engine.h"
#include "platform/text/Tr.h"
#include "platform/tween/Animator.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "scenery/PopupRise.h"

namespace bs {

namespace {

// Canvas units: 540 x 960, origin at the centre, y up. The top bar takes the top 104 units;
// the catapult sits near (0, -350), the waiting ball near (-85, -368) with the character left
// of it, the swap control near (80, -360), and the pots fill the bottom edge up to -400, their
// values at about -450. The boost buttons keep to the free corner right of the swap control,
// above the pots, so that no pot's value is hidden.
constexpr float kTopBarY = 428;
constexpr float kTopBarHeight = 104;
constexpr float kBoostY = -364;
constexpr float kBoostSize = 62;

constexpr Color kInk = PanelKit::kInk;
const Color kBarOutline = Color::hex(0x1F4A17);
const Color kPopupOutline = Color::hex(0x2A1B3D);

// The display's short forms of the kit's builders: its texts take a style, its pictures may
// take presses, its buttons may play the click.
constexpr auto& node = PanelKit::node;

UIImage* image(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
               const std::string& sprite, bool takesPresses = false) {
    auto* img = PanelKit::image(s, name, parent, pos, size, sprite)->getComponent<UIImage>();
    // Decoration lets presses through to the field: only buttons and panels stop a shot.
    img->raycastTarget = takesPresses;
    return img;
}

struct TextStyle {
    float size = 28;
    Color color = Color::white();
    bool bold = true;
    Color outline = kBarOutline;
    float outlineWidth = 2.5f;
    UIText::Align align = UIText::Center;
};

UIText* text(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 box, const std::string& str,
             const TextStyle& st) {
    UIText* t = PanelKit::outlined(PanelKit::text(s, name, parent, pos, box, str, st.size, st.color), st.outline,
                                   st.outlineWidth);
    t->bold = st.bold;
    t->align = st.align;
    return t;
}

TextStyle onPanel(float size, Color color = kInk) { return {size, color, true, Color::clear(), 0, UIText::Center}; }

/// A green button with a caption; clicks sound before they act, unless the handler plays the
/// click itself (`clicks` false), so that a press is heard once.
GameObject* button(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, const std::string& caption,
                   std::function<void()> onClick, bool clicks = true) {
    return PanelKit::button(s, name, parent, pos, caption,
                            clicks ? PanelKit::withClick(std::move(onClick)) : std::move(onClick), {230, 86}, 34,
                            {210, 60});
}

/// A hidden panel: the wooden frame, centred, taking the presses over it.
GameObject* panel(Scene& s, const std::string& name, GameObject* canvas, Vector2 size, float y = 0) {
    return PanelKit::frame(s, name, canvas, {0, y}, size);
}

// ---- top bar ----

void buildTopBar(Scene& s, GameObject* canvas) {
    // The bar takes presses: a tap on its labels is never a shot.
    UIImage* barImg = image(s, "TopBar", canvas, {0, kTopBarY}, {540, kTopBarHeight}, "topbar", true);
    barImg->preserveAspect = false;
    GameObject* bar = &barImg->gameObject();

    // Moves: the number that matters most, big on the left.
    // Every number keeps to its own box at its largest value (moves to 999, scores to
    // 999,999): a wider text is drawn smaller instead of running into its neighbours.
    // Left to right: moves, level, earned stars, score, target, and the pause button at the
    // right end (a button under the bar covered the field's top row on 9:16 screens).
    UIText* moves = text(s, "Moves", bar, {-222, 14}, {88, 54}, "0", {46});
    moves->shrinkToFit = true;
    moves->gameObject().addComponent<Counter>();
    auto* warn = moves->gameObject().addComponent<Animator>();
    // The warning pulse waits for the moves to run low.
    warn->playDefaultOnStart = false;
    Animator::addPulse(*warn, "warn", 1.18f, 0.6f);
    // TRANSLATORS: caption under the moves left in the top bar: about 8 letters.
    text(s, "MovesCaption", bar, {-222, -26}, {88, 24}, tr("Moves"), {18});

    // Level, top middle-left.
    // TRANSLATORS: caption before the level number in the top bar: about 6 letters.
    text(s, "LevelCaption", bar, {-146, 28}, {64, 30}, tr("Level"),
         {20, Color::white(), true, kBarOutline, 2, UIText::Right});
    UIText* level =
        text(s, "Level", bar, {-92, 28}, {44, 30}, "1", {22, Color::white(), true, kBarOutline, 2, UIText::Left});
    level->shrinkToFit = true;
    level->gameObject().addComponent<Counter>();

    // Earned stars: grey slots with the gold pictures over them, lit by the field controller.
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{-52.0f + 30.0f * static_cast<float>(i), 28};
        image(s, "StarSlot" + std::to_string(i + 1), bar, at, {26, 26}, "star_off");
    }
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{-52.0f + 30.0f * static_cast<float>(i), 29};
        image(s, "StarsObject" + std::to_string(i + 1), bar, at, {30, 30}, "star_on")->gameObject().setActive(false);
    }

    // Score number, top middle-right, between the stars and the target icon.
    UIText* score =
        text(s, "Scores", bar, {67, 28}, {86, 30}, "0", {24, Color::white(), true, kBarOutline, 2, UIText::Right});
    score->shrinkToFit = true;
    score->gameObject().addComponent<Counter>();

    // The score bar with its threshold markers; a full bar is the third star.
    GameObject* scoreBar = node(s, "ScoreBar", bar, {-34, -14}, {264, 22});
    auto* slider = scoreBar->addComponent<UISlider>();
    slider->maxValue = 1;
    slider->value = 1;  // the bar takes this as its full value at start
    slider->fillPadding = {2, 2};
    scoreBar->addComponent<ProgressBarScript>();
    image(s, "Star1", scoreBar, {-44, 0}, {26, 26}, "star_on");
    image(s, "Star2", scoreBar, {44, 0}, {26, 26}, "star_on");
    image(s, "Star3", scoreBar, {132, 0}, {30, 30}, "star_on");

    // Target: its picture and the progress, on the right.
    GameObject* icon = &image(s, "TargetIcon", bar, {133, 10}, {60, 60}, "target_star")->gameObject();
    icon->transform().setLocalScale({0.7f, 0.7f, 1});
    icon->addComponent<TargetIcon>()->targets = {"target_star", "ball_centerball", "ball_animal"};
    UIText* target = text(s, "Target", bar, {183, 12}, {58, 36}, "0/6", {26});
    target->shrinkToFit = true;
    target->gameObject().addComponent<Counter>();
    // A freed target makes the counter jump.
    auto* freed = target->gameObject().addComponent<Animator>();
    freed->playDefaultOnStart = false;
    freed->addClip("freed", [](GameObject& o, float t) {
        if (auto* an = o.getComponent<Animator>()) an->setScaleFactor(1 + 0.55f * std::sin(kPi * t));
    }, 0.45f, false);
    // TRANSLATORS: caption under the goal count in the top bar: about 9 letters.
    text(s, "TargetCaption", bar, {160, -26}, {96, 24}, tr("Target"), {18});

    // Under the bar: how many targets hang above what the screen shows.
    GameObject* above = node(s, "TargetsAbove", bar, {0, -kTopBarHeight * 0.5f - 24}, {150, 40});
    above->addComponent<TargetsAbove>();
    UIImage* badge = image(s, "Badge", above, {0, 0}, {150, 40}, "badge_above");
    badge->preserveAspect = false;
    Animator::addBob(*badge->gameObject().addComponent<Animator>(), "hint", 4, 1.0f);
    image(s, "Arrow", &badge->gameObject(), {-50, 1}, {26, 30}, "arrow");
    text(s, "Count", &badge->gameObject(), {14, 1}, {104, 32}, TargetsAbove::text(0),
         {22, Color::white(), true, kBarOutline, 2.5f});
    badge->gameObject().setActive(false);
}

// ---- boosts ----

void boostButton(Scene& s, GameObject* canvas, const std::string& name, Vector2 at, const std::string& icon,
                 const std::string& counterName, void (AnimationManager::*handler)()) {
    GameObject* b = node(s, name, canvas, at, {kBoostSize, kBoostSize});
    b->addComponent<UIImage>()->sprite = "button_round";
    // The menu controller spends the boost, or opens its shop when the stock is empty.
    auto* am = b->addComponent<AnimationManager>();
    am->PlayOnEnable = false;
    b->addComponent<UIButton>()->onClick = [ref = b->getRef<AnimationManager>(), handler] {
        if (AnimationManager* m = ref.get()) (m->*handler)();
    };
    image(s, "Icon", b, {0, 2}, {kBoostSize * 0.66f, kBoostSize * 0.66f}, icon);
    UIText* stock =
        text(s, counterName, b, {20, -21}, {36, 26}, "+", {21, Color::white(), true, Color::hex(0x6A1E0E), 3});
    stock->shrinkToFit = true;
    stock->gameObject().addComponent<Counter>();
}

void buildBoosts(Scene& s, GameObject* canvas) {
    // The two that load the catapult's ball side by side, the five moves above them.
    boostButton(s, canvas, "BoostFiveBalls", {192, kBoostY + kBoostSize + 6}, "icon_boost_five", "5BallsBoost",
                &AnimationManager::FiveBallsBoost);
    boostButton(s, canvas, "BoostColorBall", {154, kBoostY}, "icon_boost_rainbow", "ColorBallBoost",
                &AnimationManager::ColorBallBoost);
    boostButton(s, canvas, "BoostFireBall", {230, kBoostY}, "icon_boost_fire", "FireBallBoost",
                &AnimationManager::FireBallBoost);
}

// ---- hints and banners ----

void buildCombo(Scene& s, GameObject* canvas) {
    // Above the character, left of the catapult, where the eye is between shots and no ball of
    // the field hangs; it keeps to the bottom bar on every screen shape (HudLayout).
    GameObject* combo = node(s, "Combo", canvas, {-150, -250}, {210, 48});
    combo->addComponent<ComboCounter>();
    UIText* label =
        text(s, "Text", combo, {0, 0}, {210, 48}, "", {32, Color::hex(0xFFF07A), true, Color::hex(0x5A1E0E), 3.5f});
    label->shrinkToFit = true;
    label->gameObject().setActive(false);
}

void buildHints(Scene& s, GameObject* canvas) {
    GameObject* arrows = node(s, "Arrows", canvas, {0, -262}, {60, 80});
    auto* arrowImg = arrows->addComponent<UIImage>();
    arrowImg->sprite = "arrow";
    arrowImg->preserveAspect = true;
    arrowImg->raycastTarget = false;
    Animator::addBob(*arrows->addComponent<Animator>(), "hint", 12, 0.8f);
    arrows->setActive(false);

    UIImage* banner = image(s, "Perfect", canvas, {0, 170}, {300, 100}, "perfect");
    GameObject* perfect = &banner->gameObject();
    perfect->addComponent<Perfect>()->images = {"perfect"};
    Animator::addPulse(*perfect->addComponent<Animator>(), "pop", 1.08f, 0.5f);
    // TRANSLATORS: the banner after a big pop: one short word.
    text(s, "Text", perfect, {0, 8}, {260, 50}, tr("Perfect!"), {40, Color::white(), true, Color::hex(0x6E0E2A), 3});
    perfect->setActive(false);
}

// ---- panels ----

void buildPanels(Scene& s, GameObject* canvas) {
    GameObject* cleared = panel(s, "LevelCleared", canvas, {470, 250}, 40);
    image(s, "Badge", cleared, {0, 132}, {96, 96}, "star_on");
    text(s, "Title", cleared, {0, 22}, {430, 70}, tr("Level cleared!"), onPanel(48, Color::hex(0x3F8F25)));
    // The win sequence skips to its panel at a press (GamePlay); the card says so.
    UIText* skip = text(s, "Skip", cleared, {0, -40}, {300, 34}, tr("Tap to skip"), onPanel(24, Color::hex(0x7A5A3A)));
    Animator::addPulse(*skip->gameObject().addComponent<Animator>(), "skip", 1.06f, 0.9f);
    cleared->setActive(false);

    GameObject* outOfMoves = panel(s, "OutOfMoves", canvas, {470, 190}, 40);
    text(s, "Title", outOfMoves, {0, 0}, {430, 70}, tr("Out of moves"), onPanel(46, Color::hex(0xB8322A)));
    outOfMoves->setActive(false);

    MenuPanels::gamePanels(s, canvas);

    // A dimmed card keeps presses off the field and the display's buttons.
    GameObject* pre = PanelKit::card(s, canvas, "PreTutorial", {480, 580});
    // The panel finds its mode picture by the name "ModeImage".
    image(s, "ModeImage", pre, {0, 60}, {250, 250}, "mode_vertical");
    // The goal panel plays its own opening swish.
    pre->addComponent<AnimationManager>()->PlayOnEnable = false;
    text(s, "Title", pre, {0, 236}, {420, 50}, tr("Your goal"), onPanel(38));
    // Inside the frame's wooden border, and drawn smaller where a line would still reach it.
    UIText* goal = text(s, "TargetDescription", pre, {0, -112}, {400, 144}, "", onPanel(26, Color::hex(0x3F8F25)));
    goal->shrinkToFit = true;
    goal->gameObject().addComponent<Counter>();
    auto* preTutorial = pre->addComponent<PreTutorial>();
    // A hanging level shows its own top rows on the card (GoalPreview), not a made-up field.
    preTutorial->pictures = {"mode_card", "mode_rounded", "mode_animals"};
    pre->addComponent<GoalPreview>();
    // The level that brings a new special ball explains it here, where the mode picture was.
    GameObject* intro = node(s, "SpecialIntro", pre, {0, 60}, {420, 250});
    image(s, "Picture", intro, {0, 50}, {140, 140}, "ball_light");
    text(s, "Text", intro, {0, -72}, {420, 90}, "", onPanel(22));
    intro->setActive(false);
    preTutorial->introPages = {3, 10, 11};  // sleepy balls; lights and clouds; black holes and rainbow balls
    preTutorial->introLabels = MenuPanels::tutorialTexts();
    preTutorial->introPictures = MenuPanels::tutorialPictures();
    button(s, "Play", pre, {0, -222}, tr("Play"), [ref = pre->getRef<PreTutorial>()] {
        if (PreTutorial* p = ref.get())
            p->Stop();
    });
    pre->setActive(false);

    GameObject* tut = PanelKit::card(s, canvas, "Tutorial", {480, 580});
    text(s, "Title", tut, {0, 236}, {420, 50}, tr("How to play"), onPanel(38));
    UIImage* picture = image(s, "Picture", tut, {0, 70}, {200, 200}, MenuPanels::tutorialPictures().front());
    UIText* label = text(s, "Label", tut, {0, -106}, {430, 100}, MenuPanels::tutorialTexts().front(), onPanel(24));
    auto* tutorial = tut->addComponent<Tutorial>();
    tutorial->label = label->gameObject().getRef<UIText>();
    tutorial->picture = picture->gameObject().getRef<UIImage>();
    tutorial->labels = MenuPanels::tutorialTexts();
    tutorial->pictures = MenuPanels::tutorialPictures();
    tut->addComponent<AnimationManager>();
    // The tutorial's close starts play and closes the panel (CloseMenu plays the click).
    button(
        s, "Close", tut, {0, -222}, tr("OK"),
        [ref = tut->getRef<AnimationManager>()] {
            if (AnimationManager* am = ref.get()) {
                am->PlayTutorial();
                am->CloseMenu();
            }
        },
        false);
    tut->setActive(false);
}

GameObject* findBelow(Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (GameObject* g = findBelow(*c, name)) return g;
    }
    return nullptr;
}

}  // namespace

void GameHud::build(Scene& s, GameObject* canvas, GameObject* canvasScore) {
    if (!canvas) return;
    (void)canvasScore;  // pop-ups are put there by the field controller as they appear
    buildTopBar(s, canvas);
    buildBoosts(s, canvas);
    buildHints(s, canvas);
    buildCombo(s, canvas);
    buildPanels(s, canvas);
    canvas->addComponent<HudLayout>();
}

GameObject* GameHud::findPart(GameObject& root, std::string_view name) { return findBelow(root.transform(), name); }

GameObject* GameHud::popupTemplate() {
    // Kept as a handle: a cleared template store makes it again instead of leaving it dangling.
    static Ref<GameObject> made;
    if (GameObject* t = made.get()) return t;
    GameObject* root = Templates::make("PopupScore", [](GameObject& r, Scene& h) {
        r.addComponent<PopupRise>();
        PanelKit::outlined(PanelKit::text(h, "Text", &r, {0, 0}, {180, 60}, "", 40, Color::white()), kPopupOutline, 3);
    });
    made = root->ref();
    return root;
}

}  // namespace bs
