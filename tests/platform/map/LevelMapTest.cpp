// The level map on its own: the lock rule, where it opens, and what counts as a press on a node.
#include "platform/map/LevelMap.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

// Runs a level map in a test world with pointer, wheel and key input pushed in by hand. Levels
// chosen on the map collect in `selected`, which keeps growing until a test clears it.
class LevelMapTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The store is closed before and after each test, because tests such as the tap test write
        // their values without deleteAll first and count on an empty start.
        PlayerPrefs::close();
        Log::setEcho(false);
        handle = LevelMap::subscribe([this](const void*, int level) { selected.push_back(level); });
    }
    void TearDown() override {
        // The subscribed function holds `this`, so it must go before the fixture does.
        LevelMap::unsubscribe(handle);
        TestWorld::TearDown();
        PlayerPrefs::close();
        Log::setEcho(true);
    }
    // The level count is set between beginBuild and endBuild, and one step runs before the map is
    // handed out, so a test can ask for its nodes straight away.
    LevelMap* makeMap(int levels = 20) {
        scene().beginBuild();
        auto* m = scene().create("Map")->addComponent<LevelMap>();
        m->levelCount = levels;
        scene().endBuild();
        step();
        return m;
    }
    // Holds only for the current scroll, since the camera moves with it. Work it out again after
    // anything that scrolls.
    Vector2 screenOf(LevelMap* m, int level) {
        Vector2 p = m->nodePosition(level);
        return Camera::main()->worldToScreenPoint({p.x, p.y, 0});
    }
    // Press and release fall on the same point, with steps after each so that the map sees them as
    // separate events.
    void tap(Vector2 at) {
        Input::movePointer(at);
        Input::pushPointer(true, at);
        step(2);
        Input::pushPointer(false, at);
        step(2);
    }
    // Covers the way in ten equal moves, one a step, because a single jump would not look like a
    // finger dragging. From y 300 to y 700 that is 40 pixels a step.
    void drag(Vector2 from, Vector2 to) {
        Input::movePointer(from);
        Input::pushPointer(true, from);
        step(2);
        for (int i = 1; i <= 10; ++i) {
            Input::movePointer(from + (to - from) * (static_cast<float>(i) / 10));
            step();
        }
        Input::pushPointer(false, to);
        step(2);
    }
    int handle = 0;
    std::vector<int> selected;
};

TEST_F(LevelMapTest, ALevelOpensWhenTheOneBeforeItIsCompleted) {
    struct Case {
        const char* name;
        int stars1, score1;
        bool locked2;
    };
    // Stars or a best score on level 1 are each enough to open level 2. Level 3 stays locked in
    // each case, as level 2 has neither.
    const Case cases[] = {
        {"nothing played", 0, 0, true},
        {"one star", 1, 0, false},
        {"a best score without stars", 0, 250, false},
        {"three stars", 3, 900, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::deleteAll();
        // Zero means the key is not written at all, so "nothing played" tests a store with no
        // entries.
        if (c.stars1)
            PlayerPrefs::setInt("Level.001.StarsCount", c.stars1);
        if (c.score1)
            PlayerPrefs::setInt("Score1", c.score1);
        EXPECT_FALSE(LevelMap::lockedByStore(1)) << "level 1 is always open";
        EXPECT_EQ(LevelMap::lockedByStore(2), c.locked2);
        EXPECT_TRUE(LevelMap::lockedByStore(3));
    }
}

TEST_F(LevelMapTest, OpensCentredOnTheNextLevelToPlay) {
    struct Case {
        const char* name;
        int stars[4];
        int openLevel;
        int highlight;
    };
    // The highlight goes to the first open level without stars. In the gap case level 4 is open
    // too, but 2 comes first, even though OpenLevel says 3. OpenLevel decides only in the last
    // case, where no level is left without stars.
    const Case cases[] = {
        {"first run", {0, 0, 0, 0}, 0, 1},
        {"level 1 won", {2, 0, 0, 0}, 1, 2},
        {"a gap: level 2 open without stars", {3, 0, 1, 0}, 3, 2},
        {"all open levels with stars: the one last chosen", {3, 3, 3, 3}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::deleteAll();
        for (int i = 0; i < 4; ++i)
            if (c.stars[i])
                PlayerPrefs::setInt("Level.00" + std::to_string(i + 1) + ".StarsCount", c.stars[i]);
        if (c.openLevel)
            PlayerPrefs::setInt("OpenLevel", c.openLevel);
        LevelMap* m = makeMap(4);
        EXPECT_EQ(m->highlighted(), c.highlight);
        Vector2 at = screenOf(m, c.highlight);
        EXPECT_GT(at.y, Screen::height() * 0.2f);
        EXPECT_LT(at.y, Screen::height() * 0.8f);
        // The old map has to be gone before the next case builds its own.
        scene().destroy(&m->gameObject());
        step();
    }
    // Far up a long path the view follows the highlighted node to the middle of the screen.
    PlayerPrefs::deleteAll();
    // Scores alone complete levels 1 to 39 and open the path as far as 40, but give no stars, so
    // level 1 is still the first one without any.
    for (int n = 1; n < 40; ++n)
        PlayerPrefs::setInt("Score" + std::to_string(n), 100);
    LevelMap* m = makeMap(60);
    EXPECT_EQ(m->highlighted(), 1) << "open, without stars";
    PlayerPrefs::deleteAll();
    // The key takes three digits, "009" and then "010". With stars on 1 to 39, the first open
    // level without them is 40.
    for (int n = 1; n < 40; ++n)
        PlayerPrefs::setInt("Level." + std::string(n < 10 ? "00" : "0") + std::to_string(n) + ".StarsCount", 1);
    scene().destroy(&m->gameObject());
    step();
    m = makeMap(60);
    EXPECT_EQ(m->highlighted(), 40);
    EXPECT_NEAR(screenOf(m, 40).y, Screen::height() * 0.5f, 1.0f);
}

TEST_F(LevelMapTest, ATapOnAnOpenNodeSelectsItAndNothingElseDoes) {
    // One star on level 1 opens level 2 and leaves 3 locked, so one map offers both kinds of node.
    PlayerPrefs::setInt("Level.001.StarsCount", 1);
    LevelMap* m = makeMap(6);
    std::vector<int> locked;  // presses the map leaves to the content to explain
    m->onLockedPress = [&locked](int level) { locked.push_back(level); };
    tap(screenOf(m, 1));
    EXPECT_EQ(selected, std::vector<int>{1});
    tap(screenOf(m, 2));
    EXPECT_EQ(selected, (std::vector<int>{1, 2}));
    selected.clear();
    tap(screenOf(m, 3));
    EXPECT_TRUE(selected.empty()) << "level 3 is locked";
    EXPECT_EQ(locked, std::vector<int>{3});
    tap(screenOf(m, 1) + Vector2{0, 120});
    EXPECT_TRUE(selected.empty()) << "between nodes";

    // A drag that ends on a node scrolls and selects nothing.
    const float before = m->scroll();
    // The release lands where node 2 stood at the start, so a map that looked only at the release
    // point would select level 2 here.
    drag(screenOf(m, 2) + Vector2{0, -150}, screenOf(m, 2));
    EXPECT_TRUE(selected.empty());
    EXPECT_GT(m->scroll(), before - 1e-3f);

    // A press that starts over an interface element is the interface's.
    GameObject* canvas = scene().create("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* bar = scene().create("Bar", canvas);
    // Large enough to lie over both nodes tapped below.
    bar->addComponent<UIRect>()->size = {540, 960};
    bar->addComponent<UIImage>();
    step();
    tap(screenOf(m, 1));
    tap(screenOf(m, 3));
    EXPECT_TRUE(selected.empty());
    // The 3 is left from the tap further up. A press that got through the bar would have made it
    // two entries.
    EXPECT_EQ(locked, std::vector<int>{3}) << "neither a drag nor a press over the interface";
}

TEST_F(LevelMapTest, ScrollsByDragWheelAndKeysWithinThePath) {
    LevelMap* m = makeMap(30);
    const float start = m->scroll();
    // Dragging down pulls the path down and shows the levels above.
    drag({270, 300}, {270, 700});
    step(60);  // the glide after letting go
    const float afterDrag = m->scroll();
    EXPECT_GT(afterDrag, start + 3);
    Input::pushWheel(2);
    step(60);
    // One notch of the wheel moves the view by the distance between two levels.
    EXPECT_NEAR(m->scroll(), afterDrag + 2 * m->spacing, 0.01f);
    // The key is down for a single step, and the 90 steps after it give the view time to travel
    // the whole path.
    Input::pushKey(Key::End, true);
    step();
    Input::pushKey(Key::End, false);
    step(90);
    const float top = m->scroll();
    EXPECT_GT(top, m->nodePosition(29).y - 8);
    // Fifty notches would go far past a path of 30 levels, so the scroll has to stop at its upper
    // end.
    Input::pushWheel(50);
    step(60);
    EXPECT_FLOAT_EQ(m->scroll(), top) << "no scrolling past the last level";
    Input::pushKey(Key::Home, true);
    step();
    Input::pushKey(Key::Home, false);
    step(90);
    EXPECT_FLOAT_EQ(m->scroll(), start) << "back at level 1";
    // The scroll value is the camera's height in world units, not pixels.
    EXPECT_FLOAT_EQ(Camera::main()->transform().position().y, m->scroll());
}

TEST_F(LevelMapTest, TheHighlightRingComesToRestWhenLeftAloneAndPulsesAgainOnInput) {
    // Built by hand instead of with makeMap, because glowSprite too has to be set before endBuild.
    scene().beginBuild();
    auto* m = scene().create("Map")->addComponent<LevelMap>();
    m->levelCount = 10;
    m->glowSprite = "glow";
    scene().endBuild();
    step();
    GameObject* ring = scene().find("Highlight");
    ASSERT_NE(ring, nullptr);
    auto scale = [ring] { return ring->transform().localScale().x; };
    const float first = scale();
    step(10);
    EXPECT_NE(scale(), first) << "it pulses while the map is new";
    step(60 * 6);
    const float rest = scale();
    EXPECT_NEAR(rest, 2.0f, 1e-4f) << "at rest in its plain size";
    step(30);
    // Compared exactly, since even a tiny leftover movement would change the picture.
    EXPECT_EQ(scale(), rest) << "and stays still, so nothing is drawn again";
    // Moving the pointer is enough; no press is needed.
    Input::movePointer({100, 100});
    step(20);
    EXPECT_NE(scale(), rest) << "the pointer wakes the pulse";
}

TEST_F(LevelMapTest, NodesShowTheirLockAndStarsAndOddStarsAreRepaired) {
    PlayerPrefs::setInt("Level.001.StarsCount", 2);
    // Seven is more than the three stars a node can show. The map must read it as 3 and also write
    // 3 back to the store.
    PlayerPrefs::setInt("Level.002.StarsCount", 7);
    LevelMap* m = makeMap(4);
    // False both for a hidden child and for one that does not exist, so the EXPECT_FALSE checks
    // accept either.
    auto showing = [&](int level, const char* child) {
        Transform* t = m->node(level)->transform().find(child);
        return t && t->gameObject().activeSelf();
    };
    EXPECT_EQ(m->node(3)->name(), "Level3");
    EXPECT_TRUE(showing(1, "Star2"));
    EXPECT_FALSE(showing(1, "Star3"));
    EXPECT_FALSE(showing(1, "Lock"));
    EXPECT_EQ(m->stars(2), 3);
    EXPECT_EQ(PlayerPrefs::getInt("Level.002.StarsCount"), 3);
    EXPECT_TRUE(showing(2, "Star3"));
    // Level 3 is open because level 2 has stars, and 4 is locked because 3 has none.
    EXPECT_FALSE(showing(3, "Lock"));
    EXPECT_TRUE(showing(4, "Lock"));
    EXPECT_FALSE(showing(4, "Star1"));
}

}  // namespace
}  // namespace bs::test
