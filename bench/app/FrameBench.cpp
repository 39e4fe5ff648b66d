// The game's frame cost during play on a full 70-row field, headless, with the automatic
// player shooting: the sample holds removal steps, scrolls of the field and falling balls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/AutoPlayer.h"
#include "bench/app/GoalPanel.h"
#include "content/Content.h"
#include "field/ObjectNames.h"
#include "flow/GamePlay.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TextResources.h"
#include "platform/physics/PhysicsBaseline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/ui/UIButton.h"
#include "shot/mainscript.h"

namespace bs {

namespace {

std::string writeFullLevel(int level = 1) {
    auto dir = std::filesystem::temp_directory_path() / "bloomshot-bench-levels";
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / (std::to_string(level) + ".txt"));
    out << "MODE 0\nSIZE 11/70\nLIMIT 0/400\nCOLOR LIMIT 5\nSTARS 1000/2000/3000\n";
    std::mt19937 g(5);
    for (int r = 0; r < 70; ++r) {
        for (int c = 0; c < 11; ++c) {
            // Clumps of two of a colour, so that shots pop groups.
            int colour = 1 + static_cast<int>((g() >> 3) % 5);
            out << (c ? " " : "") << colour;
            if (c < 10 && (g() & 1))
                out << " " << colour, ++c;
        }
        out << "\n";
    }
    return dir.string();
}

/// Opens the full level (as level `level`) and closes the mode panel. With `rain` the first
/// seed from 3 on whose sky roll keeps the rain is used.
void openFullLevel(int level = 1, bool rain = false) {
    Engine::reset();
    Log::setEcho(false);
    PlayerPrefs::close();
    TextResources::setLevelFolder(writeFullLevel(level));
    Content::registerAll({});
    PlayerPrefs::setInt(StoreKeys::OpenLevel, level);
    Engine& e = Engine::get();
    for (uint64_t seed = 3;; ++seed) {
        Random::seed(seed);
        e.loadSceneNow("game");
        e.step(2);
        if (!rain || e.scene().find(ObjectNames::rainmod) || seed > 200)
            break;
    }
    closeGoalPanel();
}

void gameFrames(benchmark::State& st) {
    Engine& e = Engine::get();
    AutoPlayer player;
    std::vector<double> us;
    us.reserve(20000);
    for (auto _ : st) {
        player.tick();
        auto t0 = std::chrono::steady_clock::now();
        e.frame(1.0 / 60.0);
        auto t1 = std::chrono::steady_clock::now();
        double d = std::chrono::duration<double, std::micro>(t1 - t0).count();
        us.push_back(d);
        st.SetIterationTime(d / 1e6);
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        st.counters["median_us"] = us[us.size() / 2];
        st.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
        st.counters["shots"] = player.shots();
    }
    Engine::reset();
    TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
}

void BM_GameFrameFullField(benchmark::State& st) {
    openFullLevel();
    gameFrames(st);
}
BENCHMARK(BM_GameFrameFullField)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

/// The same play in the heaviest weather of the campaign: a storm of 600 drops a second that
/// splash on the ground (level 170).
void BM_GameFrameFullFieldStorm(benchmark::State& st) {
    openFullLevel(170, true);
    if (auto* o = Engine::get().scene().find(ObjectNames::rainmod))
        if (auto* ps = o->getComponent<ParticleSystem>())
            st.counters["drops"] = ps->particleCount();
    gameFrames(st);
}
BENCHMARK(BM_GameFrameFullFieldStorm)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

/// A frame while the player aims: the full field waits, nothing pops.
void BM_GameFrameIdle(benchmark::State& st) {
    openFullLevel();
    Engine& e = Engine::get();
    for (auto _ : st)
        e.frame(1.0 / 60.0);
    Engine::reset();
    TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
}
BENCHMARK(BM_GameFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace bs
