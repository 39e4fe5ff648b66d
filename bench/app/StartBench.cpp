// What it costs to start: the game's whole process from exec to the end of its first frame
// (headless, with and without drawing the first screen's pictures, with the art cache cold
// and warm), and building a level in a running game up to its first step.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TextResources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

extern char** environ;

namespace bs {

namespace {

namespace fs = std::filesystem;

// Runs the game with these arguments and waits for it; false if it could not run or failed.
bool runGame(std::vector<std::string> args) {
    args.insert(args.begin(), BLOOMSHOT_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

fs::path benchData() { return fs::temp_directory_path() / ("bloomshot-bench-start-" + std::to_string(::getpid())); }

/// Headless start to the end of the first frame: nothing is drawn, no sound is made.
void BM_StartHeadless(benchmark::State& st) {
    for (auto _ : st)
        if (!runGame({"--headless", "--frames", "1"}))
            st.SkipWithError("the game failed");
}
BENCHMARK(BM_StartHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same with the title screen drawn into a picture: its pictures are drawn from code
/// (arg 0, no cache) or read from a warm cache (arg 1).
void BM_StartHeadlessFirstScreen(benchmark::State& st) {
    const bool warm = st.range(0) == 1;
    const fs::path data = benchData();
    const std::string shot = (data / "shot.png").string();
    fs::create_directories(data);
    std::vector<std::string> args = {"--headless", "--frames", "1", "--screenshot", shot};
    if (warm) {
        args.insert(args.end(), {"--data", data.string()});
        runGame(args);  // fills the cache
    }
    for (auto _ : st)
        if (!runGame(args))
            st.SkipWithError("the game failed");
    fs::remove_all(data);
}
BENCHMARK(BM_StartHeadlessFirstScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Building a shipped level in a running game, up to the end of its first frame.
void BM_LevelBuild(benchmark::State& st) {
    Engine::reset();
    Log::setEcho(false);
    PlayerPrefs::close();
    TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
    Content::registerAll({});
    PlayerPrefs::setInt(StoreKeys::OpenLevel, static_cast<int>(st.range(0)));
    Engine& e = Engine::get();
    e.loadSceneNow("menu");
    for (auto _ : st) {
        Random::seed(3);
        e.loadSceneNow("game");
        e.frame(1.0 / 60.0);
    }
    Engine::reset();
}
BENCHMARK(BM_LevelBuild)->Arg(1)->Arg(7)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bs
