/*
 * Feeds script text to the parser and compares the resulting commands, or the whole error message,
 * with expected values. The first tests pass strings straight to InputScript::parse, with a
 * made-up file name that turns up again in the errors. The last ones go through InputScript::load
 * with real files in a temporary folder that the fixture makes and removes. A bad line throws
 * InputScriptError, so one bad line yields a message and no command list.
 */
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bs {
namespace {

using Kind = ScriptCommand::Kind;

// Turns the outcome into a string so that a table row can hold it. Text that parses gives "(no
// error)", which matches no expected message, so a line accepted by mistake fails its row and the
// loop goes on.
std::string parseError(const std::string& text) {
    try {
        InputScript::parse(text, "script.txt");
    } catch (const InputScriptError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(InputScriptTest, ParsesEachCommand) {
    // Rows are filled by position, so the order of these fields matters. Whatever a row leaves out
    // must come out of the parser as zero or empty, because the loop compares every field.
    struct Case {
        std::string line;
        Kind kind;
        float x = 0, y = 0, seconds = 0;
        std::string text = {};
    };
    // Some values land in fields one might not expect: the notches of "wheel" go into x, and the
    // time-out of "until" goes into seconds, 30 when the line gives none. "click" keeps the blank
    // inside a name, while "type" joins its words with single blanks, so "two  words" becomes "two
    // words".
    const Case cases[] = {
        {"shoot 1.5 -2", Kind::Shoot, 1.5f, -2.0f},
        {"shoot +3 .25", Kind::Shoot, 3.0f, 0.25f},
        {"press 0 0", Kind::Press},
        {"release 3e2 -4.5", Kind::Release, 300.0f, -4.5f},
        {"click Play", Kind::Click, 0, 0, 0, "Play"},
        {"click PreTutorial/Play", Kind::Click, 0, 0, 0, "PreTutorial/Play"},
        {"click Test purchase/Buy", Kind::Click, 0, 0, 0, "Test purchase/Buy"},
        {"key W", Kind::Key, 0, 0, 0, "W"},
        {"key Escape", Kind::Key, 0, 0, 0, "Escape"},
        {"wait 0.25", Kind::Wait, 0, 0, 0.25f},
        {"wait -0", Kind::Wait, 0, 0, 0.0f},
        {"until Win", Kind::Until, 0, 0, 30.0f, "Win"},
        {"until WaitForTarget2 5.5", Kind::Until, 0, 0, 5.5f, "WaitForTarget2"},
        {"until GameOver 0", Kind::Until, 0, 0, 0.0f, "GameOver"},
        {"dump out/state.json", Kind::Dump, 0, 0, 0, "out/state.json"},
        {"  \tshoot\t1   2   # aim left", Kind::Shoot, 1.0f, 2.0f},
        {"click Play#no blank before the comment", Kind::Click, 0, 0, 0, "Play"},
        {"wait 1\r", Kind::Wait, 0, 0, 1.0f},
        {"drag 0.5 -3 0.5 3", Kind::Drag, 0.5f, -3.0f},
        {"wheel -2", Kind::Wheel, -2.0f},
        {"key PageDown", Kind::Key, 0, 0, 0, "PageDown"},
        {"shoot -1000 1000", Kind::Shoot, -1000.0f, 1000.0f},
        {"type 25", Kind::Type, 0, 0, 0, "25"},
        {"type two  words # note", Kind::Type, 0, 0, 0, "two words"},
        {"until Checked 600", Kind::Until, 0, 0, 600.0f, "Checked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const InputScript script = InputScript::parse(c.line, "script.txt");
        // Fatal, because the next line indexes the first command.
        ASSERT_EQ(script.commands().size(), 1u);
        const ScriptCommand& cmd = script.commands()[0];
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_FLOAT_EQ(cmd.x, c.x);
        EXPECT_FLOAT_EQ(cmd.y, c.y);
        EXPECT_FLOAT_EQ(cmd.seconds, c.seconds);
        // Minus zero compares equal to zero, so the check above cannot tell them apart. This one
        // proves that "wait -0" is stored as plain 0.
        EXPECT_FALSE(std::signbit(cmd.seconds));
        EXPECT_EQ(cmd.text, c.text);
        EXPECT_EQ(cmd.line, 1);
        // The end point is not in the table, so these numbers belong to the one drag row, "drag
        // 0.5 -3 0.5 3". A second drag row with another end needs fields of its own in Case.
        if (c.kind == Kind::Drag) {
            EXPECT_FLOAT_EQ(cmd.x2, 0.5f);
            EXPECT_FLOAT_EQ(cmd.y2, 3.0f);
        }
    }
}

TEST(InputScriptTest, SkipsBlanksAndCommentsAndKeepsLineNumbers) {
    // Starts with a UTF-8 byte order mark, which must not be taken for a word of the first line.
    // Line ends are mixed on purpose: both "\r\n" and "\n" must count as one line each.
    const std::string text =
        "\xEF\xBB\xBF# level 3 opening\r\n"
        "\r\n"
        "until Playing\r\n"
        "   \t\r\n"
        "shoot 10 20 # first\r\n"
        "#shoot 0 0\n"
        "dump end.json";  // no line end on the last line
    const InputScript script = InputScript::parse(text, "run.txt");
    ASSERT_EQ(script.commands().size(), 3u);
    EXPECT_EQ(script.commands()[0].kind, Kind::Until);
    EXPECT_EQ(script.commands()[0].text, "Playing");
    EXPECT_EQ(script.commands()[0].line, 3);
    EXPECT_EQ(script.commands()[1].kind, Kind::Shoot);
    EXPECT_EQ(script.commands()[1].line, 5);
    EXPECT_EQ(script.commands()[2].text, "end.json");
    EXPECT_EQ(script.commands()[2].line, 7);

    // A script without commands is valid and gives an empty list, not an error.
    EXPECT_TRUE(InputScript::parse("", "empty.txt").commands().empty());
    EXPECT_TRUE(InputScript::parse("# only\n\n  # comments\n", "c.txt").commands().empty());
}

TEST(InputScriptTest, RejectsBadLinesNamingTheLine) {
    // The whole message is compared, so a change of wording in the parser has to be made here as
    // well.
    struct Case {
        std::string text;
        std::string message;
    };
    // Each kind of bad number has its own message: "2x" is no number, "nan" is not finite, "1e999"
    // does not fit, and "1e37" fits but lies outside the range. The limits themselves are allowed,
    // as "shoot -1000 1000" parses above while -1000.5 is refused. An unprintable byte is shown as
    // an escape, so byte 1 appears as the four characters \x01.
    const Case cases[] = {
        {"wait 1\n\n# note\nshot 1 2", "script.txt line 4: unknown command 'shot'"},
        {"Shoot 1 2", "script.txt line 1: unknown command 'Shoot'"},
        {"wait 1\r\nshoot 1", "script.txt line 2: 'shoot' needs X and Y"},
        {"press", "script.txt line 1: 'press' needs X and Y"},
        {"shoot abc 2", "script.txt line 1: 'abc' is not a number"},
        {"release 1 2x", "script.txt line 1: '2x' is not a number"},
        {"shoot 1,5 2", "script.txt line 1: '1,5' is not a number"},
        {"shoot +-1 2", "script.txt line 1: '+-1' is not a number"},
        {"shoot 0x10 2", "script.txt line 1: '0x10' is not a number"},
        {"shoot 1 nan", "script.txt line 1: 'nan' is not a finite number"},
        {"shoot -inf 0", "script.txt line 1: '-inf' is not a finite number"},
        {"shoot 1e999 0", "script.txt line 1: '1e999' is out of range"},
        {"shoot 1 2 3", "script.txt line 1: too many words"},
        {"shoot 1\x01 2", "script.txt line 1: '1\\x01' is not a number"},
        {"click", "script.txt line 1: 'click' needs a NAME"},
        {"click PreTutorial//Play",
         "script.txt line 1: 'PreTutorial//Play' has an empty name between slashes"},
        {"click /Play", "script.txt line 1: '/Play' has an empty name between slashes"},
        {"key", "script.txt line 1: 'key' needs a key name (W, L, D, M, E, Escape, Up, Down, PageUp, PageDown, Home or End)"},
        {"key w", "script.txt line 1: unknown key 'w' (W, L, D, M, E, Escape, Up, Down, PageUp, PageDown, Home or End)"},
        {"key Escape now", "script.txt line 1: too many words"},
        {"wait", "script.txt line 1: 'wait' needs SECONDS"},
        {"wait -1", "script.txt line 1: 'wait' needs 0 or more seconds, got -1"},
        {"wait 1 2", "script.txt line 1: too many words"},
        {"until", "script.txt line 1: 'until' needs a STATE"},
        {"until Won", "script.txt line 1: unknown state 'Won'"},
        {"until win", "script.txt line 1: unknown state 'win'"},
        {"until Win soon", "script.txt line 1: 'soon' is not a number"},
        {"until Win -1", "script.txt line 1: 'until' needs a time-out of 0 or more seconds, got -1"},
        {"until Win 5 6", "script.txt line 1: too many words"},
        {"dump", "script.txt line 1: 'dump' needs a FILE"},
        {"dump a b", "script.txt line 1: too many words"},
        {"drag 0 -3 0", "script.txt line 1: 'drag' needs X1 Y1 X2 Y2"},
        {"drag 0 -3 0 3 1", "script.txt line 1: too many words"},
        {"drag 0 -3 up 3", "script.txt line 1: 'up' is not a number"},
        {"wheel", "script.txt line 1: 'wheel' needs a number of notches N"},
        {"wheel two", "script.txt line 1: 'two' is not a number"},
        // Points the physics cannot aim at are refused where they enter.
        {"shoot 1e37 0", "script.txt line 1: '1e37' is outside -1000 to 1000"},
        {"press 3e38 3e38", "script.txt line 1: '3e38' is outside -1000 to 1000"},
        {"drag 0 3 3e38 3e38", "script.txt line 1: '3e38' is outside -1000 to 1000"},
        {"release -1000.5 0", "script.txt line 1: '-1000.5' is outside -1000 to 1000"},
        {"wheel 1e9", "script.txt line 1: '1e9' is outside -1000 to 1000"},
        {"type", "script.txt line 1: 'type' needs a TEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseError(c.text), c.message);
    }
}

// Gives each test a new folder of its own, so files of tests running side by side cannot clash.
class InputScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Not const, because mkdtemp writes the name it chose over the six X characters in place.
        std::string pattern = (std::filesystem::temp_directory_path() / "bs-script-XXXXXX").string();
        // A fatal failure in SetUp makes gtest skip the test body, so no test writes files without
        // its folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller loads it. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(InputScriptFileTest, LoadsAFileAndNamesItInErrors) {
    const InputScript script = InputScript::load(write("good.txt", "until Playing\nshoot 1 2\n"));
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_EQ(script.commands()[1].kind, Kind::Shoot);

    const std::string bad = write("bad.txt", "wait 1\nuntil Won\n");
    try {
        InputScript::load(bad);
        // Reached if load does not throw. FAIL leaves the test at once, and gtest's failures are
        // no InputScriptError, so the handler below does not catch it.
        FAIL() << "no error for " << bad;
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), bad + " line 2: unknown state 'Won'");
    }
}

TEST_F(InputScriptFileTest, UnreadableFilesAreErrors) {
    struct Case {
        std::string path;
        std::string message;
    };
    // Never written, so the path names nothing inside a folder that does exist.
    const std::string missing = (dir / "missing.txt").string();
    // Messages cut a long path at 60 characters; the temporary folder's length depends on the checkout.
    auto shownPath = [](const std::string& p) { return p.size() > 60 ? p.substr(0, 60) + "..." : p; };
    // A path of 60 characters is expected whole, one of 61 as its first 60 and three dots.
    const Case cases[] = {
        {missing, "script '" + shownPath(missing) + "' does not exist"},
        {dir.string(), "script '" + shownPath(dir.string()) + "' is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            InputScript::load(c.path);
            // Not fatal, unlike FAIL, so the second path is still tried.
            ADD_FAILURE() << "no error";
        } catch (const InputScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace bs
