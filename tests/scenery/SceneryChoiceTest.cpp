/*
 * Opens a scene holding all grounds, skies and figures at once, adds one scenery component to it
 * and checks what remains after its start has run. The stored preferences "OpenLevel" and "compa"
 * are the input, so they are written before the component is created. Grounds, rain and figures
 * that were not chosen are destroyed, while a sky is chosen by giving it a scale other than zero.
 * Random outcomes are made predictable by seeding, or by setting the roll directly. The last test
 * drives the selection panel, which writes the "compa" value that the figure choice reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIImage.h"
#include "scenery/compa_controll.h"
#include "scenery/compa_select.h"
#include "scenery/ground_control.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

// A scene named like the game scene with every variant an editor would place.
void buildVariants(Scene& s) {
    // The tag marks what the sky tint recolours, so the grounds share it with the tree below.
    for (int g = 1; g <= 10; ++g)
        s.create("ground" + std::to_string(g))->setTag("thaymau");
    s.create("rainmod");
    for (const char* sky : {"day", "sunset", "night"}) {
        GameObject* o = s.create(sky);
        o->addComponent<SpriteRenderer>();
        // Zero scale is the hidden state; the sky tests recognise the chosen sky by its scale
        // alone.
        o->transform().setLocalScale({0, 0, 0});
    }
    for (auto f : compa_controll::figures)
        s.create(std::string(f));
    s.create("Tree")->setTag("thaymau");
    s.create("ball")->setTag("red");
    // Runs after the tags are set, because it finds its objects by tag. The ball has another tag
    // and gets its renderer separately.
    for (GameObject* o : s.findGameObjectsWithTag("thaymau"))
        o->addComponent<SpriteRenderer>();
    s.find("ball")->addComponent<SpriteRenderer>();
}

class SceneryChoiceTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Clears values left by an earlier test; a leftover "compa" would override the choice by
        // level.
        PlayerPrefs::deleteAll();
    }
    // Builds the same objects under any scene name, so a test can vary the name alone.
    void open(const char* name) {
        Engine::registerScene(name, buildVariants);
        Engine::get().loadSceneNow(name);
    }
    // An object marked for destruction can still be found by name, so it has to be counted as gone
    // here.
    bool present(const std::string& name) {
        GameObject* o = scene().find(name);
        return o && !o->markedForDestroy();
    }
    int groundsLeft() {
        int n = 0;
        for (int g = 1; g <= 10; ++g)
            n += present("ground" + std::to_string(g));
        return n;
    }
};

// The cases fit a new ground every 20 levels, starting over after ten: level 285 gives 285 / 20 =
// 14, 14 % 10 = 4, hence ground 5. Levels 19 and 20, 99 and 100, and 199 and 200 pin the edges.
TEST_F(SceneryChoiceTest, GroundByLevelAndRainOnlyWhereTheGroundAllowsIt) {
    struct Case {
        int level, ground;
    };
    for (Case c : {Case{1, 1},
                   {19, 1},
                   {20, 2},
                   {45, 3},
                   {79, 4},
                   {85, 5},
                   {99, 5},
                   {100, 6},
                   {185, 10},
                   {199, 10},
                   {200, 1},
                   {285, 5}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ground_control::groundFor(c.level), c.ground);
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            PlayerPrefs::setInt("OpenLevel", c.level);
            // The start draws the sky roll, then (where rain may fall) the rain roll.
            Random::seed(seed);
            // Discards the sky roll, so that the next draw is the one the component will use for
            // rain.
            Random::range(0, 9);
            const bool rainRollKeeps = Random::range(0, 9) >= 8;
            // Rewinds the generator, so the component draws the same two numbers again. An extra
            // draw in its start before the rain roll would break the prediction.
            Random::seed(seed);
            open("game");
            scene().create("Control")->addComponent<ground_control>();
            step(2);
            ASSERT_TRUE(present("ground" + std::to_string(c.ground)));
            EXPECT_EQ(groundsLeft(), 1);
            // Grounds 5 and 10 stay dry whatever the roll; levels 85, 99, 185, 199 and 285 cover
            // them.
            const bool rainAllowed = c.ground != 5 && c.ground != 10;
            EXPECT_EQ(present("rainmod"), rainAllowed && rainRollKeeps) << "seed " << seed;
        }
    }
}

TEST_F(SceneryChoiceTest, SkyRollShowsOneSkyAndTintsOnlyTaggedScenery) {
    struct Case {
        int roll;
        const char* sky;
        Vector3 scale;
        Color tint;
    };
    const Color day(235 / 255.0f, 235 / 255.0f, 235 / 255.0f, 1), sunset(214 / 255.0f, 178 / 255.0f, 178 / 255.0f, 1),
        night(94 / 255.0f, 94 / 255.0f, 94 / 255.0f, 1);
    for (Case c : {Case{0, "day", {6, 5, 1}, day},
                   {5, "day", {6, 5, 1}, day},
                   {6, "sunset", {5, 5, 1}, sunset},
                   {7, "sunset", {5, 5, 1}, sunset},
                   {8, "night", {1, 1, 1}, night},
                   {9, "night", {1, 1, 1}, night}}) {
        SCOPED_TRACE(c.roll);
        open("game");
        auto* gc = scene().create("Control")->addComponent<ground_control>();
        step(1);
        // Replaces the roll by a fixed one, so each boundary (5 to 6, 7 to 8) is tested without
        // searching for a seed.
        gc->i = c.roll;
        // The start may already have shown a sky of its own; hiding all three leaves only the
        // result of the call below.
        for (const char* sky : {"day", "sunset", "night"})
            scene().find(sky)->transform().setLocalScale({0, 0, 0});
        gc->randomsky();
        for (const char* sky : {"day", "sunset", "night"}) {
            Vector3 s = scene().find(sky)->transform().localScale();
            EXPECT_EQ(s, std::string(sky) == c.sky ? c.scale : Vector3(0, 0, 0)) << sky;
        }
        EXPECT_EQ(scene().find("Tree")->getComponent<SpriteRenderer>()->color, c.tint);
        // Balls are never tagged: their colours stay as drawn.
        EXPECT_EQ(scene().find("ball")->getComponent<SpriteRenderer>()->color, Color::white());
    }
}

// The scene has the same skies and tagged scenery as "game", so only its name can account for
// nothing being changed.
TEST_F(SceneryChoiceTest, NoSkyIsChosenOutsideTheGameScene) {
    open("map");
    scene().create("Control")->addComponent<ground_control>();
    step(2);
    for (const char* sky : {"day", "sunset", "night"})
        EXPECT_EQ(scene().find(sky)->transform().localScale(), Vector3(0, 0, 0)) << sky;
    EXPECT_EQ(scene().find("Tree")->getComponent<SpriteRenderer>()->color, Color::white());
}

// A stored 0 leaves the choice to the level, and 1 to 7 name a figure directly. By level the cases
// fit five figures of 20 levels each, then a restart: 199 gives 199 / 20 = 9, 9 % 5 = 4, the fifth
// figure, and 100 is back at the first. With 2 stored, level 85 has no say.
TEST_F(SceneryChoiceTest, CharacterByStoredChoiceOrByLevel) {
    struct Case {
        int compa, level;
        const char* kept;
    };
    for (Case c : {Case{0, 1, "slingshot"},
                   {0, 19, "slingshot"},
                   {0, 20, "squirrel"},
                   {0, 45, "panda"},
                   {0, 60, "soc_nho"},
                   {0, 199, "santa"},
                   {0, 100, "slingshot"},
                   {6, 45, "slingshot1"},
                   {6, 199, "slingshot1"},
                   {7, 3, "slingshot2"},
                   {2, 85, "squirrel"},
                   // A stored value past the seven figures is repaired into range (it drew
                   // all seven on top of each other).
                   {8, 3, "slingshot2"},
                   {9, 3, "slingshot2"},
                   {-1, 3, "slingshot"}}) {
        SCOPED_TRACE(std::to_string(c.compa) + " at level " + std::to_string(c.level));
        PlayerPrefs::setInt("compa", c.compa);
        PlayerPrefs::setInt("OpenLevel", c.level);
        open("game");
        scene().create("Control")->addComponent<compa_controll>();
        step(2);
        for (auto f : compa_controll::figures)
            EXPECT_EQ(present(std::string(f)), f == c.kept) << f;
        // Matches the repair expected of the component: 9 becomes 7, and -1 becomes 0, which then
        // chooses by level.
        const int repaired = std::clamp(c.compa, 0, 7);
        EXPECT_EQ(PlayerPrefs::getInt("compa", 0), repaired) << "the store holds the repaired value";
        const std::string line =
            "store: \"compa\" was " + std::to_string(c.compa) + ", repaired to " + std::to_string(repaired);
        const auto& log = Log::lines();
        // One line per repair and none for a valid value, so a repair repeated on a later frame
        // would be caught too.
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; }),
                  repaired != c.compa ? 1 : 0);
        // Keeps the lines of this case out of the count for the next one.
        Log::clear();
    }
}

TEST_F(SceneryChoiceTest, SelectionStoresTheChoiceAndMarksItAtOnce) {
    open("menu");
    GameObject* panel = scene().create("compa_select");
    GameObject* row = scene().create("Row", panel);  // buttons may sit below the panel
    for (int k = 0; k <= 7; ++k)
        scene().create("bt_" + std::to_string(k), row)->addComponent<UIImage>();
    // Stored before the panel component exists, so its start has a choice to mark.
    PlayerPrefs::setInt("compa", 3);
    auto* sel = panel->addComponent<compa_select>();
    step(1);
    auto colour = [&](int k) { return scene().find("bt_" + std::to_string(k))->getComponent<UIImage>()->color; };
    for (int k = 0; k <= 7; ++k)
        EXPECT_EQ(colour(k), k == 3 ? compa_select::kChosen : Color::white()) << k;

    // Pairs a button handler with the value it must store and the colour it must leave. Buttons 5
    // and 6 get a lighter mark when tapped than 0 and 4 do.
    struct Tap {
        void (compa_select::*handler)();
        int k;
        Color mark;
    };
    for (Tap t : {Tap{&compa_select::bt_0_select, 0, compa_select::kChosen},
                  {&compa_select::bt_4_select, 4, compa_select::kChosen},
                  {&compa_select::bt_5_select, 5, compa_select::kTappedLight},
                  {&compa_select::bt_6_select, 6, compa_select::kTappedLight}}) {
        SCOPED_TRACE(t.k);
        (sel->*t.handler)();
        EXPECT_EQ(PlayerPrefs::getInt("compa", -1), t.k);
        // Checks all eight buttons, since a tap must also clear the mark of the one before.
        for (int k = 0; k <= 7; ++k)
            EXPECT_EQ(colour(k), k == t.k ? t.mark : Color::white()) << k;
    }
    // Showing the panel again marks the stored choice in the usual green.
    sel->ok_bt();
    EXPECT_EQ(panel->transform().localScale(), Vector3(0, 0, 0));
    sel->change_bt();
    EXPECT_EQ(panel->transform().localScale(), Vector3(0.55f, 0.55f, 0.55f));
    // Button 6 was last marked in the lighter tap colour, so the usual green proves that reopening
    // marks it afresh from the store.
    EXPECT_EQ(colour(6), compa_select::kChosen);

    // A stored value out of range is repaired, and the figure it became is marked.
    PlayerPrefs::setInt("compa", 11);
    // Called directly after the store was changed behind the panel's back; 11 is cut to 7, both in
    // the store and on the buttons.
    sel->bt_color();
    EXPECT_EQ(PlayerPrefs::getInt("compa", -1), 7);
    for (int k = 0; k <= 7; ++k)
        EXPECT_EQ(colour(k), k == 7 ? compa_select::kChosen : Color::white()) << k;
}

}  // namespace
}  // namespace bs::test
