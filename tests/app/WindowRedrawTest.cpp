// The window drawn in software redraws only what changed from frame to frame; what it shows
// must be what drawing the whole frame shows. Real screens run in a window of SDL's offscreen
// driver, and after every frame the window's pixels are compared with a redraw of all of it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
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

std::vector<uint8_t> windowPixels() {
    // The one window the test has open.
    SDL_Window* w = nullptr;
    for (Uint32 id = 1; !w && id < 4096; ++id) w = SDL_GetWindowFromID(id);
    SDL_Surface* s = w ? SDL_GetWindowSurface(w) : nullptr;
    if (!s) return {};
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    std::vector<uint8_t> out;
    for (int y = 0; y < s->h; ++y) out.insert(out.end(), p + y * s->pitch, p + y * s->pitch + s->w * 4);
    return out;
}

// Draws each frame as the window does, then the same frame whole, and counts the pixels in
// which the two differ.
class CheckedRenderer : public Renderer {
public:
    explicit CheckedRenderer(std::unique_ptr<Renderer> inner) : m_inner(std::move(inner)) {}
    void render(Scene& scene) override {
        auto& sdl = static_cast<SdlRenderer&>(*m_inner);
        sdl.render(scene);
        const SdlRenderer::Redrawn redrawn = sdl.lastRedrawn();
        partial += redrawn.rects > 0 && !redrawn.whole;
        const std::vector<uint8_t> drawn = windowPixels();
        sdl.redrawAll();
        sdl.render(scene);
        const std::vector<uint8_t> whole = windowPixels();
        size_t n = 0;
        for (size_t i = 0; i + 3 < drawn.size() && i + 3 < whole.size(); i += 4)
            n += std::memcmp(&drawn[i], &whole[i], 3) != 0;
        differ = std::max(differ, n);
        ++frames;
    }
    bool saveScreenshot(Scene& scene, const std::string& path) override { return m_inner->saveScreenshot(scene, path); }
    SdlRenderer& inner() { return static_cast<SdlRenderer&>(*m_inner); }
    size_t differ = 0;  // the most pixels that differed in a frame
    int frames = 0, partial = 0;

private:
    std::unique_ptr<Renderer> m_inner;
};

class WindowRedrawTest : public ::testing::Test {
protected:
    void SetUp() override { open(540, 960); }
    // A window of that size; one wider than the game's shape shows it between bars.
    void open(int width, int height) {
        window.reset();
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::reset();
        Log::setEcho(false);
        PlayerPrefs::close();
        Content::registerAll({});
        Random::seed(3);
        window = Window::open(width, height, "Bloomshot");
        if (!window || std::string(SDL_GetCurrentVideoDriver()) != "offscreen") GTEST_SKIP() << "no offscreen window";
        auto r = window->createRenderer();
        ASSERT_NE(dynamic_cast<SdlRenderer*>(r.get()), nullptr);
        static_cast<SdlRenderer&>(*r).setPaced(false);
        auto checked = std::make_unique<CheckedRenderer>(std::move(r));
        checker = checked.get();
        Engine::get().setRenderer(std::move(checked));
    }
    void TearDown() override {
        Engine::reset();
        window.reset();
    }
    // `shades`: pixels that may differ by a shade in a frame (see the play test).
    void expectFramesMatchWholeRedraws(int frames, AutoPlayer* player, size_t shades = 0) {
        Engine& e = Engine::get();
        // The pictures first drawn before their kept copies existed are drawn again.
        e.frame(1.0 / 60.0);
        checker->inner().redrawAll();
        e.frame(1.0 / 60.0);
        checker->differ = 0;
        checker->partial = 0;
        for (int f = 0; f < frames; ++f) {
            if (player) player->tick();
            e.frame(1.0 / 60.0);
        }
        EXPECT_LE(checker->differ, shades);
        EXPECT_GT(checker->partial, frames / 4) << "the frames should mostly redraw only parts of the window";
    }
    std::unique_ptr<Window> window;
    CheckedRenderer* checker = nullptr;
};

TEST_F(WindowRedrawTest, TitleScreenShowsWhatAWholeRedrawShows) {
    Engine::get().loadSceneNow("menu");
    Engine::get().step(120);
    expectFramesMatchWholeRedraws(240, nullptr);
}

TEST_F(WindowRedrawTest, TitleScreenBetweenBarsShowsWhatAWholeRedrawShows) {
    open(1000, 800);
    Engine::get().loadSceneNow("menu");
    Engine::get().step(120);
    expectFramesMatchWholeRedraws(120, nullptr);
}

TEST_F(WindowRedrawTest, PlayShowsWhatAWholeRedrawShows) {
    Engine& e = Engine::get();
    PlayerPrefs::setInt("OpenLevel", 1);
    e.loadSceneNow("game");
    e.runUntil([] { return GamePlay::GameStatus() == GameState::PreTutorial; }, 600);
    e.step(3);
    UIButton::clickPath("PreTutorial/Play");
    e.runUntil([] { return GamePlay::GameStatus() == GameState::Playing; }, 120);
    AutoPlayer player;
    // Textured particles cut by another rectangle, and a text in the first frame of a new
    // colour (tinted by the renderer, then with the colour in its pixels), come out a shade
    // apart in a few pixels; a missed redraw leaves whole balls behind.
    expectFramesMatchWholeRedraws(300, &player, 2000);
}

}  // namespace
}  // namespace bs
