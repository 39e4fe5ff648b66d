// What a frame costs the game in a window without a GPU: the title screen and level 1 under
// the automatic player, drawn in software into a 540 x 960 window of SDL's offscreen video
// driver (no X server), the frames unpaced. Each frame's thread CPU time is counted, game and
// drawing together; the counters say how much was redrawn.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "content/Content.h"
#include "flow/GamePlay.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/SdlRenderer.h"
#include "platform/display/Window.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIButton.h"

namespace bs {

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// A window of the offscreen driver with the game's renderer in it, or nullptr.
std::unique_ptr<Window> openWindow() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::reset();
    Log::setEcho(false);
    PlayerPrefs::close();
    Content::registerAll({});
    Random::seed(3);
    auto window = Window::open(540, 960, "Bloomshot");
    if (!window)
        return nullptr;
    auto renderer = window->createRenderer();
    if (auto* sdl = dynamic_cast<SdlRenderer*>(renderer.get()))
        sdl->setPaced(false);
    Engine::get().setRenderer(std::move(renderer));
    return window;
}

void windowFrames(benchmark::State& st, Window& window, AutoPlayer* player) {
    Engine& e = Engine::get();
    auto* sdl = dynamic_cast<SdlRenderer*>(&e.renderer());
    std::vector<double> us;
    double pixels = 0, rects = 0, pushed = 0;
    for (auto _ : st) {
        window.pollEvents();
        if (player)
            player->tick();
        const double t0 = threadSeconds();
        e.frame(1.0 / 60.0);
        const double d = threadSeconds() - t0;
        us.push_back(d * 1e6);
        st.SetIterationTime(d);
        if (sdl) {
            const SdlRenderer::Redrawn r = sdl->lastRedrawn();
            pixels += static_cast<double>(r.pixels);
            rects += r.rects;
            pushed += r.rects > 0 ? 1 : 0;
        }
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        const double n = static_cast<double>(us.size());
        st.counters["median_us"] = us[us.size() / 2];
        st.counters["px_per_frame"] = pixels / n;
        st.counters["rects_per_frame"] = rects / n;
        st.counters["pushed_share"] = pushed / n;
    }
    Engine::reset();
}

void BM_WindowFrameTitle(benchmark::State& st) {
    auto window = openWindow();
    if (!window) {
        st.SkipWithError("no offscreen window");
        return;
    }
    Engine& e = Engine::get();
    e.loadSceneNow("menu");
    e.step(180);  // past the intro
    windowFrames(st, *window, nullptr);
}
BENCHMARK(BM_WindowFrameTitle)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_WindowFramePlay(benchmark::State& st) {
    auto window = openWindow();
    if (!window) {
        st.SkipWithError("no offscreen window");
        return;
    }
    Engine& e = Engine::get();
    PlayerPrefs::setInt("OpenLevel", 1);
    e.loadSceneNow("game");
    e.runUntil([] { return GamePlay::GameStatus() == GameState::PreTutorial; }, 600);
    e.step(3);
    UIButton::clickPath("PreTutorial/Play");
    e.runUntil([] { return GamePlay::GameStatus() == GameState::Playing; }, 120);
    AutoPlayer player;
    windowFrames(st, *window, &player);
}
BENCHMARK(BM_WindowFramePlay)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace bs
