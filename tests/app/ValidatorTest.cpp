// The level validation tool: its figures, the level-file rewrite, and a real run over a small
// level folder (a good level and a broken one) through the program's own --validate.
#include "app/Validator.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

using bs::Validator;
namespace fs = std::filesystem;

// Expected bounds follow from z = 1.96, z² = 3.84. With 0 wins of 10 the upper bound is 3.84 /
// 13.84 = 0.278, and 10 of 10 mirrors it at 0.722. No games at all says nothing about the level,
// so the whole range 0..1 comes back instead of a division by zero.
TEST(ValidatorTest, IntervalAndPercentiles) {
    struct Case {
        int wins, games;
        double lo, hi;
    };
    // Wilson interval at 95 %: never outside 0..1, not empty at 0 or all wins.
    const Case cases[] = {{0, 10, 0.0, 0.278}, {10, 10, 0.722, 1.0}, {50, 100, 0.404, 0.596}, {0, 0, 0.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.games));
        auto ci = Validator::interval(c.wins, c.games);
        EXPECT_NEAR(ci[0], c.lo, 0.002);
        EXPECT_NEAR(ci[1], c.hi, 0.002);
    }
    EXPECT_DOUBLE_EQ(Validator::percentile({}, 50), 0);
    EXPECT_DOUBLE_EQ(Validator::percentile({7}, 90), 7);
    // Sorted to 1 2 3 4, the position is 0.5 * 3 = 1.5, halfway between 2 and 3. In the next case
    // 0.9 * 10 = 9 falls exactly on the tenth value.
    EXPECT_DOUBLE_EQ(Validator::percentile({4, 1, 3, 2}, 50), 2.5) << "unsorted input, interpolated";
    EXPECT_DOUBLE_EQ(Validator::percentile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 90), 10);
}

TEST(ValidatorTest, DerivedStarsRiseFromTheLowestWin) {
    struct Case {
        std::vector<int> scores;
        std::array<int, 3> stars;
    };
    const Case cases[] = {
        {{2345, 1999, 5000, 3100, 4100}, {1990, 3100, 4640}},
        {{800}, {800, 880, 970}},  // one win: still three thresholds, each a tenth above the last
        {{1000, 1000, 1000, 1005}, {1000, 1100, 1210}},
        {{0, 0}, {0, 10, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Validator::deriveStars(c.scores), c.stars);
}

TEST(ValidatorTest, RewriteReplacesOrAddsKeyedLinesOnly) {
    const std::string crlf = "MODE 1\r\nSIZE 11/70\r\nLIMIT 0/30\r\nSTARS 1/2/3\r\n1 2 3\r\n\r\n";
    // Only the second number of LIMIT changes, and every line keeps its CRLF ending.
    EXPECT_EQ(Validator::rewrite(crlf, std::array<int, 3>{10, 20, 30}, 25),
              "MODE 1\r\nSIZE 11/70\r\nLIMIT 0/25\r\nSTARS 10/20/30\r\n1 2 3\r\n\r\n");
    // No STARS line: it goes before the grid, and a grid line that looks numeric stays put.
    const std::string bare = "MODE 0\nSIZE 11/70\nLIMIT 0/30\n1 1 2\n0 3 3";
    EXPECT_EQ(Validator::rewrite(bare, std::array<int, 3>{5, 6, 7}, std::nullopt),
              "MODE 0\nSIZE 11/70\nLIMIT 0/30\nSTARS 5/6/7\n1 1 2\n0 3 3");
    // With neither value given the text comes back byte for byte, including the missing newline at
    // its end.
    EXPECT_EQ(Validator::rewrite(bare, std::nullopt, std::nullopt), bare);
}

TEST(ValidatorTest, LevelLists) {
    EXPECT_EQ(Validator::levelList({"3", "10-12"}), (std::vector<int>{3, 10, 11, 12}));
    // Asking for no levels is a valid answer, an empty list, and differs from the false result
    // that unreadable text gives below.
    EXPECT_EQ(Validator::levelList({}), std::vector<int>{});
    for (const char* bad : {"0", "x", "5-2", "3-", "-4", "7a", "2-3-4"})
        EXPECT_FALSE(Validator::levelList({bad})) << bad;
}

// A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Counts newline characters, so a missing cache file counts as 0 lines.
size_t lines(const fs::path& p) {
    const std::string s = slurp(p);
    return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}

TEST(ValidatorTest, RunsGamesReportsFaultsAndResumes) {
    const fs::path dir = fs::temp_directory_path() / ("bloomshot-validator-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::copy_file(BLOOMSHOT_TEST_DIR "/fixtures/levels/2.txt", dir / "levels/1.txt");
    std::ofstream(dir / "levels/2.txt") << "MODE 7\nSIZE 11/70\nLIMIT 0/5\n1 1 2\n";
    const std::string cmd = std::string(BLOOMSHOT_BINARY) + " --validate --levels " + (dir / "levels").string() +
                            " --seeds 2 --random-seeds 1 --jobs 2 --cache " + (dir / "cache").string() +
                            " --json --derive-stars --write >" + (dir / "out.json").string() + " 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1) << "a format error fails the run";
    const auto out = nlohmann::json::parse(slurp(dir / "out.json"));
    ASSERT_EQ(out["levels"].size(), 2u);
    const auto& good = out["levels"][0];
    EXPECT_TRUE(good["format"]["ok"]);
    EXPECT_EQ(good["games"], 2);
    EXPECT_EQ(good["wins"], 2);
    EXPECT_EQ(good["shots"]["wins"], 2) << "the unlimited-moves runs count the shots of a win";
    EXPECT_GT(good["shots"]["p50"].get<double>(), 0);
    EXPECT_EQ(good["random"]["games"], 1);
    EXPECT_EQ(good["novice"]["games"], 2) << "the novice plays as many seeds as the strong player";
    EXPECT_GT(good["time"]["p50"].get<double>(), 0) << "game time percentiles of the strong player";
    EXPECT_TRUE(good["problems"].empty());
    const auto& broken = out["levels"][1];
    EXPECT_FALSE(broken["format"]["ok"]);
    EXPECT_NE(broken["format"]["error"].get<std::string>().find("2.txt"), std::string::npos);
    EXPECT_NE(std::find(broken["flags"].begin(), broken["flags"].end(), "format"), broken["flags"].end());
    // --write stored the derived thresholds in the good level's file only.
    const auto derived = good["derived_stars"];
    const std::string stars = "STARS " + std::to_string(derived[0].get<int>()) + "/" +
                              std::to_string(derived[1].get<int>()) + "/" + std::to_string(derived[2].get<int>());
    EXPECT_NE(slurp(dir / "levels/1.txt").find(stars), std::string::npos);
    EXPECT_EQ(slurp(dir / "levels/2.txt"), "MODE 7\nSIZE 11/70\nLIMIT 0/5\n1 1 2\n");

    // Run again with the files as they now are, then once more: the last run plays nothing.
    const std::string again = cmd.substr(0, cmd.find(" --derive-stars")) + " >/dev/null 2>&1";
    std::system(again.c_str());
    const size_t kept = lines(dir / "cache/1.jsonl") + lines(dir / "cache/2.jsonl");
    std::system(again.c_str());
    EXPECT_EQ(lines(dir / "cache/1.jsonl") + lines(dir / "cache/2.jsonl"), kept);
    fs::remove_all(dir);
}

// A cache folder that cannot be written kept nothing and said nothing: every later run played
// every game again without a word why. It is said once; the run itself goes on.
TEST(ValidatorTest, ACacheThatCannotBeWrittenIsSaid) {
    const fs::path dir = fs::temp_directory_path() / ("bloomshot-validator-cache-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::copy_file(BLOOMSHOT_TEST_DIR "/fixtures/levels/2.txt", dir / "levels/1.txt");
    for (const char* cache : {"/proc", "writable"}) {
        SCOPED_TRACE(cache);
        const fs::path folder = cache[0] == '/' ? fs::path(cache) : dir / cache;
        const std::string cmd = std::string(BLOOMSHOT_BINARY) + " --validate --levels " + (dir / "levels").string() +
                                " --seeds 1 --runs play --cache " + folder.string() + " >/dev/null 2>" +
                                (dir / "err.txt").string();
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 0) << "the games are still played and reported";
        const std::string err = slurp(dir / "err.txt");
        const bool said = err.find("cache folder " + folder.string() + " cannot be written") != std::string::npos &&
                          err.find("nothing is kept") != std::string::npos;
        EXPECT_EQ(said, cache[0] == '/') << err;
    }
    fs::remove_all(dir);
}

// The default cache lay in a shared temporary folder: another user could plant a symbolic
// link there (appended to through it) or a forged result (taken into the report). And a
// level file that is a pipe hung the tool, one linked to /dev/zero aborted it.
TEST(ValidatorTest, TheCacheIsTheUsersOwnAndHostileFilesEndNothing) {
    const fs::path dir = fs::temp_directory_path() / ("bloomshot-validator-trust-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::copy_file(BLOOMSHOT_TEST_DIR "/fixtures/levels/2.txt", dir / "levels/1.txt");
    ::mkfifo((dir / "levels/2.txt").c_str(), 0600);
    fs::create_symlink("/dev/zero", dir / "levels/3.txt");
    const fs::path cache = dir / "xdg/bloomshot/validate";
    struct Run {
        int status;
        nlohmann::json out;
        std::string err;
    };
    auto validate = [&] {
        const std::string cmd = "XDG_CACHE_HOME=" + (dir / "xdg").string() + " " + BLOOMSHOT_BINARY +
                                " --validate --levels " + (dir / "levels").string() +
                                " --seeds 1 --runs play --jobs 2 --json >" + (dir / "out.json").string() + " 2>" +
                                (dir / "err.txt").string();
        const int rc = std::system(cmd.c_str());
        return Run{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, nlohmann::json::parse(slurp(dir / "out.json"), nullptr, false),
                   slurp(dir / "err.txt")};
    };
    auto score = [](const Run& r) { return r.out["levels"][0]["score"]["p50"].get<double>(); };

    const Run first = validate();
    EXPECT_EQ(first.status, 1) << "the pipe and the device are format errors";
    ASSERT_EQ(first.out["levels"].size(), 3u) << first.err;
    for (int i : {1, 2}) {
        const std::string error = first.out["levels"][i]["format"]["error"].get<std::string>();
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
    struct stat st {};
    ASSERT_EQ(::lstat(cache.c_str(), &st), 0) << "the default cache is the per-user one";
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const double real = score(first);

    // A forged result in the level's cache file.
    std::string kept = slurp(cache / "1.jsonl");
    ASSERT_NE(kept.find("\"score\":"), std::string::npos) << kept;
    for (size_t at = kept.find("\"score\":"); at != std::string::npos; at = kept.find("\"score\":", at + 1))
        kept.replace(at, kept.find(',', at) - at, "\"score\":999999");
    std::ofstream(cache / "1.jsonl", std::ios::trunc) << kept;
    fs::permissions(cache, fs::perms::all);
    const Run open = validate();
    EXPECT_EQ(score(open), real) << "a folder others can write is not read";
    EXPECT_EQ(count(open.err, "can be written by others (mode 0777); it is not used"), 1u) << open.err;
    fs::permissions(cache, fs::perms::owner_all);
    EXPECT_EQ(score(validate()), 999999) << "the check is what kept the forged line out";

    // A link planted in place of a cache file is neither read nor written through.
    std::ofstream(dir / "victim") << "private\n";
    fs::permissions(dir / "victim", fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(cache / "1.jsonl");
    fs::create_symlink(dir / "victim", cache / "1.jsonl");
    const Run linked = validate();
    EXPECT_EQ(score(linked), real);
    EXPECT_EQ(slurp(dir / "victim"), "private\n");
    EXPECT_NE(linked.err.find("1.jsonl is a symbolic link, not a file"), std::string::npos) << linked.err;
    fs::remove_all(dir);
}

// The tool's own games are forked from a server, skip the aiming guide and play a seed's game
// within its moves and with unlimited moves as one; another build's are spawned one by one,
// as they come. Both give the same report, levels whose moves run low on some seeds included.
TEST(ValidatorTest, ForkedAndPairedGamesReportWhatSpawnedOnesDo) {
    const fs::path dir = fs::temp_directory_path() / ("bloomshot-validator-same-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto report = [&](const std::string& extra, const std::string& name) {
        const fs::path out = dir / (name + ".json"), err = dir / (name + ".err");
        const std::string cmd = std::string(BLOOMSHOT_BINARY) + " --validate 3 16 --levels " BLOOMSHOT_LEVELS_DIR +
                                " --seeds 6 --runs play,unlimited,random --jobs 3 --fresh --cache " +
                                (dir / name).string() + " --json" + extra + " >" + out.string() + " 2>" + err.string();
        std::system(cmd.c_str());
        auto j = nlohmann::json::parse(slurp(out));
        return std::make_pair(j["levels"], slurp(err));
    };
    const auto [forked, forkedErr] = report("", "forked");
    const auto [spawned, spawnedErr] = report(std::string(" --binary ") + BLOOMSHOT_BINARY, "spawned");
    EXPECT_EQ(forked, spawned);
    EXPECT_EQ(forked[0]["games"], 6);
    EXPECT_NE(forkedErr.find("games per core-second: format check"), std::string::npos) << forkedErr;
    EXPECT_NE(forkedErr.find("play and unlimited"), std::string::npos) << forkedErr;
    fs::remove_all(dir);
}

// One run with --also-within-moves leaves the dumps two runs leave, byte for byte: on seeds
// whose moves run low (the copy forks) and on one won with moves to spare ("same").
TEST(ValidatorTest, AGameWithinItsMovesForkedFromTheUnlimitedOneIsTheSame) {
    const fs::path dir = fs::temp_directory_path() / ("bloomshot-within-moves-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto run = [&](int level, int seed, const std::string& extra, const std::string& dump) {
        const std::string cmd = std::string(BLOOMSHOT_BINARY) + " --headless --levels " BLOOMSHOT_LEVELS_DIR +
                                " --level " + std::to_string(level) + " --seed " + std::to_string(seed) +
                                " --autoplay" + extra + " --dump " + (dir / dump).string() + " >/dev/null 2>&1";
        return std::system(cmd.c_str());
    };
    const struct {
        int level, seed;
        bool forks;
    } cases[] = {{3, 4, true}, {16, 1, true}, {1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
        ASSERT_EQ(run(c.level, c.seed, "", "play.json"), 0);
        ASSERT_EQ(run(c.level, c.seed, " --unlimited-moves", "unlimited.json"), 0);
        fs::remove(dir / "both-play.json");
        ASSERT_EQ(run(c.level, c.seed, " --unlimited-moves --also-within-moves " + (dir / "both-play.json").string(),
                      "both.json"),
                  0);
        EXPECT_EQ(slurp(dir / "both.json"), slurp(dir / "unlimited.json"));
        const std::string status = slurp(dir / "both-play.json.status");
        EXPECT_EQ(status == "same\n", !c.forks) << status;
        EXPECT_EQ(slurp(c.forks ? dir / "both-play.json" : dir / "both.json"), slurp(dir / "play.json"));
    }
    fs::remove_all(dir);
}

}  // namespace
