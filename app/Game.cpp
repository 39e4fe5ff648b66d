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
#include "app/LimitedBranch.h"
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
#include "shot/DrawLine.h"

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

namespace {

/// One run of the program, from the parsed command line to the exit status, in the steps it
/// takes. The members are in the order the run makes them, so they end in the reverse order.
class Run {
public:
    explicit Run(const CommandLine::Options& options) : opt(options) {}
    int run();

private:
    // Setting up: each step returns an exit status where the run cannot go on.
    std::optional<int> readReplay();
    std::optional<int> loadScript();
    std::optional<int> checkOutputs();
    std::optional<int> seedAndLevels();
    std::optional<int> openStore();
    std::optional<int> openWindow();
    std::optional<int> prepareReplay();
    std::optional<int> chooseLanguage();
    std::optional<int> openAudioFile();
    std::optional<int> setUpEngine();
    std::optional<int> chooseFirstScene();
    std::optional<int> startRecorder();
    std::optional<int> startFirstScene();
    // The frame loop.
    void loop();
    bool frame();
    bool levelFailedHeadless() const;
    bool tickScript();
    bool timeToEnd();
    double frameTime(size_t queuedBefore);
    void advance(double dt);
    // The end.
    void writeResults();
    int tearDown();

    const CommandLine::Options opt;
    // A replay takes its start, its input and its time steps from the record.
    std::optional<Replayer> replayer;
    std::optional<InputScript> script;
    TempFolder tempStore;
    std::string storeProblem;
    std::unique_ptr<Window> window;
    WavFileAudio* audioFile = nullptr;
    std::string first = "menu";
    std::optional<Attempts> attempts;
    std::optional<Recorder> recorder;
    bool unlimitedMoves = false;
    std::optional<LimitedBranch> withinMoves;
    std::optional<ScriptRunner> runner;
    std::optional<SaveWatch> saves;
    std::optional<AutoPlayer> player;
    int frames = 0;
    int framesAfterEnd = 0;
    // A replay in a window keeps to the record's pace: game time never runs ahead of the clock.
    double replayAhead = 0;
    bool scriptDone = false;
};

int Run::run() {
    // The steps before the first frame, in order; one that returns an exit status ends the run.
    using Step = std::optional<int> (Run::*)();
    for (Step step : {&Run::readReplay, &Run::loadScript, &Run::checkOutputs, &Run::seedAndLevels, &Run::openStore,
                      &Run::openWindow, &Run::prepareReplay, &Run::chooseLanguage, &Run::openAudioFile,
                      &Run::setUpEngine, &Run::chooseFirstScene, &Run::startRecorder, &Run::startFirstScene})
        if (std::optional<int> code = (this->*step)())
            return *code;
    loop();
    writeResults();
    return tearDown();
}

std::optional<int> Run::readReplay() {
    if (opt.replay.empty())
        return std::nullopt;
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
    return std::nullopt;
}

std::optional<int> Run::loadScript() {
    if (opt.script.empty())
        return std::nullopt;
    try {
        script = InputScript::load(opt.script);
    } catch (const InputScriptError& e) {
        std::fprintf(stderr, "bloomshot: %s\n", e.what());
        return 2;
    }
    return std::nullopt;
}

// Every file the run will write is checked before the first frame.
std::optional<int> Run::checkOutputs() {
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
    return std::nullopt;
}

std::optional<int> Run::seedAndLevels() {
    Random::seed(replayer ? replayer->record().seed : opt.seed);
    if (!opt.levels.empty()) TextResources::setLevelFolder(opt.levels);
    if (replayer) {
        if (std::string why = replayer->mismatch(); !why.empty())
            Log::warning("replay of " + opt.replay + " may differ: " + why);
    }
    return std::nullopt;
}

std::optional<int> Run::openStore() {
    if (!opt.data.empty()) {
        PlayerPrefs::open(opt.data);
    } else if (opt.headless || replayer) {
        tempStore.path = tempDataFolder();
        PlayerPrefs::open(tempStore.path);
        PlayerPrefs::setThrownAway(true);
    } else {
        PlayerPrefs::openDefault();
    }
    // A store that cannot be written is said once, here. A headless run exists to produce
    // results, so it fails; a player plays on, warned that nothing will be kept.
    storeProblem = PlayerPrefs::problem();
    if (!storeProblem.empty() && opt.headless) {
        Game::fail("settings store: " + storeProblem);
        if (!opt.dump.empty())
            Dump::write(opt.dump, Game::failure());
        return 1;
    }
    if (!storeProblem.empty()) Log::warning("settings store: " + storeProblem + "; the game plays on without saving");
    return std::nullopt;
}

std::optional<int> Run::openWindow() {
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
    DrawLine::unwatched = opt.unwatched;
    return std::nullopt;
}

// A replay writes nothing of the player's: its store is the record's, in memory.
std::optional<int> Run::prepareReplay() {
    if (!replayer)
        return std::nullopt;
    std::string why;
    if (!replayer->prepare(opt.headless, why)) {
        std::fprintf(stderr, "bloomshot: cannot replay %s: its settings store is damaged (%s)\n", opt.replay.c_str(),
                     why.c_str());
        return 2;
    }
    PlayerPrefs::holdWrites(true);
    return std::nullopt;
}

// The language: --lang for this run, else the player's choice, else the system's. A headless
// run does not ask the system, so that its results are the same on any machine.
std::optional<int> Run::chooseLanguage() {
    Language::setFolder(BLOOMSHOT_LOCALE_DIR);
    Language::set(LanguageChoice::atStart(opt.lang, window ? SystemLocale::preferred() : std::vector<std::string>{}));
    return std::nullopt;
}

// The game's mix goes to a file instead of the sound card, in a window or headless.
std::optional<int> Run::openAudioFile() {
    if (opt.audioOut.empty())
        return std::nullopt;
    std::string why;
    auto device = WavFileAudio::open(opt.audioOut, why);
    if (!device) {
        Log::error(why);
        return 1;
    }
    audioFile = device.get();
    AudioDevice::install(std::move(device));
    return std::nullopt;
}

std::optional<int> Run::setUpEngine() {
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
    return std::nullopt;
}

std::optional<int> Run::chooseFirstScene() {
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
    attempts.emplace(window && !replayer && opt.record.empty() && !PlayerPrefs::filePath().empty());
    if (attempts->pendingLevel() > 0 && opt.scene.empty() && opt.level == 0)
        first = "map";
    return std::nullopt;
}

std::optional<int> Run::startRecorder() {
    if (opt.record.empty())
        return std::nullopt;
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
    return std::nullopt;
}

std::optional<int> Run::startFirstScene() {
    unlimitedMoves = replayer ? replayer->record().unlimitedMoves : opt.unlimitedMoves;
    withinMoves.emplace(replayer ? std::string() : opt.alsoWithinMoves);
    Engine& engine = Engine::get();
    engine.loadSceneNow(first);
    if (!storeProblem.empty())
        // The reason, with its file names, is in the log; the player is told what it means.
        NoticePanel::show(engine.scene(), tr("Progress will not be saved"),
                          tr("The game cannot keep your progress on this device. You can play on, but nothing you "
                             "win now will be kept."));

    if (script) {
        runner.emplace(*script);
        runner->onDump = [](const std::string& f) {
            if (!Dump::write(f, Game::failure())) Game::fail("cannot write dump file " + f, true);
        };
    }

    saves.emplace(opt.headless);
    player.emplace();
    player->useBoosts(opt.autoplayBoosts);
    if (opt.autoplayRandom)
        player->shootAtRandom(opt.seed);
    if (opt.autoplayNovice)
        player->playLikeNovice(opt.seed);
    return std::nullopt;
}

void Run::loop() {
    // exit() from a library inside the loop (a lost display) saves and ends at once.
    std::optional<ExitGuard> exitGuard{std::in_place};
    while (!Engine::get().quitRequested())
        if (!frame())
            break;
    exitGuard.reset();
}

// One turn of the loop: false ends the run.
bool Run::frame() {
    if (opt.frames >= 0 && frames >= opt.frames)
        return false;
    const size_t queuedBefore = Input::queued();
    if (window && !window->pollEvents())
        return false;
    if (replayer) {
        if (replayer->done())
            return false;
        Input::dropQueuedAfter(queuedBefore);  // the record's input only
    }
    if (levelFailedHeadless())
        return false;
    if (!tickScript())
        return false;
    if (unlimitedMoves && withinMoves && withinMoves->split(tempStore.path))
        unlimitedMoves = false;
    if (unlimitedMoves)
        AutoPlayer::keepMovesUp();
    if (opt.autoplay && !replayer && !attempts->watching())
        player->tick();
    if (levelFailedHeadless())
        return false;
    if (timeToEnd())
        return false;
    advance(frameTime(queuedBefore));
    return true;
}

// A level that failed to build ends a headless run before the script goes on.
bool Run::levelFailedHeadless() const {
    if (auto& err = GameHooks::get().error; err && opt.headless && Game::failure().empty())
        if (std::string e = err(); !e.empty())
            Game::fail(e, true);  // the game logged it
    return !Game::failure().empty() && opt.headless;
}

bool Run::tickScript() {
    if (runner && !scriptDone && !replayer) {
        if (!runner->tick()) {
            scriptDone = true;
            if (!runner->error().empty())
                Game::fail(runner->error());
            if (opt.frames < 0 && !opt.autoplay)
                return false;
        }
    }
    return true;
}

bool Run::timeToEnd() {
    if (opt.autoplay && GameHooks::get().levelOver && GameHooks::get().levelOver() && opt.frames < 0) {
        // Half a second more, so that the closing panel is fully shown in the last frame.
        if (++framesAfterEnd > 30)
            return true;
    }
    if (opt.autoplay && opt.frames < 0 && opt.headless && frames >= kAutoplayFrameCap) {
        // A level that never ends under the automatic player is a fault worth reporting.
        Game::fail("automatic play did not finish the level within " + std::to_string(kAutoplayFrameCap / 60) +
                   " s of game time");
        return true;
    }
    // A bare headless run plays one second and ends.
    return opt.headless && !runner && !opt.autoplay && !replayer && opt.frames < 0 && !window && frames >= 60;
}

// The frame's time step; a replay or a watched attempt feeds its recorded input and step.
double Run::frameTime(size_t queuedBefore) {
    double dt = window ? Record::recordable(window->frameSeconds()) : 1.0 / 60.0;
    attempts->beforeFrame();
    double recorded = 0;
    bool fed = false;
    if (replayer) {
        recorded = replayer->feed();
        fed = true;
    } else if (attempts->watching()) {
        Input::dropQueuedAfter(queuedBefore);
        fed = attempts->feedWatch(recorded);
    }
    if (fed) {
        if (window) {
            replayAhead -= dt;
            if (replayAhead > 0.002)
                std::this_thread::sleep_for(std::chrono::duration<double>(replayAhead));
        }
        dt = recorded;
        replayAhead += dt;
    }
    return dt;
}

void Run::advance(double dt) {
    if (recorder)
        recorder->closeFrame(dt);
    attempts->closeFrame(dt);
    Engine::get().frame(dt);
    AudioDevice::current().advanceTo(Time::timeD());
    ++frames;
    if (std::string e = saves->check(Engine::get().scene()); !e.empty())
        Game::fail(e);
}

void Run::writeResults() {
    Engine& engine = Engine::get();
    if (!opt.screenshot.empty()) {
        if (!engine.renderer().saveScreenshot(engine.scene(), opt.screenshot))
            Game::fail("cannot write screenshot " + opt.screenshot);
    }
    const std::string& dump = withinMoves ? withinMoves->dumpFile(opt.dump) : opt.dump;
    if (!dump.empty() && !Dump::write(dump, Game::failure()))
        Game::fail("cannot write dump file " + dump, true);
    if (recorder && !writeRecord(opt.record, recorder->record())) Game::fail("cannot write record file " + opt.record);
    // After the last picture and the dump: an attempt still running is saved to resume.
    attempts->finish();
    // The application ends: the profile stores what it holds while its scene still exists.
    AppEvents::post(AppEvents::Kind::Quit);
    PlayerPrefs::save();
    // A headless run whose last save failed has lost what it played.
    if (std::string e = saves->check(engine.scene()); !e.empty())
        Game::fail(e);
}

int Run::tearDown() {
    // Tear the scene down while the audio device and the window still exist.
    Engine::reset();
    AdBackEnd::install(nullptr);
    if (audioFile && !audioFile->error().empty()) Game::fail(audioFile->error(), true);
    AudioDevice::install(nullptr);
    Application::setLinkOpener(nullptr);
    window.reset();
    // Every failure has been printed once, as it happened.
    const int code = Game::failure().empty() ? 0 : 1;
    return withinMoves ? withinMoves->finish(code) : code;
}

}  // namespace

int Game::run(int argc, char** argv) {
    if (Validator::wanted(argc, argv))
        return Validator::run(argc, argv);
    auto parsed = CommandLine::parse(argc, argv);
    if (!parsed.options) {
        std::fputs((parsed.message + "\n").c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    Log::setVerbose(parsed.options->verbose);
    return Run(*parsed.options).run();
}

}  // namespace bs
