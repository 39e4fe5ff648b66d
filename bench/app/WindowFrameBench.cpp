// What a frame costs the game in a window without a GPU: the title screen and level 1 under
// the automatic player, drawn in software into a 540 x 960 window of SDL's offscreen video
// driver (no X server), the frames unpaced. Each frame's thread CPU time is counted, game and
// drawing together; the counters say how much was redrawn.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "bench/app/GoalPanel.h"
#include "content/Content.h"
#include "flow/GamePlay.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/SdlRenderer.h"
#include "platform/display/Window.h"
#include "platform/input/Input.h"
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

/// Opens level 1 and closes its goal panel: the field waits for the first shot.
void playLevelOne() {
    PlayerPrefs::setInt("OpenLevel", 1);
    Engine::get().loadSceneNow("game");
    closeGoalPanel();
}

/// Runs a frame an iteration; `before` (if any) is given the frame's number ahead of it.
void windowFrames(benchmark::State& st, Window& window, const std::function<void(long)>& before) {
    Engine& e = Engine::get();
    auto* sdl = dynamic_cast<SdlRenderer*>(&e.renderer());
    std::vector<double> us;
    double pixels = 0, rects = 0, pushed = 0;
    long frame = 0;
    for (auto _ : st) {
        window.pollEvents();
        if (before)
            before(frame);
        ++frame;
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
    windowFrames(st, *window, {});
}
BENCHMARK(BM_WindowFrameTitle)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_WindowFramePlay(benchmark::State& st) {
    auto window = openWindow();
    if (!window) {
        st.SkipWithError("no offscreen window");
        return;
    }
    playLevelOne();
    AutoPlayer player;
    windowFrames(st, *window, [&player](long) { player.tick(); });
}
BENCHMARK(BM_WindowFramePlay)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMicrosecond);

// Level 1 played the way scripts/measure-window.sh plays it in a window: every 84 frames
// (1.4 s) the pointer goes down at a random point low on the screen, the aim dots follow it
// for 12 frames and it lets go a little to the side; between shots the field rests. Unlike
// the automatic player's run above, the level has no rain.
void BM_WindowFrameShots(benchmark::State& st) {
    auto window = openWindow();
    if (!window) {
        st.SkipWithError("no offscreen window");
        return;
    }
    Random::seed(1);  // a sky without rain, as four window runs in five have
    playLevelOne();
    unsigned seed = 7;
    float x = 0;
    windowFrames(st, *window, [&](long frame) {
        const long phase = frame % 84;
        if (phase == 0) {
            seed = seed * 1103515245u + 12345u;
            x = 120.0f + static_cast<float>((seed >> 16) % 300);
            Input::movePointer({x, 420});
            Input::pushPointer(true, {x, 420});
        } else if (phase < 12) {
            const float f = static_cast<float>(phase) / 12;
            Input::movePointer({x + 10 * f, 420 - 20 * f});
        } else if (phase == 12) {
            Input::movePointer({x + 10, 400});
            Input::pushPointer(false, {x + 10, 400});
        }
    });
}
BENCHMARK(BM_WindowFrameShots)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace bs
