// The level editor through the program, headless: a level drawn from nothing by a script
// (paint, mode and moves, save, spoil and reload, a test play, a check), and a broken level
// file whose reader error is shown on the row it names.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

json dumpOf(const fs::path& p) {
    std::ifstream in(p);
    return in ? json::parse(in, nullptr, false) : json();
}

fs::path freshFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("bloomshot-editor-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    return dir;
}

int run(const fs::path& dir, const std::string& args) {
    const std::string cmd = "cd " + dir.string() + " && " + BLOOMSHOT_BINARY + " --headless --levels " +
                            (dir / "levels").string() + " --data " + (dir / "data").string() + " " + args +
                            " >/dev/null 2>" + (dir / "stderr.txt").string();
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace

TEST(EditorSession, DrawSaveReloadTestAndCheckALevel) {
    const fs::path dir = freshFolder("session");
    ASSERT_EQ(run(dir, std::string("--edit 7 --script ") + BLOOMSHOT_TEST_DIR + "/fixtures/editor/session.txt"), 0)
        << slurp(dir / "stderr.txt");

    // The shape as painted: a drag per row, mirrored left-right (an odd row one column in).
    const json shape = {"11111011111", "33333333330", "22222222222"};
    const json painted = dumpOf(dir / "painted.json")["editor"];
    EXPECT_EQ(painted["grid"], shape);
    EXPECT_EQ(painted["mode"], "animals");
    EXPECT_EQ(painted["moves"], 3);
    EXPECT_EQ(painted["specials"], 1);
    EXPECT_EQ(painted["error"], "") << "an animals level with its animal reads";

    // Saved as the game's own files, which the game's reader reads.
    EXPECT_EQ(slurp(dir / "levels/7.txt"),
              "MODE 2\nSIZE 11/70\nLIMIT 0/3\nCOLOR LIMIT 3\nSTARS 1000/2000/3000\n"
              "1 1 1 1 1 0 1 1 1 1 1\n3 3 3 3 3 3 3 3 3 3 0\n2 2 2 2 2 2 2 2 2 2 2\n");
    EXPECT_EQ(slurp(dir / "levels/7.specials"), "# kind row column (row 0 is the top grid line)\nanimal 2 5\n");
    EXPECT_EQ(dumpOf(dir / "spoilt.json")["editor"]["grid"][0], "01111011110") << "the eraser, mirrored";
    EXPECT_EQ(dumpOf(dir / "undone.json")["editor"]["grid"], shape) << "one press, one undo step";
    const json reloaded = dumpOf(dir / "reloaded.json")["editor"];
    EXPECT_EQ(reloaded["grid"], shape) << "read back from the saved files";
    EXPECT_EQ(reloaded["redo"], 0) << "a reload is a step of its own: nothing left to redo";

    // The test play ran the level in the game, and the editor came back with the painting.
    const json playing = dumpOf(dir / "playing.json");
    EXPECT_EQ(playing["scene"], "game");
    EXPECT_EQ(playing["level"], 7);
    EXPECT_EQ(playing["moves"], 3);
    const json back = dumpOf(dir / "back.json")["editor"];
    EXPECT_EQ(back["grid"], shape);
    EXPECT_EQ(back["specials"], 1);

    // The check: started in the background, then every game in, with the stars it derives.
    const json checking = dumpOf(dir / "checking.json")["editor"]["check"];
    EXPECT_TRUE(checking["running"]);
    EXPECT_EQ(checking["total"], 9) << "the format check and two seeds of each of four kinds";
    const json checked = dumpOf(dir / "checked.json")["editor"]["check"];
    EXPECT_TRUE(checked["finished"]);
    EXPECT_EQ(checked["done"], 9);
    EXPECT_EQ(checked["games"], 2);
    EXPECT_EQ(checked["error"], "");
    ASSERT_TRUE(checked["derived_stars"].is_array()) << checked.dump();
    EXPECT_EQ(dumpOf(dir / "used.json")["editor"]["stars"], checked["derived_stars"]) << "Use these";
    fs::remove_all(dir);
}

TEST(EditorSession, TheMapOpensTheEditorOnEOnlyWithTheDevelopmentKeys) {
    const fs::path dir = freshFolder("key");
    std::ofstream(dir / "levels/1.txt") << "MODE 0\nSIZE 11/70\nLIMIT 0/20\n1 1 2\n";
    std::ofstream(dir / "key.txt") << "wait 0.5\nkey E\nwait 0.5\n";
    for (const bool dev : {true, false}) {
        SCOPED_TRACE(dev);
        ASSERT_EQ(run(dir, std::string("--scene map --script key.txt --dump key.json") + (dev ? " --dev" : "")), 0)
            << slurp(dir / "stderr.txt");
        EXPECT_EQ(dumpOf(dir / "key.json")["scene"], dev ? "editor" : "map");
    }
    fs::remove_all(dir);
}

TEST(EditorSession, AReaderErrorIsShownOnItsRowAndStopsATestPlay) {
    const fs::path dir = freshFolder("error");
    std::ofstream(dir / "levels/3.txt") << "MODE 0\nSIZE 11/70\nLIMIT 0/20\n1 1 2\n2 x 1\n";
    std::ofstream(dir / "test.txt") << "click Bottom/Test\nwait 0.5\n";
    ASSERT_EQ(run(dir, "--edit 3 --script test.txt --dump dump.json"), 0) << slurp(dir / "stderr.txt");
    const json d = dumpOf(dir / "dump.json");
    EXPECT_EQ(d["scene"], "editor") << "the game would only say the level cannot be played";
    EXPECT_EQ(d["editor"]["error_row"], 1);
    EXPECT_NE(d["editor"]["error"].get<std::string>().find("3.txt line 5"), std::string::npos) << d["editor"]["error"];
    fs::remove_all(dir);
}
