// The automatic player's planning of one shot (the fan of directions for both balls, each
// best few followed by the waiting ball's best), on shipped levels in play: one plan runs in
// the frame that shoots, so its time is a frame's extra cost under --autoplay.
#include <benchmark/benchmark.h>

#include "app/AutoPlayer.h"
#include "content/Content.h"
#include "field/ObjectNames.h"
#include "flow/GamePlay.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TextResources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/ui/UIButton.h"

namespace bs {

namespace {

/// Opens shipped level `level` and lets the automatic player take `shots` shots.
bool openAndPlay(int level, int shots) {
    Engine::reset();
    Log::setEcho(false);
    PlayerPrefs::close();
    TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
    Content::registerAll({});
    PlayerPrefs::setInt(StoreKeys::OpenLevel, level);
    Random::seed(1);
    Engine& e = Engine::get();
    e.loadSceneNow("game");
    e.runUntil([] { return GamePlay::GameStatus() == GameState::PreTutorial; }, 600);
    e.step(3);
    UIButton::clickPath(ObjectNames::PreTutorialPlay);
    AutoPlayer player;
    for (int f = 0; f < 20000 && player.shots() < shots; ++f) {
        player.tick();
        e.frame(1.0 / 60.0);
    }
    // Up to the next moment a shot can be planned.
    return e.runUntil([] { return GamePlay::GameStatus() == GameState::Playing && AutoPlayer::plan().valid; }, 900);
}

/// Arguments: the level, and the shots played before the plan is timed.
void BM_AutoPlayerPlan(benchmark::State& st) {
    if (!openAndPlay(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)))) {
        st.SkipWithError("the level did not reach a plannable shot");
        return;
    }
    for (auto _ : st)
        benchmark::DoNotOptimize(AutoPlayer::plan(BoostType::FiveBallsBoost, true));
    Engine::reset();
}
BENCHMARK(BM_AutoPlayerPlan)->Args({1, 0})->Args({9, 5})->Args({70, 5})->Args({85, 10})->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace bs
