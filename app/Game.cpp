#include "app/Game.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "app/CommandLine.h"
#include "app/Dump.h"
#include "app/GameHooks.h"
#include "app/ScriptRunner.h"
#include "content/Content.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/app/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/audio/SdlAudio.h"
#include "platform/display/SdlRenderer.h"
#include "platform/core/Screen.h"
#include "platform/core/TextResources.h"
#include "platform/core/Time.h"
#include "platform/display/Window.h"

namespace bs {

namespace {
std::string& failureText() {
    static std::string s;
    return s;
}

constexpr int kAutoplayFrameCap = 60 * 60 * 20;

std::string tempDataFolder() {
    // A headless run without --data keeps its store to itself.
    std::mt19937_64 g{std::random_device{}()};
    auto dir = std::filesystem::temp_directory_path() / ("bloomshot-" + std::to_string(g() % 100000000));
    return dir.string();
}
}  // namespace

void Game::fail(const std::string& message) {
    if (failureText().empty()) failureText() = message;
    Log::error(message);
}
const std::string& Game::failure() { return failureText(); }

int Game::run(int argc, char** argv) {
    auto parsed = CommandLine::parse(argc, argv);
    if (!parsed.options) {
        std::fputs((parsed.message + "\n").c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const CommandLine::Options opt = *parsed.options;
    Log::setVerbose(opt.verbose);

    std::optional<InputScript> script;
    if (!opt.script.empty()) {
        try {
            script = InputScript::load(opt.script);
        } catch (const InputScriptError& e) {
            std::fprintf(stderr, "bloomshot: %s\n", e.what());
            return 2;
        }
    }

    Random::seed(opt.seed);
    if (!opt.levels.empty()) TextResources::setLevelFolder(opt.levels);
    if (!opt.data.empty())
        PlayerPrefs::open(opt.data);
    else if (opt.headless)
        PlayerPrefs::open(tempDataFolder());
    else
        PlayerPrefs::openDefault();

    std::unique_ptr<Window> window;
    if (!opt.headless) {
        window = Window::open(opt.width, opt.height, "Bloomshot");
        if (!window) {
            std::fprintf(stderr, "bloomshot: no display for a window; use --headless\n");
            return 1;
        }
        AudioDevice::install(SdlAudio::open());
        Application::setLinkOpener([w = window.get()](const std::string& url) { return w->openURL(url); });
    } else {
        Screen::setSize(opt.width, opt.height);
    }

    Engine& engine = Engine::get();
    engine.setRenderer(window ? window->createRenderer() : SdlRenderer::headless());
    Content::registerAll(opt);

    std::string first = "menu";
    if (!opt.scene.empty()) {
        if (!Engine::hasScene(opt.scene)) {
            std::string names;
            for (auto& n : Engine::sceneNames()) names += (names.empty() ? "" : ", ") + n;
            std::fprintf(stderr, "bloomshot: no scene named '%s' (scenes: %s)\n", opt.scene.c_str(), names.c_str());
            return 2;
        }
        first = opt.scene;
    } else if (opt.level > 0) {
        PlayerPrefs::setInt("OpenLevel", opt.level);
        first = "game";
    }
    if (opt.autoplay && !GameHooks::get().autoplayTick) Log::info("--autoplay does nothing yet: no automatic player");
    engine.loadSceneNow(first);

    std::optional<ScriptRunner> runner;
    if (script) {
        runner.emplace(*script);
        runner->onDump = [](const std::string& f) { Dump::write(f, Game::failure()); };
    }

    int frames = 0;
    int framesAfterEnd = 0;
    bool scriptDone = false;
    while (!engine.quitRequested()) {
        if (opt.frames >= 0 && frames >= opt.frames) break;
        if (window && !window->pollEvents()) break;
        if (runner && !scriptDone) {
            if (!runner->tick()) {
                scriptDone = true;
                if (!runner->error().empty()) Game::fail(runner->error());
                if (opt.frames < 0 && !opt.autoplay) break;
            }
        }
        if (opt.autoplay && GameHooks::get().autoplayTick) GameHooks::get().autoplayTick();
        if (auto& err = GameHooks::get().error; err && opt.headless && failure().empty())
            if (std::string e = err(); !e.empty()) Game::fail(e);
        if (!failure().empty() && opt.headless) break;
        if (opt.autoplay && GameHooks::get().levelOver && GameHooks::get().levelOver() && opt.frames < 0) {
            // Half a second more, so that the closing panel is fully shown in the last frame.
            if (++framesAfterEnd > 30) break;
        }
        if (opt.autoplay && opt.frames < 0 && opt.headless && frames >= kAutoplayFrameCap) {
            // A level that never ends under the automatic player is a fault worth reporting.
            Game::fail("automatic play did not finish the level within " + std::to_string(kAutoplayFrameCap / 60) +
                       " s of game time");
            break;
        }
        if (opt.headless && !runner && !opt.autoplay && opt.frames < 0 && !window) {
            // A bare headless run plays one second and ends.
            if (frames >= 60) break;
        }
        engine.frame(window ? window->frameSeconds() : 1.0 / 60.0);
        ++frames;
    }

    if (!opt.screenshot.empty()) {
        if (!engine.renderer().saveScreenshot(engine.scene(), opt.screenshot))
            Log::error("screenshot: could not write " + opt.screenshot);
    }
    if (!opt.dump.empty()) Dump::write(opt.dump, failure());
    PlayerPrefs::save();
    // Tear the scene down while the audio device and the window still exist.
    Engine::reset();
    AudioDevice::install(nullptr);
    Application::setLinkOpener(nullptr);
    window.reset();
    if (!failure().empty()) {
        std::fprintf(stderr, "bloomshot: %s\n", failure().c_str());
        return 1;
    }
    return 0;
}

}  // namespace bs
