// The real program, headless, on the small fixture levels: what tools outside the code see.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

struct GameRun {
    int status;
    nlohmann::json dump;
};

GameRun runGame(const std::string& args, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("bloomshot-program-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string dump = (dir / "dump.json").string();
    std::string cmd = std::string(BLOOMSHOT_BINARY) + " --headless --levels " BLOOMSHOT_TEST_DIR "/fixtures/levels --data " +
                      (dir / "data").string() + " --dump " + dump + " " + args + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    GameRun r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, {}};
    std::ifstream in(dump);
    if (in) r.dump = nlohmann::json::parse(in, nullptr, false);
    return r;
}

std::string writeScript(const std::string& name, const std::string& text) {
    auto p = std::filesystem::temp_directory_path() / ("bloomshot-script-" + name + ".txt");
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
    EXPECT_NE(r.dump["error"].get<std::string>().find("Levels/9.txt line 4"), std::string::npos) << r.dump["error"];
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

}  // namespace
