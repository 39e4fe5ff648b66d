/*
 * Checks that the scenery follows the saved "compa" choice and the level number. The tests write
 * that preference before opening a level, or set it through the title screen's panel, and then
 * read the result from the scene or from SceneryContent::describe. Steps between an action and its
 * check give the scene time to react. The last test needs no scene and compares the weather table
 * with the ground table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/SceneryContent.h"
#include "content/WeatherTable.h"
#include "platform/tween/Animator.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "scenery/compa_controll.h"
#include "scenery/ground_control.h"
#include "tests/GameWorld.h"

namespace bs::test {
namespace {

using SceneryContentTest = GameWorld;

TEST_F(SceneryContentTest, GameSceneKeepsOneGroundOneSkyAndTheChosenCharacter) {
    struct Case {
        int compa;
        const char* character;
    };
    for (Case c : {Case{0, "slingshot"}, {5, "santa"}, {2, "squirrel"}}) {
        SCOPED_TRACE(c.compa);
        PlayerPrefs::setInt("compa", c.compa);
        openLevel(1);
        step(3);
        nlohmann::json d = SceneryContent::describe(Engine::get().scene());
        EXPECT_EQ(d["ground"], "ground1");
        EXPECT_TRUE(d["sky"].is_string());
        EXPECT_EQ(d["character"], c.character);
        // Skies that are not shown stay in the scene with an x scale that is not positive, so the
        // sum counts the visible ones: 0 would be a bare background, 2 an overlap.
        int skies = 0;
        for (const char* sky : {"day", "sunset", "night"})
            skies += Engine::get().scene().find(sky)->transform().localScale().x > 0;
        EXPECT_EQ(skies, 1);
    }
}

TEST_F(SceneryContentTest, EveryFigurePlaysShootOnRelease) {
    // The loop starts at 1 because choice 0 is the slingshot, which the test above covers.
    for (int compa = 1; compa <= 7; ++compa) {
        SCOPED_TRACE(compa);
        PlayerPrefs::setInt("compa", compa);
        play(1);
        GameObject* figure = Engine::get().scene().find(compa_controll::figureFor(compa));
        ASSERT_NE(figure, nullptr);
        auto* an = figure->getComponent<Animator>();
        EXPECT_EQ(an->currentClip(), "idle");
        // A release low on the screen launches nothing, but the figure still reacts.
        release({0, -4.5f});
        EXPECT_EQ(an->currentClip(), "shoot");
    }
}

TEST_F(SceneryContentTest, TitleScreenPicksACharacterThatTheNextLevelShows) {
    Engine::get().loadSceneNow("menu");
    step(2);
    Scene& s = Engine::get().scene();
    auto shown = [] {
        auto p = UI::shownPanels();
        return std::find(p.begin(), p.end(), "compa_select") != p.end();
    };
    EXPECT_FALSE(shown());
    ASSERT_TRUE(UIButton::clickPath("Characters"));
    step(2);
    ASSERT_TRUE(shown());
    // The panel is on top of everything on the title screen: a press on its buttons reaches them.
    for (const char* name : {"compa_select/Board/bt_3", "compa_select/Board/OK"}) {
        GameObject* b = s.findPath(std::string("Canvas/") + name);
        ASSERT_NE(b, nullptr) << name;
        // clickPath picks a button by its path, so a hit test at the button's centre is what shows
        // that nothing lies over it.
        Rect r = UIRect::of(*b).screenRect();
        EXPECT_EQ(UI::buttonAt(r.center()), b->getComponent<UIButton>()) << name;
    }
    ASSERT_TRUE(UIButton::clickPath("compa_select/Board/bt_3"));
    // Checked with no step and before OK is pressed: the choice is saved, and the title screen's
    // picture changed, by the press on bt_3 itself.
    EXPECT_EQ(PlayerPrefs::getInt("compa", 0), 3);
    EXPECT_EQ(s.findPath("Canvas/Characters/Figure")->getComponent<UIImage>()->sprite,
              SceneryContent::pictureOf("panda"));
    ASSERT_TRUE(UIButton::clickPath("compa_select/Board/OK"));
    step(2);
    EXPECT_FALSE(shown());
    openLevel(3);
    step(3);
    EXPECT_EQ(SceneryContent::describe(Engine::get().scene())["character"], "panda");
}

TEST(WeatherTableTest, EveryLevelHasWeatherAndSnowFallsOverTheSnowyGround) {
    // Two rounds of 200 levels, so the lookup must wrap: level 250 has to fall in the row that
    // holds 50.
    for (int level = 0; level < 400; ++level) {
        SCOPED_TRACE(level);
        int inRows = 0;
        for (const auto& r : WeatherTable::rows())
            inRows += level % 200 >= r.from && level % 200 <= r.to;
        // Both ends of a row are inclusive; 0 would mean a gap between rows and 2 an overlap, such
        // as 10 to 20 followed by 20 to 30.
        ASSERT_EQ(inRows, 1);
        EXPECT_EQ(WeatherTable::forLevel(level).snow.has_value(), ground_control::groundFor(level) == 4);
    }
}

}  // namespace
}  // namespace bs::test
