// The real program, headless, on the small fixture levels: what tools outside the code see.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

struct GameRun {
    int status;
    nlohmann::json dump;
};

GameRun runGame(const std::string& args, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("bloomshot-program-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string dump = (dir / "dump.json").string();
    std::string cmd = std::string(BLOOMSHOT_BINARY) +
                      " --headless --levels " BLOOMSHOT_TEST_DIR "/fixtures/levels --data " + (dir / "data").string() +
                      " --dump " + dump + " " + args + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    GameRun r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, {}};
    std::ifstream in(dump);
    if (in)
        r.dump = nlohmann::json::parse(in, nullptr, false);
    return r;
}

struct RawRun {
    int status;
    std::string err;  // everything printed on stderr
};

// The program with only the arguments given (no --data, no --dump), stderr kept; TMPDIR points
// at a private folder so that what a run leaves there can be seen.
RawRun runRaw(const std::string& args, const std::string& tmpdir) {
    namespace fs = std::filesystem;
    fs::create_directories(tmpdir);
    const std::string errFile = tmpdir + ".stderr";
    std::string cmd = "TMPDIR=" + tmpdir + " " + std::string(BLOOMSHOT_BINARY) +
                      " --headless --levels " BLOOMSHOT_TEST_DIR "/fixtures/levels " + args + " >/dev/null 2>" +
                      errFile;
    int rc = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ss.str()};
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string writeScript(const std::string& name, const std::string& text) {
    auto p = std::filesystem::temp_directory_path() / ("bloomshot-script-" + name + "-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(p) << text;
    return p.string();
}

TEST(Program, StartsALevelAndDumpsTheField) {
    GameRun r = runGame("--level 2 --frames 180", "start");
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.dump.is_object());
    EXPECT_EQ(r.dump["scene"], "game");
    EXPECT_EQ(r.dump["state"], "PreTutorial");
    EXPECT_EQ(r.dump["level"], 2);
    EXPECT_EQ(r.dump["balls"].size(), 30u);
    float lowest = 100;
    for (auto& b : r.dump["balls"]) {
        EXPECT_FALSE(b["row"].is_null());
        lowest = std::min(lowest, b["y"].get<float>());
    }
    EXPECT_NEAR(lowest, 1.2f, 0.05f) << "scrolled to its start height";
    EXPECT_EQ(r.dump["prefs"]["OpenLevel"], 2);
}

TEST(Program, ABrokenLevelFailsWithItsFileAndLine) {
    GameRun r = runGame("--level 9 --frames 30", "broken");
    EXPECT_EQ(r.status, 1);
    ASSERT_TRUE(r.dump.is_object());
    // The file really read is named, not the resource name.
    EXPECT_NE(r.dump["error"].get<std::string>().find("fixtures/levels/9.txt line 4"), std::string::npos)
        << r.dump["error"];
}

// Fixture 61: a round level whose last ball lies past the field's last cell row. It used to
// show the goal panel over the error panel, and a script that waited for the goal panel
// ended the run with status 0.
TEST(Program, ALevelThatFailsToBuildShowsItsErrorPanelOnly) {
    const std::string waits = writeScript("waits-for-goal", "until PreTutorial 10\n");
    for (const std::string& how : {std::string("--frames 30"), "--script " + waits}) {
        SCOPED_TRACE(how);
        GameRun r = runGame("--level 61 " + how, "unbuilt");
        EXPECT_EQ(r.status, 1);
        ASSERT_TRUE(r.dump.is_object());
        const auto& panels = r.dump["panels"];
        EXPECT_NE(std::find(panels.begin(), panels.end(), "LevelError"), panels.end()) << panels;
        EXPECT_EQ(std::find(panels.begin(), panels.end(), "PreTutorial"), panels.end()) << panels;
    }
}

// A shoot whose release waited for a frame with a physics step let the next shoot's press
// join it: two commands, one shot. Fixture 12 has ten moves; ten shoots spend all ten.
TEST(Program, EveryScriptedShootSpendsOneMove) {
    std::string text = "until PreTutorial 10\nclick PreTutorial/Play\nuntil Playing 5\n";
    for (const char* x : {"-3", "-2", "-1", "0", "1", "2", "3", "-2.5", "0.5", "2.5"})
        text += std::string("shoot ") + x + " 4\n";
    text += "wait 3\n";  // the last shot lands
    GameRun r = runGame("--level 12 --seed 3 --script " + writeScript("ten-shots", text), "ten-shots");
    EXPECT_EQ(r.status, 0) << r.dump["error"];
    ASSERT_TRUE(r.dump.is_object());
    EXPECT_EQ(r.dump["moves"], 0);
}

TEST(Program, AFailureIsPrintedOnceAndFailsTheRun) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path() / ("bloomshot-program-once-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    const std::string dumpingScript = writeScript("dump-missing", "dump /nonexistent-bloomshot/d.json\n");
    struct Case {
        const char* name;
        std::string args;
        std::string message;  // printed exactly once
    };
    const Case cases[] = {
        {"broken level", "--level 9 --frames 30", "fixtures/levels/9.txt line 4: 'x' is not a digit"},
        {"dump into a missing folder", "--level 1 --frames 5 --dump /nonexistent-bloomshot/d.json",
         "cannot write dump file /nonexistent-bloomshot/d.json"},
        {"script dump into a missing folder", "--level 1 --script " + dumpingScript,
         "cannot write dump file /nonexistent-bloomshot/d.json"},
        {"screenshot into a missing folder", "--level 1 --frames 5 --screenshot /nonexistent-bloomshot/s.png",
         "cannot write screenshot /nonexistent-bloomshot/s.png"},
        {"store folder that cannot be written", "--level 1 --frames 5 --data /proc/self",
         "settings store: cannot write in folder /proc/self"},
        {"store folder that cannot be created", "--level 1 --frames 5 --data /proc/self/bloomshot",
         "settings store: cannot use folder /proc/self/bloomshot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawRun r = runRaw(c.args, (tmp / "t").string());
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(count(r.err, c.message), 1u) << r.err;
    }
    // The store is checked before the first frame; the dump says why the run failed.
    const std::string dump = (tmp / "store.json").string();
    RawRun r = runRaw("--level 1 --frames 600 --data /proc/self --dump " + dump, (tmp / "t").string());
    EXPECT_EQ(r.status, 1);
    std::ifstream in(dump);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(j["frame"], 0);
    EXPECT_NE(j["error"].get<std::string>().find("settings store"), std::string::npos) << j["error"];
}

// Hostile files and values aborted the game (a script aim at the float limit, a script or
// advert settings linked to /dev/zero), hung it (a pipe), or played on wrongly (2^31 moves, a
// specials file that could not be read). Each ends the run with one line and a status.
TEST(Program, HostileInputsEndTheRunWithOneLine) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path() / ("bloomshot-program-hostile-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    const fs::path levels = tmp / "levels";
    fs::create_directories(levels);
    const std::string hanging = BLOOMSHOT_TEST_DIR "/fixtures/levels/2.txt";
    fs::copy_file(hanging, levels / "2.txt");
    ::mkfifo((levels / "3.txt").c_str(), 0600);
    fs::create_symlink("/dev/zero", levels / "4.txt");
    fs::copy_file(hanging, levels / "5.txt");
    ::mkfifo((levels / "5.specials").c_str(), 0600);
    {
        std::ifstream in(hanging);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const size_t at = text.find("LIMIT 0/");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, text.find('\n', at) - at, "LIMIT 0/2147483647");
        std::ofstream(levels / "6.txt") << text;
    }
    fs::copy_file(BLOOMSHOT_TEST_DIR "/fixtures/levels/22.txt", levels / "7.txt");  // an Animals level
    fs::create_directory(levels / "7.specials");
    const std::string aim = "until PreTutorial 10\nclick PreTutorial/Play\nuntil Playing 5\n";
    struct Case {
        const char* name;
        std::string args;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {"shoot at the float limit", "--level 2 --script " + writeScript("far", aim + "shoot 1e37 0\n"), 2,
         "line 4: '1e37' is outside -1000 to 1000"},
        {"press at the float limit", "--level 2 --script " + writeScript("farpress", "press 3e38 3e38\n"), 2,
         "line 1: '3e38' is outside -1000 to 1000"},
        {"script from /dev/zero", "--level 2 --script /dev/zero", 2, "--script file '/dev/zero' is not a regular file"},
        {"advert settings from /dev/zero", "--level 2 --frames 3 --ads-settings /dev/zero", 2,
         "--ads-settings file '/dev/zero' is not a regular file"},
        {"level file that is a pipe", "--level 3 --frames 30", 1, "3.txt is not a regular file"},
        {"level file linked to /dev/zero", "--level 4 --frames 30", 1, "4.txt is not a regular file"},
        {"specials file that is a pipe", "--level 5 --frames 30", 1, "specials file " + (levels / "5.specials").string()},
        {"2^31 moves", "--level 6 --frames 30", 1, "6.txt line 3: a limit of 2147483647 moves is more than 999"},
        {"Animals level whose specials are a folder", "--level 7 --frames 30", 1,
         "specials file " + (levels / "7.specials").string() + " is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string err = (tmp / "err.txt").string();
        const std::string cmd = std::string(BLOOMSHOT_BINARY) + " --headless --levels " + levels.string() + " --data " +
                                (tmp / "data").string() + " " + c.args + " >/dev/null 2>" + err;
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << "ended by a signal";
        EXPECT_EQ(WEXITSTATUS(rc), c.status);
        std::ifstream in(err);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(count(text, "\n"), 1u) << text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
    fs::remove_all(tmp);
}

// 16 M of "[" in the store under a memory limit ended every start with an uncaught
// std::bad_alloc, the file never set aside. Sanitizer builds cannot run under such a limit.
TEST(Program, ADeeplyNestedStoreUnderAMemoryLimitIsSetAside) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("bloomshot-program-nested-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << std::string(16'000'000, '[');
    const std::string err = data.string() + ".stderr";
    const std::string cmd = "ulimit -v 800000; " + std::string(BLOOMSHOT_BINARY) + " --headless --levels " +
                            BLOOMSHOT_TEST_DIR "/fixtures/levels --data " + data.string() + " --level 1 --frames 3 2>" +
                            err + " >/dev/null";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << "ended by a signal";
        EXPECT_EQ(WEXITSTATUS(rc), 0);
    }
    EXPECT_EQ(fs::file_size(data / "prefs.json.damaged"), 16'000'000u);
    EXPECT_FALSE(fs::exists(data / "prefs.json.damaged.2")) << "the second start found a good store";
    fs::remove_all(data);
    fs::remove(err);
}

TEST(Program, AHeadlessRunWithoutDataLeavesNoStoreBehind) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path() / ("bloomshot-program-nodata-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    RawRun r = runRaw("--level 1 --frames 10", tmp.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_empty(tmp)) << "the temporary store folder is removed at exit";
}

TEST(Program, AScriptPlaysAPopAndAFailedWaitIsReported) {
    std::string ok = writeScript("pop", R"(# open the level and pop the pair of reds with a third
until PreTutorial 10
click PreTutorial/Play
until Playing 5
shoot -0.165 4.3
wait 2
)");
    GameRun r = runGame("--level 1 --seed 3 --script " + ok, "script");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.dump["moves"], 4.0);
    EXPECT_EQ(r.dump["state"], "Playing");

    // The first state before the level sets any is not entered: the level waits in its goal
    // panel, so Playing is never reached (it was taken as met at frame 0).
    std::string early = writeScript("until-early", "until Playing 3\n");
    r = runGame("--level 1 --script " + early, "until-early");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.dump["state"], "PreTutorial");

    std::string bad = writeScript("until", "until Win 1\n");
    r = runGame("--level 1 --script " + bad, "until");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.dump["error"].get<std::string>().find("line 1"), std::string::npos);

    std::string unreadable = writeScript("parse", "shot 1 2\n");
    r = runGame("--level 1 --script " + unreadable, "parse");
    EXPECT_EQ(r.status, 2) << "a line it cannot read fails the run";
}

TEST(Program, AutoplayPlaysALevelToItsEnd) {
    GameRun won = runGame("--level 6 --autoplay --seed 1", "autowin");
    ASSERT_EQ(won.status, 0);
    EXPECT_EQ(won.dump["state"], "Win");
    EXPECT_GE(won.dump["prefs"]["Level.006.StarsCount"].get<int>(), 1);
    EXPECT_EQ(won.dump["prefs"]["Score6"], won.dump["score"]);

    GameRun wheel = runGame("--level 4 --autoplay --seed 1", "autoround");
    ASSERT_EQ(wheel.status, 0);
    EXPECT_EQ(wheel.dump["state"], "Win") << "the flower is freed";
}

TEST(Program, AScriptRetriesALostLevelAndGoesOnToTheNextAfterAWin) {
    const std::string start = "until PreTutorial 10\nclick PreTutorial/Play\nuntil Playing 5\n";
    struct Case {
        const char* name;
        const char* script;  // after the level's start
        int level;           // the level whose goal panel shows at the end
    } cases[] = {
        {"retry",
         "key L\nuntil GameOver 5\nwait 2\nclick MenuPreGameOver/Image/GiveUp\nwait 1\n"
         "click MenuGameOver/Image/Retry\nuntil PreTutorial 10\n",
         2},
        {"next", "key W\nuntil Win 5\nwait 7\nclick MenuComplete/Image/NextLevel\nuntil PreTutorial 10\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun r = runGame("--dev --level 2 --seed 1 --script " + writeScript(c.name, start + c.script), c.name);
        ASSERT_EQ(r.status, 0) << r.dump.value("error", "");
        EXPECT_EQ(r.dump["scene"], "game");
        EXPECT_EQ(r.dump["state"], "PreTutorial");
        EXPECT_EQ(r.dump["level"], c.level);
    }
}

}  // namespace
