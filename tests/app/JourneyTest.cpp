// A player's journey through the menus, played headless by the real program in two runs on one
// settings store (tests/journey/*.txt), and checked on the dumps its scripts write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Both program runs happen once, before the first test, and the tests only read the dumps left
// behind. Neither test depends on the other having run.
class Journey : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Per process: the test runner may run both tests at once, each in its own process.
        dir = fs::temp_directory_path() / ("bloomshot-journey-" + std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left; an old store would change
        // the starting progress. The folder is kept afterwards, so the logs named in the failure
        // messages can be opened.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The order matters: the second run opens the store in dir/data that the first one has
        // filled.
        first = run("1-play.txt");
        second = run("2-restart.txt");
    }
    static int run(const std::string& script) {
        // The scripts write their dumps into the working folder.
        const std::string cmd = "cd " + dir.string() + " && " + BLOOMSHOT_BINARY + " --headless --dev --data " +
                                (dir / "data").string() + " --script " BLOOMSHOT_TEST_DIR "/journey/" + script + " >" +
                                script + ".log 2>&1";
        const int rc = std::system(cmd.c_str());
        // system() returns a wait status, not an exit code. -1 stands for a shell that did not
        // exit normally, and it can never pass the checks for 0.
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    // A missing file gives a null value; indexing it by key yields null again, so the comparison
    // fails with a readable message. Parsing runs with exceptions off.
    static nlohmann::json dump(const std::string& name) {
        std::ifstream in(dir / (name + ".json"));
        if (!in)
            return {};
        return nlohmann::json::parse(in, nullptr, false);
    }
    // A dump object without a "panels" entry counts as showing nothing.
    static bool shows(const nlohmann::json& d, const std::string& panel) {
        for (auto& p : d.value("panels", nlohmann::json::array()))
            if (p == panel)
                return true;
        return false;
    }
    static inline fs::path dir;
    static inline int first = -1, second = -1;
};

TEST_F(Journey, FromTheTitleScreenThroughALevelAndBack) {
    ASSERT_EQ(first, 0) << "see " << (dir / "1-play.txt.log");
    EXPECT_EQ(dump("title")["scene"], "menu");
    EXPECT_EQ(dump("map")["scene"], "map");
    EXPECT_TRUE(shows(dump("menuplay"), "MenuPlay"));

    auto paused = dump("paused");
    EXPECT_EQ(paused["state"], "Pause");
    EXPECT_TRUE(shows(paused, "MenuPause"));

    auto out = dump("out-of-moves");
    EXPECT_EQ(out["state"], "GameOver");
    EXPECT_TRUE(shows(out, "MenuPreGameOver"));
    // Running out of moves first brings the offer to continue; the final panel must not be up yet,
    // although the state already reads GameOver.
    EXPECT_FALSE(shows(out, "MenuGameOver"));
    EXPECT_EQ(out["moves"], 0);
    // Taken before the continue, so the price is checked as a difference: a balance of 15 here
    // would have to read 10 in the next dump.
    const int gems = out["prefs"]["Gems"];

    auto cont = dump("continued");
    EXPECT_EQ(cont["moves"], 12) << "a continue adds twelve moves";
    EXPECT_EQ(cont["prefs"]["Gems"], gems - 5) << "and costs five gems";
    EXPECT_EQ(cont["state"], "WaitAfterClose");

    auto won = dump("won");
    EXPECT_TRUE(shows(won, "MenuComplete"));
    EXPECT_GT(won["score"].get<int>(), 0);
    // The score and stars on the win panel must equal those stored under level 1.
    EXPECT_EQ(won["prefs"]["Score1"], won["score"]);
    EXPECT_EQ(won["prefs"]["Level.001.StarsCount"], won["stars"]);

    EXPECT_EQ(dump("map-after-win")["scene"], "map");

    // These switches are the last thing checked from the first run, and the restart test expects
    // to find them stored.
    auto off = dump("switched-off");
    EXPECT_EQ(off["scene"], "menu");
    EXPECT_EQ(off["prefs"]["Sound"], 0);
    EXPECT_EQ(off["prefs"]["Music"], 0);
    EXPECT_EQ(off["audio"]["sound"], 0.0);
    EXPECT_EQ(off["audio"]["music"], 0.0);
}

TEST_F(Journey, AfterARestartTheSwitchesStayOffAndABoughtBoostIsLoaded) {
    ASSERT_EQ(second, 0) << "see " << (dir / "2-restart.txt.log");
    auto again = dump("restarted");
    EXPECT_EQ(again["prefs"]["Sound"], 0);
    EXPECT_EQ(again["prefs"]["Music"], 0);
    EXPECT_EQ(again["audio"]["sound"], 0.0) << "the sound bank starts silent";
    EXPECT_EQ(again["audio"]["music"], 0.0);

    auto shop = dump("boost-shop");
    EXPECT_TRUE(shows(shop, "BoostShop"));
    EXPECT_EQ(shop["state"], "Pause");
    EXPECT_EQ(dump("gems-bought")["prefs"]["Gems"], 10);

    auto loaded = dump("boost-loaded");
    EXPECT_EQ(loaded["catapult_boost"], "ColorBallBoost");
    // The previous dump held 10 gems, so a balance of 0 means the boost cost all ten.
    EXPECT_EQ(loaded["prefs"]["Gems"], 0);
    EXPECT_EQ(loaded["prefs"]["ColorBallBoost"], 0) << "bought and spent at once";
    EXPECT_FALSE(shows(loaded, "BoostShop"));
}

}  // namespace
