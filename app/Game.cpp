#include "app/Game.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/Attempts.h"
#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/Dump.h"
#include "app/Record.h"
#include "app/Recorder.h"
#include "app/ReplayAds.h"
#include "app/Replayer.h"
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
#include "flow/LanguageChoice.h"
#include "platform/ads/DesktopAds.h"
#include "platform/ads/HeadlessAds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/app/Engine.h"
#include "platform/app/ExitGuard.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/lifecycle/AppEvents.h"
#include "platform/input/InputScriptError.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/core/Random.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/WavFileAudio.h"
#include "platform/display/SdlRenderer.h"
#include "platform/core/Screen.h"
#include "platform/core/TextResources.h"
#include "platform/core/Time.h"
#include "platform/display/SystemLocale.h"
#include "platform/display/Window.h"
#include "platform/text/Tr.h"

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

// The record beside its final name first, then renamed over it: a kill leaves no half file.
bool writeRecord(const std::string& file, Record rec) {
    nlohmann::json j;
    if (auto& fill = GameHooks::get().fillDump) fill(j);
    if (j.contains("score") && j["score"].is_number_integer()) rec.score = j["score"].get<int>();
    const std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        const std::string bytes = rec.encode();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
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
        if (Recorder* r = Recorder::current()) r->adsTicked();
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

    // A replay takes its start, its input and its time steps from the record.
    std::optional<Replayer> replayer;
    if (!opt.replay.empty()) {
        std::ifstream in(opt.replay, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string why;
        std::optional<Record> rec = Record::decode(bytes.str(), why);
        if (!in || !rec) {
            std::fprintf(stderr, "bloomshot: cannot replay %s: %s\n", opt.replay.c_str(), rec ? "unreadable" : why.c_str());
            return 2;
        }
        replayer.emplace(std::move(*rec));
    }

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
    if (!opt.record.empty()) outputs.emplace_back("record file", opt.record);
    if (script)
        for (const ScriptCommand& c : script->commands())
            if (c.kind == ScriptCommand::Kind::Dump) outputs.emplace_back("dump file", c.text);
    for (const auto& [what, file] : outputs)
        if (std::string why = outputProblem(what, file); !why.empty()) {
            Log::error(why);
            return 1;
        }

    Random::seed(replayer ? replayer->record().seed : opt.seed);
    if (!opt.levels.empty()) TextResources::setLevelFolder(opt.levels);
    if (replayer) {
        if (std::string why = replayer->mismatch(); !why.empty())
            Log::warning("replay of " + opt.replay + " may differ: " + why);
    }
    TempFolder tempStore;
    if (!opt.data.empty()) {
        PlayerPrefs::open(opt.data);
    } else if (opt.headless || replayer) {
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
        window = replayer ? Window::open(replayer->record().width, replayer->record().height, "Bloomshot")
                          : Window::open(opt.width, opt.height, "Bloomshot");
        if (!window) {
            std::fprintf(stderr, "bloomshot: no display for a window; use --headless\n");
            return 1;
        }
        if (opt.audioOut.empty()) AudioDevice::install(SdlAudio::open());
        Application::setLinkOpener([w = window.get()](const std::string& url) { return w->openURL(url); });
    } else {
        Screen::setSize(opt.width, opt.height);
    }
    // A replay writes nothing of the player's: its store is the record's, in memory.
    if (replayer) {
        std::string why;
        if (!replayer->prepare(opt.headless, why)) {
            std::fprintf(stderr, "bloomshot: cannot replay %s: its settings store is damaged (%s)\n", opt.replay.c_str(),
                         why.c_str());
            return 2;
        }
        PlayerPrefs::holdWrites(true);
    }
    // The language: --lang for this run, else the player's choice, else the system's. A
    // headless run does not ask the system, so that its results are the same on any machine.
    Language::setFolder(BLOOMSHOT_LOCALE_DIR);
    Language::set(LanguageChoice::atStart(opt.lang, window ? SystemLocale::preferred() : std::vector<std::string>{}));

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
    // A replay's adverts answer as in the run it records: the headless back end for a run
    // that had it, the record's answers for one that had a live back end.
    installAdverts(engine, window && !replayer);
    // A run that had live adverts is replayed with their recorded answers.
    if (replayer && replayer->record().liveAds) {
        auto ads = std::make_unique<ReplayAds>(replayer->record().adLoads, replayer->record().adCover);
        ads->begin();
        AdBackEnd::install(std::move(ads));
    }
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
        PlayerPrefs::setInt(StoreKeys::OpenLevel, opt.level);
        first = "game";
    }
    if (replayer) first = replayer->record().scene;
    // The player's own game keeps its attempts; a run that records or replays keeps its own.
    Attempts attempts(window && !replayer && opt.record.empty() && !PlayerPrefs::filePath().empty());
    if (attempts.pendingLevel() > 0 && opt.scene.empty() && opt.level == 0) first = "map";
    std::optional<Recorder> recorder;
    if (!opt.record.empty()) {
        Record head;
        head.version = Record::buildVersion();
        head.seed = opt.seed;
        head.scene = first;
        head.level = first == "game" ? PlayerPrefs::getInt(StoreKeys::OpenLevel, 0) : 0;
        head.levelHash = head.level > 0 ? Record::levelFileHash(head.level) : "";
        head.width = Screen::width();
        head.height = Screen::height();
        head.unlimitedMoves = opt.unlimitedMoves;
        head.liveAds = static_cast<bool>(window);
        head.adLoads = AdBackEnd::get().loadsStarted();
        head.adCover = static_cast<int>(AdBackEnd::get().bannerCover() * 100);
        head.store = PlayerPrefs::text();
        recorder.emplace(std::move(head));
    }
    const bool unlimitedMoves = replayer ? replayer->record().unlimitedMoves : opt.unlimitedMoves;
    engine.loadSceneNow(first);
    if (!storeProblem.empty())
        // The reason, with its file names, is in the log; the player is told what it means.
        NoticePanel::show(engine.scene(), tr("Progress will not be saved"),
                          tr("The game cannot keep your progress on this device. You can play on, but nothing you "
                             "win now will be kept."));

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
    // A replay in a window keeps to the record's pace: game time never runs ahead of the clock.
    double replayAhead = 0;
    bool scriptDone = false;
    // exit() from a library inside the loop (a lost display) saves and ends at once.
    std::optional<ExitGuard> exitGuard{std::in_place};
    while (!engine.quitRequested()) {
        if (opt.frames >= 0 && frames >= opt.frames) break;
        const size_t queuedBefore = Input::queued();
        if (window && !window->pollEvents()) break;
        if (replayer) {
            if (replayer->done()) break;
            Input::dropQueuedAfter(queuedBefore);  // the record's input only
        }
        // A level that failed to build ends a headless run before the script goes on.
        if (auto& err = GameHooks::get().error; err && opt.headless && failure().empty())
            if (std::string e = err(); !e.empty()) Game::fail(e, true);  // the game logged it
        if (!failure().empty() && opt.headless) break;
        if (runner && !scriptDone && !replayer) {
            if (!runner->tick()) {
                scriptDone = true;
                if (!runner->error().empty()) Game::fail(runner->error());
                if (opt.frames < 0 && !opt.autoplay) break;
            }
        }
        if (unlimitedMoves) AutoPlayer::keepMovesUp();
        if (opt.autoplay && !replayer && !attempts.watching()) player.tick();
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
        if (opt.headless && !runner && !opt.autoplay && !replayer && opt.frames < 0 && !window) {
            // A bare headless run plays one second and ends.
            if (frames >= 60) break;
        }
        double dt = window ? Record::recordable(window->frameSeconds()) : 1.0 / 60.0;
        attempts.beforeFrame();
        double recorded = 0;
        bool fed = false;
        if (replayer) {
            recorded = replayer->feed();
            fed = true;
        } else if (attempts.watching()) {
            Input::dropQueuedAfter(queuedBefore);
            fed = attempts.feedWatch(recorded);
        }
        if (fed) {
            if (window) {
                replayAhead -= dt;
                if (replayAhead > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(replayAhead));
            }
            dt = recorded;
            replayAhead += dt;
        }
        if (recorder) recorder->closeFrame(dt);
        attempts.closeFrame(dt);
        engine.frame(dt);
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
    if (recorder && !writeRecord(opt.record, recorder->record())) Game::fail("cannot write record file " + opt.record);
    // After the last picture and the dump: an attempt still running is saved to resume.
    attempts.finish();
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
