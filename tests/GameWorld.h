#pragma once
// The real game scene, headless, on the small fixture levels in tests/fixtures/levels.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameStatics.h"
#include "field/LevelData.h"
#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "platform/render/Camera.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MissingObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/TextResources.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "field/Grid.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs::test {

class GameWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::reset();
        GameStatics::resetForRun();  // the content's registration below installs its hooks again
        PlayerPrefs::close();
        Log::setEcho(false);
        Random::seed(7);
        TextResources::setLevelFolder(BLOOMSHOT_TEST_DIR "/fixtures/levels");
        Content::registerAll({});
        // The real scenes hold every object the game looks up as required.
        m_missing = MissingObject::setHandler([](const std::string& what) { ADD_FAILURE() << what; });
    }
    void TearDown() override {
        Engine::reset();
        GameStatics::resetForRun();  // a level that failed to build here fails nowhere else
        TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
        Log::setEcho(true);
        MissingObject::setHandler(std::move(m_missing));
    }
    void openLevel(int n) {
        PlayerPrefs::setInt("OpenLevel", n);
        Engine::get().loadSceneNow("game");
    }
    /// Open a level and close the mode panel, as a player would.
    void play(int n) {
        openLevel(n);
        ASSERT_TRUE(runUntilState(GameState::PreTutorial, 600)) << toString(GamePlay::GameStatus());
        step(5);
        ASSERT_TRUE(UIButton::clickPath("PreTutorial/Play"));
        ASSERT_TRUE(runUntilState(GameState::Playing, 120));
        ASSERT_TRUE(runUntil([] { return ms()->canLaunch(); }, 300));
    }
    static mainscript* ms() { return mainscript::Instance.get(); }
    static creatorBall* builder() { return creatorBall::Instance.get(); }
    void step(int frames = 1) { Engine::get().step(frames); }
    bool runUntil(const std::function<bool()>& pred, int maxFrames) { return Engine::get().runUntil(pred, maxFrames); }
    bool runUntilState(GameState s, int maxFrames) {
        return runUntil([s] { return GamePlay::GameStatus() == s; }, maxFrames);
    }
    /// Press and release the pointer at a world point.
    void release(Vector2 world) {
        Vector2 p = Camera::main()->worldToScreenPoint({world.x, world.y, 0});
        Input::movePointer(p);
        Input::pushPointer(true, p);
        step();
        Input::pushPointer(false, p);
        step();
    }
    /// The world position of cell (row, col).
    static Vector2 cell(int row, int col) { return builder()->GetSquare(row, col)->transform().position().xy(); }
    static GameObject* ballAt(int row, int col) {
        GameObject* c = builder()->GetSquare(row, col);
        return c ? c->getComponent<Grid>()->Busy() : nullptr;
    }
    static int fieldBalls() {
        int n = 0;
        for (Transform* t : ms()->Balls->transform().children())
            if (auto* b = t->gameObject().getComponent<ball>(); b && !b->Destroyed()) ++n;
        return n;
    }
    static int fallingBalls() {
        int n = 0;
        for (auto& o : Engine::get().scene().objects())
            if (auto* b = o->getComponent<ball>(); b && b->falling) ++n;
        return n;
    }

private:
    MissingObject::Handler m_missing;
};

}  // namespace bs::test
