// The level map through the real program, headless: what a player and a script see of it,
// and progress that survives a restart.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Tests here start the built program through the shell and judge it by its exit status and the
// JSON it dumps. The fixture gives each test a folder of its own, and run() puts the script, the
// store and the dump there. The store path stays the same within a test, so a later run starts
// from what an earlier one saved. shown() then looks up a panel by name in the dump.
struct MapRun {
    int status;
    nlohmann::json dump;
};

class MapProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name and process id together keep tests that run at the same time in different
        // processes from sharing a store.
        dir = fs::temp_directory_path() /
              ("bloomshot-map-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    /// Runs the program on the map's fixture levels (or `levels`) with this test's store.
    MapRun run(const std::string& args, const std::string& script = "",
               const std::string& levels = BLOOMSHOT_TEST_DIR "/fixtures/map") {
        std::string cmd = std::string(BLOOMSHOT_BINARY) + " --headless --scene map --levels " + levels + " --data " +
                          (dir / "data").string() + " --dump " + (dir / "dump.json").string() + " " + args;
        if (!script.empty()) {
            // The unnamed stream closes at the end of this statement, so the script is on disk
            // before the program starts.
            std::ofstream(dir / "script.txt") << script;
            cmd += " --script " + (dir / "script.txt").string();
        }
        int rc = std::system((cmd + " >/dev/null 2>&1").c_str());
        // std::system returns a wait status that has to be unpacked. No normal exit gives -1, so
        // it fails every status check.
        MapRun r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, {}};
        std::ifstream in(dir / "dump.json");
        // Without a file the dump stays null. Parsing has exceptions turned off, so malformed text
        // gives a discarded value instead of a throw.
        if (in)
            r.dump = nlohmann::json::parse(in, nullptr, false);
        return r;
    }
    // The dump is const, and operator[] on a const json needs the key to exist, so pass a dump
    // that has "panels".
    static bool shown(const nlohmann::json& dump, const std::string& panel) {
        for (auto& p : dump["panels"])
            if (p == panel)
                return true;
        return false;
    }
    fs::path dir;
};

TEST_F(MapProgram, OpensWithLevelOneOpenAndALockedNodeDoesNothing) {
    MapRun r = run("--frames 5");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.dump["scene"], "map");
    // The whole array is compared, so an extra node, another order or an additional field fails
    // too.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"level": 1, "locked": false, "stars": 0},
        {"level": 2, "locked": true, "stars": 0},
        {"level": 3, "locked": true, "stars": 0}])");
    EXPECT_EQ(r.dump["map"], expected);
    EXPECT_EQ(r.dump["map_highlight"], 1);
    EXPECT_TRUE(r.dump["map_scroll"].is_number());
    EXPECT_FALSE(shown(r.dump, "MenuPlay"));

    // The wait gives a panel time to open; without it, a missing MenuPlay would prove little.
    r = run("", "click Level2\nwait 0.5\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(shown(r.dump, "MenuPlay"));
    EXPECT_FALSE(r.dump["prefs"].contains("OpenLevel"));

    r = run("", "click Level1\nwait 0.5\n");
    EXPECT_TRUE(shown(r.dump, "MenuPlay"));
    EXPECT_EQ(r.dump["prefs"]["OpenLevel"], 1);

    r = run("", "click Level7\n");
    EXPECT_EQ(r.status, 1) << "no such node";
}

TEST_F(MapProgram, WinningTheFirstLevelOpensTheSecondAndARestartKeepsIt) {
    // The script only presses panels; the shots between PreTutorial/Play and Win are left to
    // --autoplay.
    const std::string play = R"(click Level1
click MenuPlay/Play
until PreTutorial 15
click PreTutorial/Play
until Win 300
wait 15
click MenuComplete/Image/Next
wait 2
)";
    MapRun r = run("--autoplay --seed 1 --frames 40000", play);
    ASSERT_EQ(r.status, 0) << r.dump["error"];
    EXPECT_EQ(r.dump["scene"], "map");
    EXPECT_FALSE(r.dump["map"][0]["locked"]);
    EXPECT_GE(r.dump["map"][0]["stars"].get<int>(), 1);
    EXPECT_FALSE(r.dump["map"][1]["locked"]) << "level 2 opened";
    EXPECT_TRUE(r.dump["map"][2]["locked"]);
    EXPECT_EQ(r.dump["map_highlight"], 2);
    // Copied because r is overwritten by the second run.
    const nlohmann::json progress = r.dump["map"];

    // Started again on the same store: all as it was.
    r = run("--frames 5");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.dump["map"], progress);
    EXPECT_EQ(r.dump["map_highlight"], 2);
    // The highlight has moved on to 2, while OpenLevel still names the level that was last clicked
    // open.
    EXPECT_EQ(r.dump["prefs"]["OpenLevel"], 1);
    EXPECT_TRUE(r.dump["prefs"]["DateOfExit"].get<std::string>().ends_with("Z"));
}

TEST_F(MapProgram, DragAndWheelScrollTheMap) {
    const std::string levels = BLOOMSHOT_LEVELS_DIR;
    MapRun start = run("--frames 5", "", levels);
    ASSERT_EQ(start.status, 0);
    const float s0 = start.dump["map_scroll"].get<float>();
    // The drag covers 6 units, from 3 to -3; the check asks for more than 5.5 of them.
    MapRun r = run("", "drag 0 3 0 -3\nwait 2\n", levels);
    const float s1 = r.dump["map_scroll"].get<float>();
    EXPECT_GT(s1, s0 + 5.5f) << "dragging down shows the levels above";
    r = run("", "drag 0 3 0 -3\nwait 2\nwheel -2\nwait 2\n", levels);
    // Two wheel steps move 3.5, so one node is 1.75. The drag is repeated because s1 is the height
    // it reaches.
    EXPECT_NEAR(r.dump["map_scroll"].get<float>(), s1 - 3.5f, 0.05f) << "two nodes down";
    // End comes first so that Home has a way to go back.
    r = run("", "key End\nwait 2\nkey Home\nwait 2\n", levels);
    EXPECT_NEAR(r.dump["map_scroll"].get<float>(), s0, 0.01f);
}

// The gem shown for a video watched from the map's gem shop stayed over the map for good,
// covering a level node: it shows for a moment, then goes.
TEST_F(MapProgram, TheRewardGemShowsForAMomentThenGoes) {
    const std::string watch = "click TopBar/GemsBox/BuyGems\nwait 0.5\nclick GemsShop/Image/Video\n";
    struct Case {
        const char* wait;
        bool shows;
    } cases[] = {{"wait 1\n", true}, {"wait 30\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        MapRun r = run("", watch + c.wait);
        ASSERT_EQ(r.status, 0);
        // Checked in both cases, so a missing Reward after the long wait cannot come from a video
        // that never finished.
        EXPECT_EQ(r.dump["ads"]["rewarded"]["completed"], 1);
        EXPECT_EQ(shown(r.dump, "Reward"), c.shows);
    }
}

}  // namespace
