// Records of runs: what --record writes, --replay plays back dump for dump, and what a damaged
// record does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Record.h"

namespace {

namespace fs = std::filesystem;

// The tests record a run of the real program, replay the record in a second run and compare the
// two dumps; others encode and decode records directly in memory. game() starts the program and
// collects its status, dump and stderr, and expectSameGame() compares what matters of two dumps. A
// replay reads the file its recording run wrote, so the recording must have succeeded first.
// workDir() empties the folder it returns, so call it once, before anything is written there.
fs::path workDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("bloomshot-replay-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The program headless with `args`; its exit status, its dump (null when none) and stderr.
struct GameRun {
    int status;
    nlohmann::json dump;
    std::string err;
};

// The tag names the output files, so a recording and its replay can share a folder. Everything is
// read into memory before returning, which lets the next case reuse the same tags.
GameRun game(const fs::path& dir, const std::string& tag, const std::string& args) {
    const fs::path dump = dir / (tag + ".json"), err = dir / (tag + ".err");
    const std::string cmd = std::string(BLOOMSHOT_BINARY) + " --headless --dump " + dump.string() + " " + args +
                            " >/dev/null 2>" + err.string();
    const int rc = std::system(cmd.c_str());
    GameRun r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, nullptr, {}};
    // A run that wrote no dump leaves this null, and expectSameGame() then fails at its object
    // check.
    if (std::ifstream in(dump); in)
        r.dump = nlohmann::json::parse(in, nullptr, false);
    std::ifstream e(err);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    return r;
}

// Only the listed keys count; others, such as "shots", may differ unnoticed. A failed ASSERT
// leaves this function but not the calling test, which goes on.
void expectSameGame(const nlohmann::json& a, const nlohmann::json& b) {
    ASSERT_TRUE(a.is_object() && b.is_object());
    for (const char* k : {"scene", "state", "score", "balls", "moves", "stars", "scored", "targets"})
        EXPECT_EQ(a[k], b[k]) << k;
}

// Binary mode keeps the bytes of a record untranslated. A file that cannot be opened gives an
// empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Automatic games of shipped levels, cut short or played out, replay to the same end.
TEST(Replay, AutomaticGamesReplayDumpForDump) {
    // The first case has no frame limit and runs to the end of its game; the others stop at a
    // fixed frame, possibly in mid-game.
    struct Case {
        int level;
        int seed;
        const char* extra;
    } cases[] = {{2, 1, ""},
                 {9, 4, "--frames 1500"},
                 {21, 2, "--autoplay-boosts --frames 2000"},
                 {47, 3, "--unlimited-moves --frames 1800"},
                 {60, 5, "--frames 2400"}};
    fs::path dir = workDir("auto");
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string rec = (dir / ("l" + std::to_string(c.level) + ".rec")).string();
        GameRun played = game(dir, "played",
                              "--level " + std::to_string(c.level) + " --seed " + std::to_string(c.seed) +
                                  " --autoplay " + c.extra + " --record " + rec);
        ASSERT_EQ(played.status, 0) << played.err;
        // No level, seed or autoplay option is passed, so the replay has to get the game from the
        // record alone.
        GameRun replayed = game(dir, "replayed", "--replay " + rec);
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        expectSameGame(played.dump, replayed.dump);
        // A replay can print a warning and still exit with 0, as the changed level in
        // BadRecordsAreReported does, so the status alone is not enough.
        EXPECT_EQ(replayed.err.find("may differ"), std::string::npos) << replayed.err;
    }
}

// A scripted run that presses panels by name, drags the view, uses keys and shoots.
TEST(Replay, ScriptedInputReplays) {
    fs::path dir = workDir("script");
    const fs::path script = dir / "run.txt";
    // The press and release are separate commands at different heights, where shoot does both in
    // one, so both ways of aiming get recorded.
    std::ofstream(script) << "until PreTutorial 10\nclick PreTutorial/Play\nuntil Playing 10\n"
                             "shoot 0.5 3\nwait 1.5\nkey Escape\nwait 0.5\nkey Escape\nwait 0.5\n"
                             "press -1 2\nrelease -1 4\nwait 2\nshoot -1.5 4\nwait 3\n";
    const std::string rec = (dir / "s.rec").string();
    GameRun played = game(dir, "played", "--level 5 --seed 9 --script " + script.string() + " --record " + rec);
    ASSERT_EQ(played.status, 0) << played.err;
    GameRun replayed = game(dir, "replayed", "--replay " + rec);
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    expectSameGame(played.dump, replayed.dump);
    // One frame of the same level gives the unspent move count. Without this comparison, a script
    // whose shots never fired would still replay to equal dumps and pass.
    GameRun start = game(dir, "start", "--level 5 --seed 9 --frames 1");
    EXPECT_LT(played.dump["moves"].get<double>(), start.dump["moves"].get<double>()) << "the shots were played";
}

// A 60-shot level stays small: one time step for a run of frames, a few bytes per event.
TEST(Replay, RecordOfALongLevelIsSmall) {
    fs::path dir = workDir("size");
    const std::string rec = (dir / "long.rec").string();
    GameRun played =
        game(dir, "played", "--level 30 --autoplay-random --unlimited-moves --frames 9000 --record " + rec);
    ASSERT_EQ(played.status, 0) << played.err;
    std::string why;
    auto r = bs::Record::decode(slurp(rec), why);
    ASSERT_TRUE(r) << why;
    // Guards the size check below: a run with few shots would be small anyway.
    EXPECT_GE(played.dump["shots"].get<int>(), 60);
    EXPECT_LT(fs::file_size(rec), 100u * 1024u);
    // A window's varying time steps cost one entry a frame: still well below the limit.
    for (auto& f : r->frames)
        f.dt = bs::Record::recordable(1.0 / 60.0 + (&f - r->frames.data()) % 7 * 1e-4);
    // Before recordable(), frame i got a step of 1/60 + (i % 7) * 0.0001 seconds, so frames 0 to 6
    // go from about 0.01667 to 0.01727 and neighbours differ. That denies the encoder the long
    // runs of equal steps it had above.
    EXPECT_LT(r->encode().size(), 100u * 1024u);
}

// Every kind of entry comes back as written; damage gives a reason, never a crash.
TEST(Replay, RecordsReadBackAndDamageIsRefused) {
    using E = bs::Record::Event;
    bs::Record r;
    r.version = "v";
    // Needs more than 32 bits: cut to its low half, this seed would come back as 0.
    r.seed = 1ull << 60;
    r.level = 7;
    r.levelHash = "abc";
    // Line breaks inside the text and at its end must survive the round trip.
    r.store = "{\n \"values\": {}\n}\n";
    // Arguments follow the field order of Event; text is last and may be left out, as only Button
    // and Call use it here.
    auto ev = [](E::Kind k, bool down, float x, float y, int a, int b, std::string text = {}) {
        return E{k, down, x, y, a, b, std::move(text)};
    };
    r.frames.push_back(
        {1.0 / 60.0, {ev(E::Kind::Pointer, true, 10.5f, -3, 0, 0), ev(E::Kind::Move, false, 1, 2, 0, 0)}});
    // Two frames without events and with the step of the one before: however compactly they are
    // stored, they must come back as separate frames.
    r.frames.push_back({1.0 / 60.0, {}});
    r.frames.push_back({1.0 / 60.0, {}});
    // Steps are compared for exact equality after decoding, so an arbitrary value goes through
    // recordable() first.
    r.frames.push_back({bs::Record::recordable(0.0171234),
                        {ev(E::Kind::Key, true, 0, 0, 4, 0), ev(E::Kind::Wheel, false, -1, 0, 0, 0)}});
    r.frames.push_back(
        {0.02,
         {ev(E::Kind::Button, false, 0, 0, 0, 0, "MenuPlay/Play"), ev(E::Kind::Call, false, 0, 0, 0, 0, "ChangeBoost"),
          ev(E::Kind::Resize, false, 0, 0, 720, 1600), ev(E::Kind::App, false, 0, 0, 1, 0),
          ev(E::Kind::Outcome, false, 0, 0, 1, 0)}});
    const std::string bytes = r.encode();
    std::string why;
    auto back = bs::Record::decode(bytes, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->store, r.store);
    ASSERT_EQ(back->frames.size(), r.frames.size());
    for (size_t i = 0; i < r.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back->frames[i].dt, r.frames[i].dt);
        EXPECT_EQ(back->frames[i].events, r.frames[i].events);
    }
    // Skips the five characters of "body\n", so body is the index of the first byte after the
    // marker.
    const size_t body = bytes.find("body\n") + 5;
    // Tries every shorter length, the empty string included. A cut before the body must be
    // refused; a later one may still decode, but a refusal has to give a reason.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::string damaged = bytes.substr(0, cut);
        auto d = bs::Record::decode(damaged, why);
        if (cut < body) {
            EXPECT_FALSE(d) << "cut at " << cut;
        }
        if (!d) {
            EXPECT_FALSE(why.empty());
        }
    }
    // Here the length stays right and a single byte is wrong, which the cuts above do not cover.
    std::string flipped = bytes;
    flipped[body] = 'Z';
    EXPECT_FALSE(bs::Record::decode(flipped, why));
}

// A record that is no record, or one of a level that has changed since, is said so.
TEST(Replay, BadRecordsAreReported) {
    fs::path dir = workDir("bad");
    std::ofstream(dir / "junk.rec") << "not a record\n";
    GameRun junk = game(dir, "junk", "--replay " + (dir / "junk.rec").string());
    EXPECT_EQ(junk.status, 2);
    EXPECT_NE(junk.err.find("not a bloomshot record"), std::string::npos) << junk.err;

    fs::create_directories(dir / "levels");
    // A private copy, since the test edits the level later. copy_file does not create folders, so
    // "levels" is made first.
    fs::copy_file(fs::path(BLOOMSHOT_TEST_DIR) / "../Levels/4.txt", dir / "levels/4.txt");
    const std::string rec = (dir / "l4.rec").string();
    GameRun played =
        game(dir, "played", "--levels " + (dir / "levels").string() + " --level 4 --frames 200 --record " + rec);
    ASSERT_EQ(played.status, 0) << played.err;
    // One added line break is enough: the record notices a change in the file even where the
    // layout stays the same.
    std::ofstream(dir / "levels/4.txt", std::ios::app) << "\n";
    GameRun changed = game(dir, "changed", "--levels " + (dir / "levels").string() + " --replay " + rec);
    // A changed level is a warning and the replay still runs; the junk file above ends with 2.
    EXPECT_EQ(changed.status, 0);
    EXPECT_NE(changed.err.find("level 4 has changed"), std::string::npos) << changed.err;
    // The level comes from the record, so naming another beside --replay is refused.
    GameRun mixed = game(dir, "mixed", "--replay " + rec + " --level 3");
    EXPECT_EQ(mixed.status, 2);
}

}  // namespace
