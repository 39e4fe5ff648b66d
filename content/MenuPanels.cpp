#include "content/MenuPanels.h"

#include <string>

#include "ads/RewardedVideoButton.h"
#include "ads/exit_panel.h"
#include "ads/ratehidden.h"
#include "content/EdgeAnchor.h"
#include "content/PanelKit.h"
#include "content/WatchButton.h"
#include "field/ObjectNames.h"
#include "flow/AnimationManager.h"
#include "flow/BackKey.h"
#include "flow/Counter.h"
#include "flow/Offlineleadboard.h"
#include "flow/Slot.h"
#include "flow/Tutorial.h"
#include "platform/app/Application.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {

using Panel = PanelKit::Panel;

// Text colours of the panels: green for the best score, red for the title of a lost level, orange
// for the score and the "+" count of extra moves.
const Color kGreen = Color::hex(0x3F8F25);
const Color kRed = Color::hex(0xB8322A);
const Color kOrange = Color::hex(0xE07A12);

/// A handler of the panel's own manager, for a button.
std::function<void()> call(const Panel& p, void (AnimationManager::*fn)()) {
    // The lambda keeps a Ref instead of the raw pointer and resolves it at each press; once the
    // manager is gone the Ref gives null and the press does nothing.
    auto ref = p.manager->gameObject().getRef<AnimationManager>();
    return [ref, fn] {
        if (AnimationManager* am = ref.get())
            (am->*fn)();
    };
}

/// The gem balance in a frame's top left corner: icon and the live count ("Gems" counter).
void gemBalance(Scene& s, const Panel& p) {
    // Positions count from the frame's centre, so its left edge is at minus half its width. On a
    // 480 wide frame the box is centred at -240 + 100 = -140 and, being 180 wide, spans -230 to
    // -50.
    const Vector2 size = UIRect::sizeOf(*p.frame);
    // Above the frame, clear of the title and the close cross, at one place on every panel, so
    // that a shop opened over another panel covers its balance exactly; below the game's top bar
    // on a 9:16 screen, whose labels it would cover.
    GameObject* box = PanelKit::node(s, "Balance", p.frame, {-size.x * 0.5f + 100, 348}, {180, 52});
    box->addComponent<UIImage>()->color = Color(0.2f, 0.12f, 0.05f, 0.75f);
    PanelKit::image(s, "Icon", box, {-60, 0}, {40, 40}, "icon_gem");
    // Left-aligned so that the number starts beside the icon and grows to the right. The "0" is
    // just the text at build time; the Counter sits on this very object, whose name "Gems" says
    // which count it shows.
    UIText* n = PanelKit::text(s, "Gems", box, {22, 0}, {110, 40}, "0", 28, Color::white());
    n->align = UIText::Left;
    n->gameObject().addComponent<Counter>();
}

/// The rewarded-video button "Video" of a frame, shown while a rewarded video has loaded.
void videoButton(Scene& s, const Panel& p, Vector2 pos, const std::string& caption) {
    GameObject* b =
        PanelKit::button(s, "Video", p.frame, pos, caption, call(p, &AnimationManager::ShowAds), {300, 76}, 26);
    // The button starts hidden. The component that shows it sits on the frame and holds a Ref to
    // the button, so it is not switched off together with the button.
    b->setActive(false);
    p.frame->addComponent<RewardedVideoButton>()->button = b->ref();
}

void completePanel(Scene& s, GameObject* canvas) {
    Panel p = PanelKit::panel(s, canvas, "MenuComplete", {480, 560}, tr("Level complete!"));
    // Grey slots, with the gold stars over them that the tally lights one by one.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 3; ++i) {
            const float x = 105.0f * static_cast<float>(i - 1);
            const float y = 120.0f + (i == 1 ? 16.0f : 0.0f);
            const float size = (i == 1 ? 108.0f : 88.0f) + (pass ? 4.0f : 0.0f);
            GameObject* o = PanelKit::image(s, (pass ? "Star" : "Slot") + std::to_string(i + 1), p.frame, {x, y},
                                            {size, size}, pass ? "star_on" : "star_off");
            if (pass)
                o->setActive(false);
        }
    PanelKit::text(s, "ScoreCaption", p.frame, {0, 34}, {300, 32}, tr("Score"), 24);
    PanelKit::text(s, "Scores", p.frame, {0, -8}, {320, 56}, "0", 48, kOrange);
    // Best score of the level, under the score.
    GameObject* board = PanelKit::node(s, "Board", p.frame, {0, -66}, {320, 36});
    GameObject* slot = PanelKit::node(s, "Slot", board, {0, 0}, {320, 36});
    slot->addComponent<Slot>()->id = "best";
    UIText* cap = PanelKit::text(s, "Caption", slot, {-70, 0}, {110, 34}, tr("Best"), 24);
    cap->align = UIText::Right;
    UIText* best = PanelKit::text(s, "Score", slot, {74, 0}, {130, 34}, "", 24, kGreen);
    best->align = UIText::Left;
    board->addComponent<Offlineleadboard>();
    // The map opens on the next level to play: the button says where it goes. Beside it the
    // next level itself (hidden after the last level, and "To the map" moves to the middle).
    // TRANSLATORS: button captions on the won and lost panels: about 11 letters each.
    PanelKit::button(s, "Next", p.frame, {-106, -176}, tr("To the map"), call(p, &AnimationManager::Next), {196, 82},
                     26);
    PanelKit::button(s, "NextLevel", p.frame, {106, -176}, tr("Next"), call(p, &AnimationManager::NextLevel), {196, 82},
                     30);
    // The level's best attempt, played back (shown while one is kept).
    GameObject* watch = PanelKit::button(s, "Watch", p.frame, {0, -108}, tr("Watch"),
                                         PanelKit::withClick(WatchButton::watch), {170, 46}, 24);
    watch->setActive(false);
    p.frame->addComponent<WatchButton>()->button = watch->ref();
}

void preGameOverPanel(Scene& s, GameObject* canvas) {
    // Tall enough for three buttons one under the other: continue, the video (while one has
    // loaded) and giving up.
    Panel p = PanelKit::panel(s, canvas, "MenuPreGameOver", {480, 620}, tr("Out of moves!"));
    gemBalance(s, p);
    UIText* big = PanelKit::text(s, "Moves", p.frame, {0, 140}, {260, 96},
                                 "+" + std::to_string(AnimationManager::kGoOnMoves), 84, kOrange);
    big->outline = Color::hex(0x7A3A08);
    big->outlineWidth = 4;
    PanelKit::text(s, "Message", p.frame, {0, 44}, {420, 76},
                   trn("Get %d more move\nand keep playing?", "Get %d more moves\nand keep playing?",
                       AnimationManager::kGoOnMoves),
                   28);
    // The continue button shows its price in gems; with fewer gems it opens the gem shop.
    GameObject* go = PanelKit::button(s, "Continue", p.frame, {0, -46}, tr("Continue"),
                                      call(p, &AnimationManager::GoOnForGems), {330, 90});
    UIText* label = go->transform().findRequired(ObjectNames::Label)->gameObject().getComponent<UIText>();
    label->transform().setLocalPosition({-40, 4, 0});
    label->gameObject().getComponent<UIRect>()->size = {180, 60};
    GameObject* price = PanelKit::node(s, "Price", go, {102, 4}, {96, 56});
    PanelKit::image(s, "Icon", price, {24, 0}, {38, 38}, "icon_gem");
    UIText* pt = PanelKit::text(s, "Count", price, {-18, 0}, {46, 44}, std::to_string(AnimationManager::goOnPrice()),
                                32, Color::white());
    pt->outline = Color::hex(0x2E7F22);
    pt->outlineWidth = 3;
    videoButton(s, p, {0, -140}, tr("Watch a video"));
    // Giving up closes the offer: the level is lost.
    PanelKit::button(s, "GiveUp", p.frame, {0, -228}, tr("Give up"), call(p, &AnimationManager::CloseMenu), {220, 72},
                     28);
}

void gameOverPanel(Scene& s, GameObject* canvas) {
    Panel p = PanelKit::panel(s, canvas, "MenuGameOver", {480, 420}, tr("Level failed"));
    p.frame->transform().findRequired(ObjectNames::Title)->gameObject().getComponent<UIText>()->color = kRed;
    PanelKit::text(s, "Message", p.frame, {0, 30}, {420, 90}, tr("Don't give up!\nTry it again."), 24);
    PanelKit::button(s, "Play", p.frame, {-106, -104}, tr("To the map"), call(p, &AnimationManager::Play), {196, 82},
                     26);
    PanelKit::button(s, "Retry", p.frame, {106, -104}, tr("Retry"), call(p, &AnimationManager::Retry), {196, 82}, 30);
}

void pausePanel(Scene& s, GameObject* canvas) {
    // No opening animation: game time stands still while it is open.
    Panel p = PanelKit::panel(s, canvas, "MenuPause", {460, 520}, tr("Paused"), false);
    PanelKit::button(s, "Resume", p.frame, {0, 110}, tr("Resume"), call(p, &AnimationManager::CloseMenu), {260, 86});
    PanelKit::audioSwitch(s, p.frame, {-80, -10}, false, p.manager, tr("Sound"));
    PanelKit::audioSwitch(s, p.frame, {80, -10}, true, p.manager, tr("Music"));
    PanelKit::button(s, "Map", p.frame, {0, -168}, tr("To the map"), call(p, &AnimationManager::Quit), {260, 80}, 30);
}

void pauseButton(Scene& s, GameObject* canvas) {
    // At the top bar's right end, where it covers nothing of the field; a child of the bar, so
    // it follows the bar on every screen shape.
    Transform* bar = canvas->transform().find(ObjectNames::TopBar);
    GameObject* parent = bar ? &bar->gameObject() : canvas;
    const Vector2 at = bar ? Vector2{238, 2} : Vector2{236, 336};
    GameObject* b = PanelKit::iconButton(s, "PauseButton", parent, at, 52, "icon_pause", {});
    auto* am = b->addComponent<AnimationManager>();
    am->PlayOnEnable = false;
    auto ref = b->getRef<AnimationManager>();
    b->getComponent<UIButton>()->onClick = [ref] {
        if (AnimationManager* m = ref.get())
            m->PauseGame();
    };
}

}  // namespace

std::vector<std::string> MenuPanels::tutorialTexts() {
    return {
        // TRANSLATORS: the pages of "How to play" (the 13 texts that follow), each under its
        // picture in a box of about 30 letters by 3 lines.
        tr("Aim with your finger and let go\nto shoot the ball!"),
        tr("Match three or more balls\nof one colour to pop them."),
        tr("Balls cut off from the top fall.\nCatch them in the pots!"),
        tr("Sleepy balls never pop:\nbounce your shots past them!"),
        tr("Tap the swap button to trade\nyour ball for the next one."),
        tr("Pop a group with every shot\nfor a combo. The bugs love it!"),
        tr("Pop or drop the starred balls\nof the top row. Six stars win!"),
        tr("Keep an eye on your moves:\nthey run out fast!"),
        tr("Free the flower in the middle\nof the wheel to win."),
        tr("Free every animal: cut it loose\nfrom the top and it runs home."),
        tr("Light balls clear their row;\nclouds change colour nearby."),
        tr("Black holes swallow the balls\nthat come close. Rainbow balls\nmatch every colour!"),
        tr("Fire and rainbow boosts\nblast right through the field!"),
    };
}

const std::vector<std::string>& MenuPanels::tutorialPictures() {
    static const std::vector<std::string> p = {
        "ball_blue",       "ball_green",  "pot",         "ball_empty",
        "button_round",    "bug_0",       "target_star", "icon_boost_five",
        "ball_centerball", "ball_animal", "ball_light",  "ball_black_hole",
        "ball_fire",
    };
    return p;
}

// The pause button comes first, so that the panels created after it cover it when they open.
void MenuPanels::gamePanels(Scene& s, GameObject* canvas) {
    pauseButton(s, canvas);
    completePanel(s, canvas);
    preGameOverPanel(s, canvas);
    gameOverPanel(s, canvas);
    pausePanel(s, canvas);
}

void MenuPanels::mapPanels(Scene& s, GameObject* canvas) {
    // Under the top bar's home button, clear of the map's nodes in the middle.
    GameObject* help = PanelKit::iconButton(s, "Help", canvas, {222, 326}, 70, "icon_help", {});
    help->addComponent<EdgeAnchor>()->inset = 154;  // under the top bar on every screen shape
    auto* am = help->addComponent<AnimationManager>();
    am->PlayOnEnable = false;
    help->getComponent<UIButton>()->onClick = [ref = help->getRef<AnimationManager>()] {
        if (AnimationManager* m = ref.get())
            m->Info();
    };
    if (Transform* lives = canvas->transform().findRequired(ObjectNames::TopBarLivesBox)) {
        GameObject& box = lives->gameObject();
        box.addComponent<AnimationManager>()->PlayOnEnable = false;
        box.addComponent<UIButton>()->onClick = [ref = box.getRef<AnimationManager>()] {
            if (AnimationManager* m = ref.get())
                m->BuyLifeShop();
        };
    }
    tutorial(s, canvas);
    gemsShop(s, canvas);
    liveShop(s, canvas);
    backKey(s);
}

GameObject* MenuPanels::settings(Scene& s, GameObject* canvas, std::function<void(const std::string&)> onLanguage) {
    Panel p = PanelKit::panel(s, canvas, "Settings", {460, 660}, tr("Settings"));
    PanelKit::closeCross(s, p);
    PanelKit::audioSwitch(s, p.frame, {-80, 150}, false, p.manager, tr("Sound"));
    PanelKit::audioSwitch(s, p.frame, {80, 150}, true, p.manager, tr("Music"));
    // The language by its own name, so that a player who cannot read the current one still
    // finds theirs; the button opens the list of all.
    PanelKit::text(s, "LanguageCaption", p.frame, {0, 40}, {300, 28}, tr("Language"), 20);
    const Language::Info* now = Language::info(Language::current());
    GameObject* list = languages(s, canvas, std::move(onLanguage));
    PanelKit::button(s, "Language", p.frame, {0, -8}, (now ? *now : Language::all().front()).name,
                     PanelKit::withClick([ref = list->ref()] {
                         if (GameObject* l = ref.get())
                             l->setActive(true);
                     }),
                     {300, 72}, 28);
    PanelKit::button(s, "Rate", p.frame, {0, -110}, tr("Rate the game"), call(p, &AnimationManager::Rate), {300, 80},
                     28)
        ->addComponent<ratehidden>();
    PanelKit::button(s, "Policy", p.frame, {0, -210}, tr("Privacy policy"), call(p, &AnimationManager::Policy),
                     {300, 80}, 28);
    return p.root;
}

GameObject* MenuPanels::languages(Scene& s, GameObject* canvas, std::function<void(const std::string&)> onLanguage) {
    Panel p = PanelKit::panel(s, canvas, "Languages", {460, 760}, tr("Language"));
    PanelKit::closeCross(s, p);
    const auto& all = Language::all();
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string code = all[i].code;
        const float y = 230.0f - 74.0f * static_cast<float>(i);
        GameObject* b = PanelKit::button(s, "Language_" + code, p.frame, {0, y}, all[i].name,
                                         PanelKit::withClick([onLanguage, code] {
                                             if (onLanguage)
                                                 onLanguage(code);
                                         }),
                                         {320, 66}, 26);
        // The language spoken now is marked, as the chosen friend is.
        if (code == Language::current())
            b->getComponent<UIImage>()->color = Color::hex(0xFFE27A);
    }
    return p.root;
}

GameObject* MenuPanels::tutorial(Scene& s, GameObject* canvas) {
    Panel p = PanelKit::panel(s, canvas, "Tutorial", {480, 600}, tr("How to play"));
    PanelKit::closeCross(s, p);
    GameObject* picture = PanelKit::image(s, "Picture", p.frame, {0, 84}, {190, 190}, tutorialPictures().front());
    UIText* label = PanelKit::text(s, "Label", p.frame, {0, -86}, {420, 90}, tutorialTexts().front(), 23);
    UIText* number = PanelKit::text(s, "Page", p.frame, {0, -200}, {140, 40}, "1 / 13", 26);
    auto* t = p.root->addComponent<Tutorial>();
    t->browse = true;
    t->labels = tutorialTexts();
    t->pictures = tutorialPictures();
    t->label = label->gameObject().getRef<UIText>();
    t->picture = picture->getComponent<UIImage>()->gameObject().getRef<UIImage>();
    t->pageNumber = number->gameObject().getRef<UIText>();
    auto ref = p.root->getRef<Tutorial>();
    GameObject* prev = PanelKit::iconButton(s, "Prev", p.frame, {-150, -200}, 72, "arrow", [ref] {
        if (Tutorial* tt = ref.get())
            tt->PrevPage();
    });
    prev->transform().findRequired(ObjectNames::Icon)->setLocalRotation(Quaternion::euler(90));
    GameObject* next = PanelKit::iconButton(s, "Next", p.frame, {150, -200}, 72, "arrow", [ref] {
        if (Tutorial* tt = ref.get())
            tt->NextPage();
    });
    next->transform().findRequired(ObjectNames::Icon)->setLocalRotation(Quaternion::euler(-90));
    return p.root;
}

GameObject* MenuPanels::gemsShop(Scene& s, GameObject* canvas) {
    Panel p = PanelKit::panel(s, canvas, "GemsShop", {480, 640}, tr("Gem shop"));
    PanelKit::closeCross(s, p);
    gemBalance(s, p);
    struct Pack {
        int gems;
        const char* price;
    };
    const Pack packs[] = {{10, "$0.99"}, {25, "$1.99"}, {60, "$3.99"}, {150, "$7.99"}};
    for (int i = 0; i < 4; ++i) {
        const float y = 160.0f - 106.0f * static_cast<float>(i);
        GameObject* row = PanelKit::node(s, "Pack" + std::to_string(i + 1), p.frame, {0, y}, {400, 92});
        row->addComponent<UIImage>()->color = Color(1.0f, 0.95f, 0.82f, 0.85f);
        auto ref = p.manager->gameObject().getRef<AnimationManager>();
        Ref<GameObject> self = row->ref();
        row->addComponent<UIButton>()->onClick = [ref, self] {
            if (AnimationManager* am = ref.get())
                am->Buy(self.get());
        };
        PanelKit::image(s, "Icon", row, {-150, 0},
                        {64 + 6.0f * static_cast<float>(i), 64 + 6.0f * static_cast<float>(i)}, "icon_gem");
        UIText* count = PanelKit::text(s, "Count", row, {-40, 0}, {150, 50}, "x " + std::to_string(packs[i].gems), 34);
        count->align = UIText::Left;
        count->transform().setLocalPosition({-30, 0, 0});
        GameObject* buy = PanelKit::node(s, "Buy", row, {122, 0}, {140, 70});
        buy->addComponent<UIImage>()->sprite = "button";
        UIText* pr = PanelKit::text(s, "Price", buy, {0, 3}, {124, 50}, packs[i].price, 28, Color::white());
        pr->outline = Color::hex(0x2E7F22);
        pr->outlineWidth = 3;
    }
    videoButton(s, p, {0, -250}, tr("Free gems"));
    return p.root;
}

GameObject* MenuPanels::liveShop(Scene& s, GameObject* canvas) {
    Panel p = PanelKit::panel(s, canvas, "LiveShop", {460, 500}, tr("Lives"));
    PanelKit::closeCross(s, p);
    gemBalance(s, p);
    PanelKit::image(s, "Heart", p.frame, {0, 90}, {120, 120}, "icon_life");
    PanelKit::text(s, "Message", p.frame, {0, -4}, {400, 44}, tr("Fill up your lives"), 28);
    GameObject* buy = PanelKit::button(s, "Refill", p.frame, {0, -100}, tr("Refill"), {}, {280, 86});
    buy->transform().findRequired(ObjectNames::Label)->setLocalPosition({-40, 4, 0});
    buy->transform().findRequired(ObjectNames::Label)->gameObject().getComponent<UIRect>()->size = {160, 60};
    GameObject* price = PanelKit::node(s, "Cost", buy, {80, 4}, {90, 56});
    UIText* pt = PanelKit::text(s, "Price", buy, {64, 4}, {50, 44}, "10", 30, Color::white());
    pt->outline = Color::hex(0x2E7F22);
    pt->outlineWidth = 3;
    PanelKit::image(s, "Icon", price, {26, 0}, {36, 36}, "icon_gem");
    auto ref = p.manager->gameObject().getRef<AnimationManager>();
    Ref<GameObject> self = buy->ref();
    buy->getComponent<UIButton>()->onClick = [ref, self] {
        if (AnimationManager* am = ref.get())
            am->BuyLife(self.get());
    };
    videoButton(s, p, {0, -190}, tr("Free lives"));
    return p.root;
}

GameObject* MenuPanels::exitPanel(Scene& s, GameObject* canvas) {
    const bool closes = Application::quitCloses();
    Panel p =
        PanelKit::panel(s, canvas, "exit_panel", {460, 380}, closes ? tr("Quit the game?") : tr("Leave the game?"));
    // A browser page cannot close itself; there Quit goes back to the title screen, and says so.
    if (closes)
        PanelKit::text(s, "Message", p.frame, {0, 36}, {400, 70}, tr("Your progress is saved."), 26);
    else
        PanelKit::text(s, "Message", p.frame, {0, 30}, {400, 100},
                       tr("Your progress is saved.\nQuit goes back to\nthe title screen."), 24);
    auto exit = p.root->addComponent<exit_panel>()->gameObject().getRef<exit_panel>();
    PanelKit::button(s, "Quit", p.frame, {-104, -90}, tr("Quit"),
                     [exit] {
                         if (exit_panel* e = exit.get())
                             e->newgame();
                     },
                     {190, 80});
    PanelKit::button(s, "Stay", p.frame, {104, -90}, tr("Stay"), call(p, &AnimationManager::CloseMenu), {190, 80});
    return p.root;
}

// The key needs an object of its own that stays active, since the panels are hidden for much of
// the time.
void MenuPanels::backKey(Scene& s) { s.create("BackKey")->addComponent<BackKey>(); }

}  // namespace bs
