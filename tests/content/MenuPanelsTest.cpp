// The menus' panels on the real scenes: every label fits its box at its largest value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ProfileWorld.h"
#include "content/GameHud.h"
#include "content/MenuPanels.h"
#include "flow/AnimationManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "scenery/compa_select.h"

namespace bs::test {
namespace {

// Adds nothing of its own; the name groups these tests over the shared profile setup.
class MenuPanelsTest : public ProfileWorld {};

/// Show every panel of the canvas and every hidden part of them (the video buttons, marks).
void showAll(Transform& t) {
    // The transform passed in is not switched on itself, so callers activate the panel first and
    // then call this for everything below it.
    for (Transform* c : t.children()) {
        c->gameObject().setActive(true);
        showAll(*c);
    }
}

TEST_F(MenuPanelsTest, EveryLabelFitsItsBoxAtItsLargestValue) {
    // Labels choose between two fonts by their bold flag, so both must be present before anything
    // can be measured.
    if (!Font::get(true) || !Font::get(false))
        GTEST_SKIP() << "no font on this machine";
    // The largest numbers a player sees: a huge gem balance, full boost stocks.
    PlayerPrefs::setInt("Lauched", 1);
    // Stored before any scene loads, so that code reading the balance at load time finds the large
    // number.
    PlayerPrefs::setInt("Gems", 99999);
    for (const char* boost : {"FiveBallsBoost", "ColorBallBoost", "FireBallBoost"})
        PlayerPrefs::setInt(boost, 99);
    // One list serves all three scenes; a panel that a scene does not have is skipped below.
    const char* panels[] = {"MenuComplete", "MenuPreGameOver", "MenuGameOver", "GemsShop",  "LiveShop",
                            "MenuPause",    "Settings",        "Tutorial",     "exit_panel"};
    for (const char* scene : {"menu", "map", "game"}) {
        SCOPED_TRACE(scene);
        if (std::string(scene) == "game")
            play(2);
        else
            Engine::get().loadSceneNow(scene);
        step();
        // Set again once the scene has run a step, so that the static balance is at its largest
        // during the two steps before measuring, whatever loading left in it.
        InitScript::Gems = 99999;
        GameObject* canvas = Engine::get().scene().find("Canvas");
        ASSERT_NE(canvas, nullptr);
        for (const char* name : panels) {
            Transform* p = canvas->transform().find(name);
            if (!p)
                continue;
            p->gameObject().setActive(true);
            showAll(*p);
        }
        // Gives the newly shown parts two steps to fill in their texts before those are collected.
        step(2);
        std::vector<UIText*> texts;
        canvas->getComponentsInChildren<UIText>(texts);
        for (auto* t : texts) {
            GameObject& o = t->gameObject();
            // Hidden labels and empty ones have nothing to measure.
            if (!o.activeInHierarchy() || t->text.empty())
                continue;
            std::string path = canvas->getComponent<Canvas>()->pathTo(o);
            bool ours = false;
            // rfind with position 0 is a prefix test. The added slash demands a whole panel name:
            // "Settings/Image/Title" matches "Settings", while "SettingsButton/Title" would not.
            for (const char* name : panels)
                ours = ours || path.rfind(std::string(name) + "/", 0) == 0;
            if (!ours)
                continue;
            // The tally and the best score at their widest.
            if (o.name() == "Scores" || o.name() == "Score")
                t->text = "9999999";
            // Built after the replacement above, so a failure message shows the text that was
            // really measured.
            SCOPED_TRACE(path + " \"" + t->text + "\"");
            Font::Block block;
            // Rendering takes whole pixels, so the size is rounded rather than cut: 23.6 becomes
            // 24, not 23.
            const int px = static_cast<int>(std::lround(t->fontSize));
            // A zero or negative outline width means no outline.
            const int outline = t->outlineWidth > 0 ? static_cast<int>(std::lround(t->outlineWidth)) : 0;
            ASSERT_TRUE(Font::get(t->bold)->render(t->text, px, outline, Font::Center, block));
            const Vector2 box = UIRect::sizeOf(o);
            // Two units of slack keep rounding in the glyph widths from failing a label that just
            // fits.
            EXPECT_LE(block.fill.width, box.x + 2);
            // Height is judged loosely, as line spacing may exceed the box: a box 30 high accepts
            // text up to 50.
            EXPECT_LE(block.fill.height, box.y * 1.6f + 2) << "lines far taller than the box";
        }
    }
}

TEST_F(MenuPanelsTest, NoTwoButtonsOfAPanelOverlapWithEveryPartShown) {
    // Every part shown at once: the video buttons too, which appear once a video has loaded.
    const char* panels[] = {"MenuComplete", "MenuPreGameOver", "MenuGameOver", "GemsShop",   "LiveShop",
                            "MenuPause",    "Settings",        "Tutorial",     "exit_panel", "MenuPlay"};
    for (const char* scene : {"menu", "map", "game"}) {
        SCOPED_TRACE(scene);
        if (std::string(scene) == "game")
            play(2);
        else
            Engine::get().loadSceneNow(scene);
        step();
        GameObject* canvas = Engine::get().scene().find("Canvas");
        ASSERT_NE(canvas, nullptr);
        // Panels are opened one at a time and closed again at the end of the turn, so each is laid
        // out without the others on show.
        for (const char* name : panels) {
            Transform* p = canvas->transform().find(name);
            if (!p)
                continue;
            SCOPED_TRACE(name);
            p->gameObject().setActive(true);
            // Opens nested parts too, so buttons that normally appear at different moments are
            // compared with each other.
            showAll(*p);
            step(2);
            std::vector<UIButton*> buttons;
            p->gameObject().getComponentsInChildren<UIButton>(buttons);
            for (size_t i = 0; i < buttons.size(); ++i)
                for (size_t k = i + 1; k < buttons.size(); ++k) {
                    GameObject& a = buttons[i]->gameObject();
                    GameObject& b = buttons[k]->gameObject();
                    // A button nested inside another lies over it by design. The test runs both
                    // ways because the order of the list does not say which one is the parent.
                    if (a.transform().isChildOf(&b.transform()) || b.transform().isChildOf(&a.transform()))
                        continue;
                    const Rect ra = UIRect::of(a).canvasRect(), rb = UIRect::of(b).canvasRect();
                    // An overlap needs both axes to intersect. Buttons that merely share an edge
                    // pass, as the comparisons are strict.
                    const bool overlap = ra.x < rb.x + rb.width && rb.x < ra.x + ra.width && ra.y < rb.y + rb.height &&
                                         rb.y < ra.y + ra.height;
                    EXPECT_FALSE(overlap) << a.name() << " and " << b.name();
                }
            p->gameObject().setActive(false);
        }
    }
}

TEST_F(MenuPanelsTest, AnOpenPanelTakesThePressesMeantForTheButtonsBehindIt) {
    struct Case {
        const char* scene;
        const char* panel;
    };
    const Case cases[] = {{"menu", "Settings"}, {"menu", "exit_panel"}, {"map", "MenuPlay"},   {"map", "GemsShop"},
                          {"map", "Tutorial"},  {"game", "MenuPause"},  {"game", "BoostShop"}, {"game", "PreTutorial"}};
    // Each case loads its scene anew, so a panel opened by the case before is not left on top. The
    // canvas is looked up again for the same reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.panel);
        if (std::string(c.scene) == "game")
            play(2);
        else
            Engine::get().loadSceneNow(c.scene);
        step();
        GameObject* canvas = Engine::get().scene().find("Canvas");
        ASSERT_NE(canvas, nullptr);
        Transform* panel = canvas->transform().find(c.panel);
        ASSERT_NE(panel, nullptr);
        panel->gameObject().setActive(true);
        // Sixty steps give an opening movement time to finish, so the rectangles read below are
        // those at rest.
        step(60);
        std::vector<UIButton*> buttons;
        canvas->getComponentsInChildren<UIButton>(buttons);
        // Counts the panel's own visible buttons, so that the test cannot pass merely because it
        // found none.
        int inside = 0;
        for (UIButton* b : buttons) {
            GameObject& o = b->gameObject();
            if (!o.activeInHierarchy())
                continue;
            const Rect r = UIRect::of(o).screenRect();
            // Presses the middle of each button: one at x 100 with width 80 is probed at x 140.
            // The answer is whichever button would receive the press there.
            UIButton* hit = UI::buttonAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            // Buttons of the panel must be hit themselves. For those behind it, any other answer
            // will do, whether another button or none at all.
            if (o.transform().isChildOf(panel)) {
                ++inside;
                EXPECT_EQ(hit, b) << o.name() << " of the panel is out of reach";
            } else {
                EXPECT_NE(hit, b) << o.name() << " behind the panel still takes presses";
            }
        }
        EXPECT_GT(inside, 0);
    }
}

TEST_F(MenuPanelsTest, GemBalanceSitsBetweenTheTopBarAndItsPanel) {
    // A middle shape of 9:16, a wider one of 3:4 and a taller one of 6:13, since the room between
    // bar and panel changes with the screen's shape.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{600, 800}, std::pair{540, 1170}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The size is set before the level starts, so the scene is laid out for it from the
        // beginning.
        Screen::setSize(w, h);
        play(2);
        GameObject* canvas = Engine::get().scene().find("Canvas");
        ASSERT_NE(canvas, nullptr);
        GameObject* bar = GameHud::findPart(*canvas, "TopBar");
        ASSERT_NE(bar, nullptr);
        // Screen y grows downwards in these checks, so y + height is the lower edge of the bar.
        const Rect top = UIRect::of(*bar).screenRect();
        for (const char* name : {"MenuPreGameOver", "GemsShop"}) {
            SCOPED_TRACE(name);
            Transform* p = canvas->transform().find(name);
            ASSERT_NE(p, nullptr);
            p->gameObject().setActive(true);
            // Waits for the panel to come to rest; measured on the way, the balance and the frame
            // could be somewhere else.
            step(60);
            Transform* balance = p->find("Image/Balance");
            ASSERT_NE(balance, nullptr);
            // With a bar ending at 100 and a frame starting at 160, a balance from 110 to 150
            // passes. Touching either neighbour is allowed.
            const Rect b = UIRect::of(balance->gameObject()).screenRect();
            const Rect frame = UIRect::of(p->find("Image")->gameObject()).screenRect();
            EXPECT_GE(b.y, top.y + top.height) << "over the top bar's labels";
            EXPECT_LE(b.y + b.height, frame.y) << "over the panel's frame";
            // Closed before the next panel opens, so that only one is on show while its balance is
            // measured.
            p->gameObject().setActive(false);
        }
    }
    // The screen size is static and outlives the scene, so it is put back for the tests that
    // follow.
    Screen::setSize(540, 960);
}

TEST_F(MenuPanelsTest, EveryHowToPlayPageFitsItsLabel) {
    if (!Font::get(true) || !Font::get(false))
        GTEST_SKIP() << "no font on this machine";
    // The panel shows one page at a time: each page's words are measured in the label's box.
    for (const char* scene : {"menu", "map", "game"}) {
        SCOPED_TRACE(scene);
        if (std::string(scene) == "game")
            play(2);
        else
            Engine::get().loadSceneNow(scene);
        step();
        GameObject* canvas = Engine::get().scene().find("Canvas");
        ASSERT_NE(canvas, nullptr);
        // The framed layout is tried first; the plain one is the fallback, and a scene with
        // neither fails.
        Transform* label = canvas->transform().find("Tutorial/Image/Label");
        if (!label)
            label = canvas->transform().find("Tutorial/Label");  // the level's own, without a frame
        ASSERT_NE(label, nullptr);
        const UIText* t = label->gameObject().getComponent<UIText>();
        ASSERT_NE(t, nullptr);
        // The box is read once, because only the words change from page to page, and the panel
        // need not be opened for it.
        const Vector2 box = UIRect::sizeOf(label->gameObject());
        // Pages are rendered directly with the label's own font and size instead of being turned
        // in the panel, so each is covered however many there are.
        for (const std::string& page : MenuPanels::tutorialTexts()) {
            SCOPED_TRACE(page);
            Font::Block block;
            ASSERT_TRUE(
                Font::get(t->bold)->render(page, static_cast<int>(std::lround(t->fontSize)), 0, Font::Center, block));
            EXPECT_LE(block.fill.width, box.x + 2);
        }
    }
}

TEST_F(MenuPanelsTest, DimLayersCoverTheWholeScreenOnEveryShape) {
    // Menu scenes and the level have different panels; names that a scene lacks are skipped in the
    // loop.
    const std::vector<const char*> menus = {"Settings", "exit_panel", "Tutorial", "compa_select",
                                            "MenuPlay", "GemsShop",   "BoostShop"};
    const std::vector<const char*> level = {"MenuPreGameOver", "MenuPause",   "MenuComplete", "BoostShop",
                                            "GemsShop",        "PreTutorial", "Tutorial"};
    for (auto [w, h] : {std::pair{600, 800}, std::pair{540, 960}, std::pair{540, 1170}, std::pair{1080, 2520}}) {
        // Set before the scenes load, so each of them is built for this shape.
        Screen::setSize(w, h);
        for (const char* scene : {"menu", "map", "game"}) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(w) + "x" + std::to_string(h));
            const bool game = std::string(scene) == "game";
            if (game)
                play(2);
            else
                Engine::get().loadSceneNow(scene);
            step();
            GameObject* canvas = Engine::get().scene().find("Canvas");
            ASSERT_NE(canvas, nullptr);
            for (const char* name : game ? level : menus) {
                Transform* p = canvas->transform().find(name);
                if (!p)
                    continue;
                SCOPED_TRACE(name);
                // This panel is opened through its own method rather than by activating the
                // object, so it is measured in the state that method leaves it in.
                if (auto* chooser = p->gameObject().getComponent<compa_select>())
                    chooser->change_bt();
                else
                    p->gameObject().setActive(true);
                step(60);
                // The panel's rectangle must reach or pass all four screen edges. At width 540,
                // spans of 0 to 540 and of -10 to 550 both pass, while 1 to 540 would leave a
                // strip uncovered.
                const Rect r = UIRect::of(p->gameObject()).screenRect();
                EXPECT_LE(r.x, 0);
                EXPECT_LE(r.y, 0);
                EXPECT_GE(r.x + r.width, static_cast<float>(w));
                EXPECT_GE(r.y + r.height, static_cast<float>(h));
                // Hidden again so the next panel opens without this one still on show.
                p->gameObject().setActive(false);
            }
        }
    }
    Screen::setSize(540, 960);
}

}  // namespace
}  // namespace bs::test
