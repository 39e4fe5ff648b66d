#include <gtest/gtest.h>

#include <algorithm>

#include "field/LevelData.h"
#include "flow/GamePlay.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/SmoothMove.h"
#include "shot/mainscript.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

/// A field controller to count the targets, the state holder, and "-Meshes" for the holders.
class SmoothMoveTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        PlayerPrefs::close();
        Random::seed(11);
        gp = spawn<GamePlay>("GamePlay");
        ms = spawn<mainscript>("Field");
        meshes = scene().create("-Meshes");
        meshes->transform().setLocalPosition({0, 1, 0});
        step();  // the field controller blocks the game while the level is set up
    }
    void TearDown() override {
        TestWorld::TearDown();
        PlayerPrefs::close();
    }
    /// A target under its own holder, as the template makes it.
    SmoothMove* target(Vector3 at) {
        GameObject* holder = scene().create("TargetStar");
        holder->transform().setPosition(at);
        GameObject* star = scene().create("TargetStar", holder);
        star->addComponent<SpriteRenderer>()->sprite = "target_star";
        auto* sm = star->addComponent<SmoothMove>();
        sm->targetPos = {2.9f, 6.5f, 0};
        return sm;
    }

    GamePlay* gp = nullptr;
    mainscript* ms = nullptr;
    GameObject* meshes = nullptr;
};

TEST_F(SmoothMoveTest, OutsidePlayItCountsAtOnceAndStays) {
    ASSERT_EQ(GamePlay::GameStatus(), GameState::BlockedGame);
    SmoothMove* sm = target({1, -2, 0});
    Ref<GameObject> star = sm->gameObject().ref();
    step();
    EXPECT_EQ(ms->TargetCounter1(), 1);
    EXPECT_TRUE(star->transform().parent()->isChildOf(&meshes->transform()));
    step(300);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->transform().position(), Vector3(1, -2, 0));
}

TEST_F(SmoothMoveTest, DuringPlayItFliesToTheCounterAndGoes) {
    gp->gameStatus = GameState::Playing;
    LevelData::setLimitAmount(10);
    SmoothMove* sm = target({1, -2, 0});
    Ref<GameObject> star = sm->gameObject().ref();
    step();
    EXPECT_EQ(ms->TargetCounter1(), 1);
    EXPECT_EQ(star->getComponent<SpriteRenderer>()->sortingLayer, SortingLayers::kUI);
    float lowest = 0;
    // 0.4 to 0.6 of the curves a second: gone between about 1.7 and 2.5 s.
    for (int f = 0; f < 90 && star; ++f) {
        step();
        if (star) lowest = std::min(lowest, star->transform().position().y);
    }
    ASSERT_TRUE(star);
    EXPECT_LT(lowest, -4.0f);  // the dip before the rise
    ASSERT_TRUE(runUntil([&] { return !star; }, 60));
    EXPECT_EQ(ms->TargetCounter1(), 1);
}

// The targets that rested in the top row stayed there over the won panel.
TEST_F(SmoothMoveTest, RestingTargetsFlyOffOnceTheLevelIsWonAndCountOnce) {
    struct Case {
        const char* what;
        bool madeBeforePlay;
    } cases[] = {{"made before play", true}, {"made during the win", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms->TargetCounter1(0);
        gp->gameStatus = c.madeBeforePlay ? GameState::BlockedGame : GameState::Win;
        Ref<GameObject> star = target({1, 5, 0})->gameObject().ref();
        step(30);
        gp->gameStatus = GameState::Win;
        ASSERT_TRUE(runUntil([&] { return !star; }, 60 * 3)) << "gone before the won panel shows";
        EXPECT_EQ(ms->TargetCounter1(), 1);
    }
}

}  // namespace
}  // namespace bs::test
