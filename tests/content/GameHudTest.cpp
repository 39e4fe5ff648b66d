/*
 * Builds the game's display on a bare scene and checks how it starts, fits and reacts. The fixture
 * makes a GamePlay, a screen canvas and a world canvas, hands both canvases to GameHud::build and
 * runs one frame, so a test begins with a finished display. The tests then find parts by name and
 * compare their boxes with each other, with rendered text or with points of the field, press
 * buttons by path, and follow a score popup through its flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/GameHud.h"
#include "field/LevelData.h"
#include "flow/GamePlay.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/core/Screen.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

class GameHudTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        PlayerPrefs::close();
        gp = spawn<GamePlay>("GamePlay");
        canvas = scene().create("Canvas");
        canvas->addComponent<Canvas>();
        canvasScore = scene().create("CanvasScore");
        canvasScore->addComponent<Canvas>()->mode = Canvas::Mode::World;
        GameHud::build(scene(), canvas, canvasScore);
        loading = scene().create("Loading");
        // Starts at zero scale, so that the scale of (1, 1, 1) read in PanelButtonsWork can only
        // come from the Next button.
        loading->transform().setLocalScale({0, 0, 1});
        step();
    }
    void TearDown() override {
        TestWorld::TearDown();
        PlayerPrefs::close();
    }
    GameObject* part(const char* name) { return GameHud::findPart(*canvas, name); }

    GamePlay* gp = nullptr;
    GameObject* canvas = nullptr;
    GameObject* canvasScore = nullptr;
    GameObject* loading = nullptr;
};

TEST_F(GameHudTest, PanelsAndPicturesWaitHidden) {
    const char* hidden[] = {"LevelCleared", "OutOfMoves", "MenuComplete", "MenuGameOver", "PreTutorial",
                            "Tutorial",     "Perfect",    "Arrows",       "StarsObject1", "StarsObject2",
                            "StarsObject3"};
    for (const char* name : hidden) {
        SCOPED_TRACE(name);
        GameObject* o = part(name);
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf());
    }
    // Where the scene wires the star pictures from: under the top bar.
    EXPECT_NE(canvas->transform().find("TopBar/StarsObject2"), nullptr);
    auto shown = UI::shownPanels();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "TopBar"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "MenuComplete"), shown.end());
}

// A four-digit score ran into the third star: every number of the top bar stays in its own
// box at its largest value, and no two boxes of the bar overlap.
TEST_F(GameHudTest, TopBarLabelsFitAtTheirLargestValues) {
    struct Case {
        const char* label;
        const char* largest;
    } cases[] = {{"Moves", "999"}, {"Scores", "999999"}, {"Level", "100"}, {"Target", "6/6"}};
    Font* font = Font::get(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* t = part(c.label)->getComponent<UIText>();
        const float box = UIRect::sizeOf(t->gameObject()).x;
        EXPECT_TRUE(t->shrinkToFit) << "a wider text is drawn smaller";
        // Without a font there is nothing to measure, and only the shrink flag is checked.
        if (!font) continue;
        Font::Block block;
        ASSERT_TRUE(font->render(c.largest, static_cast<int>(t->fontSize), static_cast<int>(t->outlineWidth),
                                 Font::Right, block));
        // Shrinking is for the odd case; at the values players see it stays readable.
        EXPECT_GT(box / static_cast<float>(block.fill.width), 0.8f) << block.fill.width << " in " << box;
    }
    const char* parts[] = {"Moves",  "LevelCaption", "Level",      "StarsObject1",  "StarsObject2", "StarsObject3",
                           "Scores", "Target",       "TargetIcon", "TargetCaption", "ScoreBar",     "PauseButton"};
    for (size_t i = 0; i < std::size(parts); ++i)
        for (size_t j = i + 1; j < std::size(parts); ++j) {
            Rect a = UIRect::of(*part(parts[i])).canvasRect(), b = UIRect::of(*part(parts[j])).canvasRect();
            // The comparisons are strict, so boxes may touch: one from 0 to 10 and a neighbour
            // from 10 to 20 do not overlap.
            bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
            EXPECT_FALSE(overlap) << parts[i] << " and " << parts[j];
        }
}

TEST_F(GameHudTest, BoostButtonsLeaveTheCatapultFree) {
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The ball waiting in the catapult and the swap control, with a margin for their size.
    const Vector3 keepFree[] = {{0, -5.2f, 0}, {1.2f, -5.3f, 0}, {-1.25f, -5.45f, 0}};
    // Turns 0.45 world units into pixels: the screen's height shows twice the orthographic size.
    // At 960 pixels and a size of 7.5, a unit is 64 pixels and the margin 28.8.
    const float radius = 0.45f * static_cast<float>(Screen::height()) / (2 * cam->orthographicSize);
    for (const char* name : {"BoostFiveBalls", "BoostColorBall", "BoostFireBall"}) {
        SCOPED_TRACE(name);
        GameObject* b = part(name);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->getComponent<UIButton>(), nullptr);
        Rect r = b->getComponent<UIRect>()->screenRect();
        for (Vector3 w : keepFree) {
            Vector2 p = cam->worldToScreenPoint(w);
            // The margin counts on each axis by itself, so the area kept free is a square around
            // the point. Being clear on one side is enough; a square that just touches the button
            // counts as covered.
            const bool apart = p.x + radius < r.x || p.x - radius > r.x + r.width || p.y + radius < r.y ||
                               p.y - radius > r.y + r.height;
            EXPECT_TRUE(apart) << "covers the point " << w.x << ", " << w.y;
        }
    }
}

TEST_F(GameHudTest, PanelButtonsWork) {
    part("PreTutorial")->setActive(true);
    gp->gameStatus = GameState::PreTutorial;
    step();
    // The panel has to be active first: clickPath returns false for a button under a hidden panel,
    // as the Next button shows below.
    ASSERT_TRUE(UIButton::clickPath("PreTutorial/Play"));
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    EXPECT_FALSE(part("PreTutorial")->activeSelf());

    EXPECT_FALSE(UIButton::clickPath("MenuComplete/Image/Next"));  // hidden panels take no clicks
    part("MenuComplete")->setActive(true);
    ASSERT_TRUE(UIButton::clickPath("MenuComplete/Image/Next"));
    EXPECT_EQ(loading->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(GameHudTest, ScorePopupRisesAndFades) {
    // The popup is a copy, because popupTemplate returns the same object on both calls checked
    // next; a change to the template itself would carry over into later copies.
    GameObject* popup = scene().instantiate(*GameHud::popupTemplate(), {1, 2, 0}, Quaternion::identity());
    EXPECT_EQ(GameHud::popupTemplate(), GameHud::popupTemplate());
    popup->transform().setParent(&canvasScore->transform(), true);
    UIText* text = popup->getComponentInChildren<UIText>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->bold);
    step(30);
    const float midY = popup->transform().position().y;
    // The whole rise is 0.8, from 2 to 2.8 in 60 steps. Being past 2.4 after 30 means that more
    // than half of it is done by the midpoint, while the text can still be read.
    EXPECT_GT(midY, 2.4f);
    EXPECT_GT(text->color.a, 0.3f);
    step(30);
    EXPECT_NEAR(popup->transform().position().y, 2.8f, 0.02f);
    EXPECT_NEAR(text->color.a, 0.0f, 0.05f);
    // The outline has a colour of its own, so it must fade along with the fill or an empty contour
    // would stay on screen.
    EXPECT_NEAR(text->outline.a, 0.0f, 0.05f);
}

}  // namespace
}  // namespace bs::test
