// Adverts through the real program, headless: three wins in a row under a schedule with an
// interstitial every second win, checked on the dump's `ads` after each win.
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

nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

TEST(AdvertProgram, ThreeWinsUnderAnEverySecondWinScheduleShowOneInterstitial) {
    const fs::path dir = fs::temp_directory_path() / ("bloomshot-ads-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Win a level with the development key, wait for the win sequence, then take the map to
    // the next level; the level counter and the credit of the run carry over.
    std::string script;
    for (int level = 1; level <= 3; ++level) {
        script += "until PreTutorial 10\nclick PreTutorial/Play\nuntil Playing 5\nwait 6\nkey W\nuntil Win 5\nwait 1\n";
        script += "dump " + (dir / ("win" + std::to_string(level) + ".json")).string() + "\n";
        if (level < 3)
            script += "wait 20\nclick MenuComplete/Image/Next\nwait 2\nclick Level" + std::to_string(level + 1) +
                      "\nwait 1\nclick MenuPlay/Play\nwait 1\n";
    }
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string(BLOOMSHOT_BINARY) + " --headless --dev --level 1 --data " +
                            (dir / "data").string() +
                            " --ads-settings " BLOOMSHOT_TEST_DIR "/fixtures/ads/every-second-win.txt --script " +
                            (dir / "script.txt").string() + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0);

    const int shownAfter[] = {0, 1, 1};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("win " + std::to_string(level));
        const nlohmann::json d = readJson(dir / ("win" + std::to_string(level) + ".json"));
        ASSERT_TRUE(d.is_object());
        EXPECT_EQ(d["state"], "Win");
        EXPECT_EQ(d["level"], level);
        const nlohmann::json& ads = d["ads"];
        EXPECT_EQ(ads["interstitials"]["shown"], shownAfter[level - 1]);
        EXPECT_EQ(ads["interstitials"]["failed"], 0);
        EXPECT_EQ(ads["banner"], "shown") << "the banner shows in a level";
    }
    // The schedule and the level's credit both asked on the second win: one advert.
    const nlohmann::json last = readJson(dir / "win3.json");
    int shows = 0;
    for (const auto& c : last["ads"]["calls"])
        if (c == "interstitial.show")
            ++shows;
    EXPECT_EQ(shows, 1);
    fs::remove_all(dir);
}

}  // namespace
