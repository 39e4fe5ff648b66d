#include "app/Game.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/Dump.h"
#include "app/SaveWatch.h"
#include "app/ScriptRunner.h"
#include "app/Validator.h"
#include "app/ValidatorCheck.h"
#include "app/WebEditor.h"
#include "content/LevelCheck.h"
#include "content/Art.h"
#include "content/Content.h"
#include "platform/app/Application.h"
#include "content/GameHooks.h"
#include "content/NoticePanel.h"
#include "platform/ads/DesktopAds.h"
#include "platform/ads/HeadlessAds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/app/Engine.h"
#include "platform/app/ExitGuard.h"
#include "platform/input/InputScript.h"
#include "platform/lifecycle/AppEvents.h"
#include "platform/input/InputScriptError.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/WavFileAudio.h"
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

// Why an output file (a dump, a screenshot) could not be written, checked before the first
// frame so that a long run does not end in a result that is lost; empty when it can.
std::string outputProblem(const std::string& what, const std::string& file) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "cannot write " + what + " " + file + " (no folder " + folder.string() + ")";
    if (::access(folder.c_str(), W_OK) != 0 || (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0))
        return "cannot write " + what + " " + file + " (" + std::strerror(errno) + ")";
    return {};
}

// Where drawn pictures are kept between runs: beside the store of a run given --data (tests
// and tools keep theirs out of the player's folders), nowhere for a headless run without it
// (its store is thrown away at exit), else the per-user cache folder.
std::string artCacheFolder(const CommandLine::Options& opt) {
    namespace fs = std::filesystem;
    if (!opt.data.empty()) return (fs::path(opt.data) / "cache").string();
    if (opt.headless) return {};
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return (fs::path(xdg) / "bloomshot").string();
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return (fs::path(home) / ".cache" / "bloomshot").string();
    return {};
}

// Removes the temporary store folder of a headless run without --data when the run ends.
struct TempFolder {
    std::string path;
    ~TempFolder() {
        if (path.empty()) return;
        PlayerPrefs::close();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

// Adverts: placeholders and a simulated network in a window, the recording back end headless.
// While a full-screen advert shows, the game stands still and is silent.
static void installAdverts(Engine& engine, bool windowed) {
    if (windowed)
        AdBackEnd::install(std::make_unique<DesktopAds>(DesktopAds::Look{"panel", "button", 70}));
    else
        AdBackEnd::install(std::make_unique<HeadlessAds>());
    engine.hold = [](double seconds) {
        AdBackEnd& ads = AdBackEnd::get();
        ads.tick(seconds);
        const bool covered = ads.covering();
        AudioSource::muteAll(covered);
        return covered;
    };
}

void Game::fail(const std::string& message, bool alreadyLogged) {
    if (failureText().empty()) failureText() = message;
    if (!alreadyLogged) Log::error(message);
}
const std::string& Game::failure() { return failureText(); }

int Game::run(int argc, char** argv) {
    if (Validator::wanted(argc, argv)) return Validator::run(argc, argv);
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

    // Every file the run will write is checked before the first frame.
    std::vector<std::pair<std::string, std::string>> outputs;
    if (!opt.dump.empty()) outputs.emplace_back("dump file", opt.dump);
    if (!opt.screenshot.empty()) outputs.emplace_back("screenshot", opt.screenshot);
    if (!opt.audioOut.empty()) outputs.emplace_back("audio file", opt.audioOut);
    if (script)
        for (const ScriptCommand& c : script->commands())
            if (c.kind == ScriptCommand::Kind::Dump) outputs.emplace_back("dump file", c.text);
    for (const auto& [what, file] : outputs)
        if (std::string why = outputProblem(what, file); !why.empty()) {
            Log::error(why);
            return 1;
        }

    Random::seed(opt.seed);
    if (!opt.levels.empty()) TextResources::setLevelFolder(opt.levels);
    TempFolder tempStore;
    if (!opt.data.empty()) {
        PlayerPrefs::open(opt.data);
    } else if (opt.headless) {
        tempStore.path = tempDataFolder();
        PlayerPrefs::open(tempStore.path);
    } else {
        PlayerPrefs::openDefault();
    }
    // A store that cannot be written is said once, here. A headless run exists to produce
    // results, so it fails; a player plays on, warned that nothing will be kept.
    const std::string storeProblem = PlayerPrefs::problem();
    if (!storeProblem.empty() && opt.headless) {
        Game::fail("settings store: " + storeProblem);
        if (!opt.dump.empty()) Dump::write(opt.dump, failure());
        return 1;
    }
    if (!storeProblem.empty()) Log::warning("settings store: " + storeProblem + "; the game plays on without saving");

    std::unique_ptr<Window> window;
    if (!opt.headless) {
        window = Window::open(opt.width, opt.height, "Bloomshot");
        if (!window) {
            std::fprintf(stderr, "bloomshot: no display for a window; use --headless\n");
            return 1;
        }
        if (opt.audioOut.empty()) AudioDevice::install(SdlAudio::open());
        Application::setLinkOpener([w = window.get()](const std::string& url) { return w->openURL(url); });
    } else {
        Screen::setSize(opt.width, opt.height);
    }

    // The game's mix goes to a file instead of the sound card, in a window or headless.
    WavFileAudio* audioFile = nullptr;
    if (!opt.audioOut.empty()) {
        std::string why;
        auto device = WavFileAudio::open(opt.audioOut, why);
        if (!device) {
            Log::error(why);
            return 1;
        }
        audioFile = device.get();
        AudioDevice::install(std::move(device));
    }

    Engine& engine = Engine::get();
    engine.setRenderer(window ? window->createRenderer() : SdlRenderer::headless());
    installAdverts(engine, static_cast<bool>(window));
    Art::useCache(artCacheFolder(opt));
    Content::registerAll({.dev = opt.dev, .adsSettings = opt.adsSettings, .editLevel = opt.edit});
    // The editor's check: the validation tool in the background; a headless run waits a little
    // for its games each frame, or its frames would race far ahead of them.
    LevelCheck::setMaker([headless = opt.headless] { return std::make_unique<ValidatorCheck>(headless ? 5 : 0); });
#ifdef __EMSCRIPTEN__
    // In the browser the editor keeps its levels in the store and checks in the page's workers.
    if (!opt.headless) WebEditor::install(opt.data);
#endif

    std::string first = "menu";
    if (!opt.scene.empty()) {
        if (!Engine::hasScene(opt.scene)) {
            std::string names;
            for (auto& n : Engine::sceneNames()) names += (names.empty() ? "" : ", ") + n;
            std::fprintf(stderr, "bloomshot: no scene named '%s' (scenes: %s)\n", opt.scene.c_str(), names.c_str());
            return 2;
        }
        first = opt.scene;
    } else if (opt.edit > 0) {
        first = "editor";
    } else if (opt.level > 0) {
        PlayerPrefs::setInt("OpenLevel", opt.level);
        first = "game";
    }
    engine.loadSceneNow(first);
    if (!storeProblem.empty())
        NoticePanel::show(engine.scene(), "Progress will not be saved",
                          "The game " + storeProblem + ". You can play on, but nothing you win now will be kept.");

    std::optional<ScriptRunner> runner;
    if (script) {
        runner.emplace(*script);
        runner->onDump = [](const std::string& f) {
            if (!Dump::write(f, Game::failure())) Game::fail("cannot write dump file " + f, true);
        };
    }

    SaveWatch saves(opt.headless);
    AutoPlayer player;
    player.useBoosts(opt.autoplayBoosts);
    if (opt.autoplayRandom) player.shootAtRandom(opt.seed);
    if (opt.autoplayNovice) player.playLikeNovice(opt.seed);
    int frames = 0;
    int framesAfterEnd = 0;
    bool scriptDone = false;
    // exit() from a library inside the loop (a lost display) saves and ends at once.
    std::optional<ExitGuard> exitGuard{std::in_place};
    while (!engine.quitRequested()) {
        if (opt.frames >= 0 && frames >= opt.frames) break;
        if (window && !window->pollEvents()) break;
        // A level that failed to build ends a headless run before the script goes on.
        if (auto& err = GameHooks::get().error; err && opt.headless && failure().empty())
            if (std::string e = err(); !e.empty()) Game::fail(e, true);  // the game logged it
        if (!failure().empty() && opt.headless) break;
        if (runner && !scriptDone) {
            if (!runner->tick()) {
                scriptDone = true;
                if (!runner->error().empty()) Game::fail(runner->error());
                if (opt.frames < 0 && !opt.autoplay) break;
            }
        }
        if (opt.unlimitedMoves) AutoPlayer::keepMovesUp();
        if (opt.autoplay) player.tick();
        if (auto& err = GameHooks::get().error; err && opt.headless && failure().empty())
            if (std::string e = err(); !e.empty()) Game::fail(e, true);  // the game logged it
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
        AudioDevice::current().advanceTo(Time::timeD());
        ++frames;
        if (std::string e = saves.check(engine.scene()); !e.empty()) Game::fail(e);
    }
    exitGuard.reset();

    if (!opt.screenshot.empty()) {
        if (!engine.renderer().saveScreenshot(engine.scene(), opt.screenshot))
            Game::fail("cannot write screenshot " + opt.screenshot);
    }
    if (!opt.dump.empty() && !Dump::write(opt.dump, failure())) Game::fail("cannot write dump file " + opt.dump, true);
    // The application ends: the profile stores what it holds while its scene still exists.
    AppEvents::post(AppEvents::Kind::Quit);
    PlayerPrefs::save();
    // A headless run whose last save failed has lost what it played.
    if (std::string e = saves.check(engine.scene()); !e.empty()) Game::fail(e);
    // Tear the scene down while the audio device and the window still exist.
    Engine::reset();
    AdBackEnd::install(nullptr);
    if (audioFile && !audioFile->error().empty()) Game::fail(audioFile->error(), true);
    AudioDevice::install(nullptr);
    Application::setLinkOpener(nullptr);
    window.reset();
    // Every failure has been printed once, as it happened.
    return failure().empty() ? 0 : 1;
}

}  // namespace bs
