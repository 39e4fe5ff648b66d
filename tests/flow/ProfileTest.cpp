// The player's profile: start-up, gems, lives, boosts, the choice of a level, and the store's
// keys written where and when the game needs them.
#include <gtest/gtest.h>

#include "ProfileWorld.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "flow/BoostShop.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/shop/Purchases.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "shot/ball.h"

namespace bs::test {
namespace {

using Profile = ProfileWorld;

TEST_F(Profile, FirstLaunchSetsUpTheStoreAndLaterLaunchesFillTheLives) {
    openMap();
    auto disk = onDisk();
    EXPECT_EQ(disk["Lauched"], 1);
    EXPECT_EQ(disk["Gems"], 5);
    EXPECT_EQ(disk["Lifes"], 99999);
    EXPECT_EQ(disk["Music"], 1);
    EXPECT_EQ(disk["Sound"], 1);
    EXPECT_TRUE(InitScript::FirstTime);
    EXPECT_EQ(InitScript::Gems, 5);
    // The scene had no settings object: one was made from its template.
    int settings = 0;
    for (auto& o : Engine::get().scene().objects())
        if (o->name() == "LevelEditorBase" && !o->markedForDestroy()) ++settings;
    EXPECT_EQ(settings, 1);

    // A later launch (a new run on the same store) keeps the gems, reads no lives back and
    // leaves the switches alone.
    Engine::reset();
    PlayerPrefs::setInt("Lifes", 3);
    PlayerPrefs::setInt("Gems", 42);
    PlayerPrefs::setInt("Music", 0);
    PlayerPrefs::save();
    InitScript::Lifes = 3;
    InitScript::FirstTime = false;
    openMap();
    EXPECT_FALSE(InitScript::FirstTime);
    EXPECT_EQ(InitScript::Lifes, 99999);
    EXPECT_EQ(InitScript::Gems, 42);
    EXPECT_EQ(PlayerPrefs::getInt("Music"), 0);
    ASSERT_TRUE(profile());
    EXPECT_EQ(profile()->GetLife(), 99999);
}

TEST_F(Profile, ADamagedStoreIsRepairedInMemoryWithOneLineEachAndLosesNothingElse) {
    PlayerPrefs::setInt("Lauched", 1);
    PlayerPrefs::setInt("Gems", -40);
    PlayerPrefs::setInt("Level.001.StarsCount", 7);
    PlayerPrefs::setInt("Level.002.StarsCount", -2);
    PlayerPrefs::setInt("ColorBallBoost", -3);
    PlayerPrefs::setInt("OpenLevel", 0);
    PlayerPrefs::setFloat("RestLifeTimer", -5);
    PlayerPrefs::setInt("compa", 4);
    PlayerPrefs::setString("Unrelated", "kept");
    PlayerPrefs::save();
    Log::clear();
    openMap();
    step(3);
    EXPECT_EQ(InitScript::Gems, 0);
    EXPECT_EQ(profile()->ColorBallBoost, 0);
    EXPECT_EQ(InitScript::RestLifeTimer, 0);
    EXPECT_EQ(map()->stars(1), 3);
    EXPECT_EQ(map()->stars(2), 0);
    EXPECT_FALSE(map()->isLocked(2)) << "three stars on level 1 open level 2";
    EXPECT_EQ(PlayerPrefs::getInt("OpenLevel"), 1);
    int repairs = 0;
    for (const std::string& l : Log::lines())
        if (l.find("repaired") != std::string::npos)
            ++repairs;
    EXPECT_EQ(repairs, 6) << "one line per damaged value";

    // Another scene reads the repaired values: no second line.
    openMap();
    int again = 0;
    for (const std::string& l : Log::lines())
        if (l.find("repaired") != std::string::npos)
            ++again;
    EXPECT_EQ(again, repairs);

    // The next flush writes the repaired values and keeps everything else.
    profile()->AddGems(1);
    auto disk = onDisk();
    EXPECT_EQ(disk["Gems"], 1);
    EXPECT_EQ(disk["Level.001.StarsCount"], 3);
    EXPECT_EQ(disk["ColorBallBoost"], 0);
    EXPECT_EQ(disk["compa"], 4);
    EXPECT_EQ(disk["Unrelated"], "kept");
}

TEST_F(Profile, AChosenLevelPastTheLastIsBroughtOntoTheMap) {
    PlayerPrefs::setInt("Lauched", 1);
    PlayerPrefs::setInt("OpenLevel", 250);
    openMap();
    EXPECT_EQ(map()->levels(), 6) << "levels 1 to 6 are present; 9 is past a gap";
    EXPECT_EQ(PlayerPrefs::getInt("OpenLevel"), 6);
}

TEST_F(Profile, GemsAndTheGemPackAreGrantedOnce) {
    openMap();
    InitScript& p = *profile();
    p.AddGems(20);
    p.SpendGems(7);
    EXPECT_EQ(InitScript::Gems, 18);
    EXPECT_EQ(onDisk()["Gems"], 18) << "every change is flushed";

    // A pack bought through the store's panel: granted once, whatever the store does next.
    p.BuyGemPack(100);
    step();
    EXPECT_EQ(InitScript::waitedPurchaseGems, 100);
    ASSERT_TRUE(UIButton::clickPath("Test purchase/Buy"));
    EXPECT_EQ(InitScript::Gems, 118);
    p.PurchaseSucceded();
    EXPECT_EQ(InitScript::Gems, 118);
    EXPECT_EQ(InitScript::waitedPurchaseGems, 0);

    // Cancelled, or left open when the scene changes: nothing is granted and nothing waits.
    p.BuyGemPack(50);
    step();
    ASSERT_TRUE(UIButton::clickPath("Test purchase/Cancel"));
    EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
    p.BuyGemPack(50);
    step();
    openMap();
    step();
    EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
    EXPECT_EQ(InitScript::Gems, 118);
    EXPECT_FALSE(UIButton::clickPath("Test purchase/Buy"));
}

TEST_F(Profile, LivesStayWithinTheCap) {
    openMap();
    InitScript& p = *profile();
    InitScript::Lifes = 99999 + 5;
    EXPECT_EQ(p.GetLife(), 99999);
    EXPECT_EQ(onDisk()["Lifes"], 99999);
    p.SpendLife(2);
    EXPECT_EQ(InitScript::Lifes, 99997);
    p.AddLife(10);
    EXPECT_EQ(InitScript::Lifes, 99999);
    InitScript::Lifes = 0;
    p.SpendLife(1);
    EXPECT_EQ(InitScript::Lifes, 0) << "no life to spend";
    p.RestoreLifes();
    EXPECT_EQ(onDisk()["Lifes"], 99999);
}

TEST_F(Profile, BuyingARainbowBoostWithTenGemsLoadsItIntoTheCatapult) {
    play(2);
    InitScript& p = *profile();
    InitScript::Gems = 10;
    GameObject* canvas = Engine::get().scene().find("Canvas");
    auto* shop = canvas->transform().find("BoostShop")->gameObject().getComponent<BoostShop>();
    shop->SetBoost(BoostType::ColorBallBoost);
    step();
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Pause);
    const int price = shop->priceOf(BoostType::ColorBallBoost);
    ASSERT_LE(price, 10);
    EXPECT_EQ(canvas->transform().find("BoostShop/PriceRow/Price")->gameObject().getComponent<UIText>()->text,
              std::to_string(price));
    ASSERT_TRUE(UIButton::clickPath("BoostShop/Buy"));
    EXPECT_EQ(InitScript::Gems, 10 - price);
    EXPECT_EQ(p.ColorBallBoost, 0);
    EXPECT_EQ(onDisk()["ColorBallBoost"], 0);
    GameObject* held = ms()->boxCatapult->getComponent<Grid>()->Busy();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->getComponent<SpriteRenderer>()->sprite, "ball_rainbow") << "the catapult ball carries the boost";
    EXPECT_TRUE(p.BoostActivated);
    EXPECT_FALSE(shown("BoostShop"));
    EXPECT_TRUE(runUntilState(GameState::Playing, 120)) << "play resumes after the panel closes";
}

TEST_F(Profile, BoostStocksNeverGoBelowZero) {
    play(2);
    InitScript& p = *profile();
    InitScript::Gems = 100;
    const float moves = LevelData::LimitAmount();
    // Five moves, bought and spent at once: its stock is written like the others'.
    p.BuyBoost(BoostType::FiveBallsBoost, 1, 5);
    p.SpendBoost(BoostType::FiveBallsBoost);
    EXPECT_EQ(LevelData::LimitAmount(), moves + 5);
    EXPECT_EQ(p.FiveBallsBoost, 0);
    p.SpendBoost(BoostType::FireBallBoost);
    EXPECT_EQ(p.FireBallBoost, 0);
    EXPECT_EQ(PlayerPrefs::getInt("FireBallBoost", 9), 0);

    // Too few gems: no boost, and the gem shop opens; a pack there asks the store.
    InitScript::Gems = 3;
    auto* shop =
        Engine::get().scene().find("Canvas")->transform().find("BoostShop")->gameObject().getComponent<BoostShop>();
    shop->SetBoost(BoostType::FireBallBoost);
    step();
    ASSERT_TRUE(UIButton::clickPath("BoostShop/Buy"));
    step();
    EXPECT_EQ(InitScript::Gems, 3);
    EXPECT_EQ(p.FireBallBoost, 0);
    ASSERT_TRUE(UIButton::clickPath("GemsShop/Image/Pack1"));
    step();
    EXPECT_TRUE(UIButton::clickPath("Test purchase/Cancel"));
}

TEST_F(Profile, ChoosingALevelOpensThePlayMenuOnceAndNotThroughTheInterface) {
    PlayerPrefs::setInt("Lauched", 1);
    PlayerPrefs::setInt("Level.003.StarsCount", 1);
    openMap();
    // The pointer rests over the map, not over the interface (at the very centre, where the
    // hidden loading cover, shrunk to nothing, once took presses).
    Input::movePointer({Screen::width() * 0.5f, Screen::height() * 0.5f});
    step(2);
    EXPECT_FALSE(shown("MenuPlay")) << "the map never opens the play menu by itself";
    ASSERT_TRUE(map()->pressNode(4));
    step();
    EXPECT_TRUE(shown("MenuPlay"));
    EXPECT_EQ(PlayerPrefs::getInt("OpenLevel"), 4);
    EXPECT_EQ(InitScript::openLevel, 4);
    EXPECT_EQ(profile()->currentTarget, Target::Cherry) << "level 4 is a round level";
    EXPECT_EQ(onDisk()["OpenLevel"], 4);

    // While the menu shows, another selection changes nothing.
    map()->pressNode(1);
    step();
    EXPECT_EQ(PlayerPrefs::getInt("OpenLevel"), 4);

    // Through an interface element (the pointer over the top bar): ignored too.
    ASSERT_TRUE(UIButton::clickPath("MenuPlay/Close"));
    step();
    EXPECT_FALSE(shown("MenuPlay"));
    GameObject* bar = Engine::get().scene().findPath("Canvas/TopBar");
    Input::movePointer(UIRect::of(*bar).screenRect().center());
    step();
    map()->pressNode(1);
    step();
    EXPECT_FALSE(shown("MenuPlay"));
    EXPECT_EQ(PlayerPrefs::getInt("OpenLevel"), 4);
}

TEST_F(Profile, TheStarProgressInterfaceAnswersFromItsTable) {
    EXPECT_EQ(InitScript::LoadLevelStarsCount(4), 2);
    EXPECT_EQ(InitScript::LoadLevelStarsCount(11), 0);
    Log::clear();
    InitScript::SaveLevelStarsCount(5, 2);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().find("Stars count 2 of level 5 saved."), std::string::npos);
}

// The exit date's lines never appeared with the lives at their cap (always, in this game):
// the start checks the date itself, says so once, and the store gets the repaired date.
TEST_F(Profile, ABadExitDateIsSaidAtTheLifeCapToo) {
    const struct {
        const char* stored;
        const char* says;
    } cases[] = {{"2031-01-01T00:00:00Z", "lies in the future, taken as now"},
                 {"garbage", "cannot be read, taken as now"},
                 {"2026-12-24T07:00:00Z", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::reset();  // a fresh run on the store the last one left
        PlayerPrefs::setInt("Lauched", 1);
        PlayerPrefs::setString("DateOfExit", c.stored);
        PlayerPrefs::save();
        Log::clear();
        openMap();
        step(3);
        EXPECT_EQ(PlayerPrefs::getString("DateOfExit"), c.says ? "2026-12-24T08:00:00Z" : c.stored);
        openMap();  // a second scene has nothing more to say
        EXPECT_EQ(InitScript::Lifes, InitScript::CapOfLife);
        int lines = 0;
        for (const std::string& l : Log::lines())
            lines += l.find("\"DateOfExit\"") != std::string::npos;
        EXPECT_EQ(lines, c.says ? 1 : 0);
        if (c.says) {
            EXPECT_TRUE(std::any_of(Log::lines().begin(), Log::lines().end(),
                                    [&](const std::string& l) { return l.find(c.says) != std::string::npos; }));
        }
    }
}

TEST_F(Profile, BackgroundAndShutdownWritesReachTheDisk) {
    PlayerPrefs::setInt("Lauched", 1);
    openMap();
    InitScript::Gems = 33;  // changed without a flush of its own
    InitScript::Lifes = 99990;
    InitScript::RestLifeTimer = 120;
    AppEvents::post(AppEvents::Kind::Pause);
    auto disk = onDisk();
    EXPECT_EQ(disk["Gems"], 33);
    EXPECT_EQ(disk["Lifes"], 99990);
    EXPECT_EQ(disk["RestLifeTimer"], 120.0);
    EXPECT_EQ(disk["DateOfExit"], "2026-12-24T08:00:00Z");
    AppEvents::post(AppEvents::Kind::Resume);

    // Closing the window in a level: the stars the win stored and the gems are on disk; the
    // time away counts from the last time the player left a screen outside a level.
    play(2);
    PlayerPrefs::setInt("Level.002.StarsCount", 2);  // as the win sequence stores it, unflushed
    InitScript::Gems = 34;
    InitScript::RestLifeTimer = 0;
    WallClock::advance(600);
    AppEvents::post(AppEvents::Kind::Quit);
    disk = onDisk();
    EXPECT_EQ(disk["Level.002.StarsCount"], 2);
    EXPECT_EQ(disk["Gems"], 34);
    EXPECT_EQ(disk["RestLifeTimer"], 0.0) << "written on exit even when 0";
    EXPECT_EQ(disk["DateOfExit"], "2026-12-24T08:00:00Z");
}

TEST_F(Profile, LeavingTheMapStoresTheExitTime) {
    PlayerPrefs::setInt("Lauched", 1);
    openMap();
    WallClock::advance(90);
    Engine::get().loadSceneNow("game");
    EXPECT_EQ(onDisk()["DateOfExit"], "2026-12-24T08:01:30Z");
}

}  // namespace
}  // namespace bs::test
