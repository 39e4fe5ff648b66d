/*
 * Checks the readers that turn level text, key-value data and tile XML into the static state of
 * LevelData, and then holds the shipped levels to the campaign's rules. Most cases feed a string
 * straight to a reader and look at the filled grid, colours, moves and stars, or at the exact
 * message of the LevelError thrown. Cases about files write them into the fixture's own folder
 * first. Because the state is static and a keyed line left out keeps its old value, cases reset it
 * or plant values before a read. The shipped levels are read from their real folder and their
 * balls are walked as a graph of touching cells.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "content/GameStatics.h"
#include "field/LevelData.h"
#include "field/LevelError.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TextResources.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// Handed to the reader beside the text as the name to put in its messages. The text itself comes
// from memory, so no such file has to exist.
const std::string kSource = "Levels/7.txt";
const std::string kHeader = "MODE 0\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\n";

// The grid is one flat array, row after row, 11 cells to a row: cell(69, 10) is index 769, the
// last of 770. The column is not checked, so cell(0, 11) would quietly give cell(1, 0); callers
// keep both numbers inside the field.
int cell(int row, int col) { return LevelData::map[static_cast<size_t>(row * 11 + col)]; }

/// Clean level description and a private level folder per test, so parallel test processes
/// never share files; the shipped folder is put back afterwards.
class LevelDataTest : public ::testing::Test {
protected:
    // A fixed seed makes the colours drawn by the fallback the same in each run of a test. The
    // folder has to exist and be set before the test body calls a reader that takes a level
    // number.
    void SetUp() override {
        GameStatics::resetForRun();
        Random::seed(7);
        // The test name keeps tests of one process apart, and the process id keeps apart two
        // processes that run the same test.
        dir = fs::temp_directory_path() /
              ("bs_level_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::create_directories(dir);
        TextResources::setLevelFolder(dir.string());
    }
    void TearDown() override {
        // The shipped folder is set before the private one is deleted, so the setting does not
        // point at a folder that is gone.
        TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
        // With an error code remove_all reports a failed delete instead of throwing, so leftovers
        // in the temp folder do not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
        GameStatics::resetForRun();
    }
    // Binary mode keeps "\r\n" in the text byte for byte on platforms that translate line ends.
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // reader opens it.
    void writeLevel(int n, const std::string& text) {
        std::ofstream(dir / (std::to_string(n) + ".txt"), std::ios::binary) << text;
    }
    // Only the size and limit kind come back in the header; the grid, mode, moves, colours and
    // stars are left in LevelData, where the tests look for them.
    static LevelHeader read(const std::string& text) { return LevelData::ProcessGameText(text, kSource); }
    /// The message of the LevelError the read throws, or a failure when it reads fine.
    static std::string errorOf(const std::function<void()>& readIt) {
        try {
            readIt();
        } catch (const LevelError& e) {
            // The text is copied into the returned string here, while the exception still exists.
            // An exception of another type is not caught and fails the test through the framework.
            return e.what();
        }
        // This failure does not stop the test, so the empty string returned next also fails the
        // caller's comparison, which shows the message that was expected.
        ADD_FAILURE() << "the read did not fail";
        return {};
    }
    static std::string textErrorOf(const std::string& text) {
        return errorOf([&] { read(text); });
    }

    fs::path dir;
};

// The default row fills all 11 columns and ends in 1, so after rows(70) the last cell, (69, 10),
// holds 1. Each row ends with a newline, so more text can be added directly.
std::string rows(int count, const std::string& row = "1 2 3 4 5 1 2 3 4 5 1") {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += row + "\n";
    return out;
}

TEST_F(LevelDataTest, ColoursInPlayFollowTheGridOrFallBackToTheLimit) {
    using C = BallColor;
    struct Case {
        const char* name;
        std::string grid;
        int limit;
        std::vector<C> firstColours;  // the set starts with these, in this order
        size_t size;
    };
    // Only codes 1 to 5 enter the set; 0, 6 and 7 are passed over. In "6 4 4 / 0 1 7 / 2 4 1" the
    // first new colours are 4, 1 and 2, hence violet, blue, green, and the limit of 1 plays no
    // part. Without a colour in the grid the set starts with yellow and red, so a limit of 1 still
    // gives two colours, and a higher limit adds drawn ones.
    const Case cases[] = {
        {"first red, then blue, limit ignored", "0 3 3 1\n1 3", 5, {C::red, C::blue}, 2},
        {"order of first appearance across rows", "6 4 4\n0 1 7\n2 4 1", 1, {C::violet, C::blue, C::green}, 3},
        {"no colour, limit 2", "0 6 7 6\n6", 2, {C::yellow, C::red}, 2},
        {"no colour, limit 1", "6 0", 1, {C::yellow, C::red}, 2},
        {"no colour, limit 3 draws one more", "6", 3, {C::yellow, C::red}, 3},
        {"no colour, limit 5 gives all five", "7", 5, {C::yellow, C::red}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData::reset();
        read("SIZE 11/70\nCOLOR LIMIT " + std::to_string(c.limit) + "\n" + c.grid + "\n");
        const auto& dict = LevelData::colorsDict;
        ASSERT_EQ(dict.size(), c.size);
        std::set<C> seen;
        // The dictionary is walked in key order, so matching a counter proves the keys run 0, 1, 2
        // and on without a gap.
        int expectedKey = 0;
        for (const auto& [key, colour] : dict) {
            EXPECT_EQ(key, expectedKey++);
            EXPECT_GE(static_cast<int>(colour), 1);
            EXPECT_LE(static_cast<int>(colour), 5);
            EXPECT_TRUE(seen.insert(colour).second) << "colour twice: " << toString(colour);
        }
        for (size_t i = 0; i < c.firstColours.size(); ++i)
            EXPECT_EQ(dict.at(static_cast<int>(i)), c.firstColours[i]);
    }
}

// Calls the fallback directly with a limit of 5. Yellow and red come first, which leaves three
// colours to be drawn in one of six orders. The same seed must repeat its order, and the twelve
// seeds together must give more than one.
TEST_F(LevelDataTest, FallbackDrawsThroughTheSeededRandom) {
    std::set<std::vector<BallColor>> orders;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        LevelData::colors = 5;
        Random::seed(seed);
        LevelData::fillColorsFromLimit();
        std::vector<BallColor> first;
        for (const auto& entry : LevelData::colorsDict)
            first.push_back(entry.second);
        Random::seed(seed);
        LevelData::fillColorsFromLimit();
        std::vector<BallColor> again;
        for (const auto& entry : LevelData::colorsDict)
            again.push_back(entry.second);
        EXPECT_EQ(first, again) << "same seed, same colours";
        orders.insert(first);
    }
    EXPECT_GT(orders.size(), 1u) << "the three drawn colours never change order";
}

// Goes through LimitAmount and setLimitAmount, where a value below 0 comes out as 0. Blanks around
// the numbers are allowed, and 999 is the highest limit a LIMIT line may give. The key-value
// reader's test below shows the limitAmount field itself holding -4.
TEST_F(LevelDataTest, MovesNeverGoNegativeThroughTheProperty) {
    const std::pair<const char*, float> cases[] = {
        {"LIMIT 0/30", 30}, {"LIMIT 0/-3", 0}, {"LIMIT  0 / 12 ", 12}, {"LIMIT 0/0", 0}, {"LIMIT 0/999", 999}};
    for (const auto& [line, moves] : cases) {
        SCOPED_TRACE(line);
        read(std::string("SIZE 11/70\n") + line + "\n1\n");
        EXPECT_EQ(LevelData::LimitAmount(), moves);
    }
    LevelData::setLimitAmount(-0.5f);
    EXPECT_EQ(LevelData::LimitAmount(), 0.0f);
    LevelData::setLimitAmount(4.0f);
    EXPECT_EQ(LevelData::LimitAmount(), 4.0f);
}

// In "LIMIT 0/25" the first number is the kind, returned in the header, and the second is the
// number of moves, kept in LevelData. There is no reset between the two reads, since the second
// one checks what stays from the first.
TEST_F(LevelDataTest, KeyedLinesFillTheDescriptionAndTheHeader) {
    LevelHeader h = read("MODE 1\nSIZE 11/40\nLIMIT 0/25\nCOLOR LIMIT 4\nSTARS 1500/3000/4500\n1\n");
    EXPECT_EQ(h.maxCols, 11);
    EXPECT_EQ(h.maxRows, 40);
    EXPECT_EQ(h.limitType, LIMIT::MOVES);
    EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
    EXPECT_EQ(LevelData::LimitAmount(), 25.0f);
    EXPECT_EQ(LevelData::colors, 4);
    EXPECT_EQ(LevelData::star1, 1500);
    EXPECT_EQ(LevelData::star2, 3000);
    EXPECT_EQ(LevelData::star3, 4500);

    // A keyed line a file lacks keeps the previous level's value.
    read("SIZE 11/70\nMODE 2\n1\n");
    EXPECT_EQ(LevelData::mode, ModeGame::Animals);
    EXPECT_EQ(LevelData::star3, 4500);
    EXPECT_EQ(LevelData::LimitAmount(), 25.0f);
}

TEST_F(LevelDataTest, GridTokensReadTheirFirstDigit) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<int> row0;
    };
    // The test adds "\n" to each line, so the last case ends in "\r\n" and its "\r" must not
    // become a token or spoil the 6.
    const Case cases[] = {
        {"two-digit token reads its first digit", "12 3 70", {1, 3, 7}},
        {"runs of blanks are one separator", "1   2  3", {1, 2, 3}},
        {"leading blanks", "   4 5", {4, 5}},
        {"tab between tokens", "1\t2", {1, 2}},
        {"digit with carriage return", "5 6\r", {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        read("SIZE 11/70\n" + c.line + "\n");
        for (size_t k = 0; k < c.row0.size(); ++k)
            EXPECT_EQ(cell(0, static_cast<int>(k)), c.row0[k]) << "column " << k;
        // The cell after the last token must be empty: a run of blanks read as several separators
        // would push tokens to the right. It also shows that the row was cleared, as the case
        // before may have filled this column.
        EXPECT_EQ(cell(0, static_cast<int>(c.row0.size())), 0);
    }
}

TEST_F(LevelDataTest, CrLfFilesReadTheSameAsLf) {
    // Blank lines anywhere, also before SIZE: a CRLF blank line ("\r" alone) is an empty line.
    const std::string lfFiles[] = {
        kHeader + "1 2 3 0 0 0 0 0 3 2 1\n4 5 6 7\n",
        "\nMODE 0\n\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\n\n1 1\n\n2 2\n\n",
    };
    for (const std::string& lf : lfFiles) {
        SCOPED_TRACE(lf);
        std::string crlf;
        for (char ch : lf)
            crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

        LevelData::reset();
        LevelHeader a = read(lf);
        // Copies, not references: the second read writes into the same static map and dictionary,
        // and the comparison would otherwise check them against themselves.
        auto mapA = LevelData::map;
        auto colorsA = LevelData::colorsDict;
        LevelData::reset();
        LevelHeader b = read(crlf);
        EXPECT_EQ(LevelData::map, mapA);
        EXPECT_EQ(LevelData::colorsDict, colorsA);
        EXPECT_EQ(b.maxCols, a.maxCols);
        EXPECT_EQ(b.maxRows, a.maxRows);
        EXPECT_EQ(LevelData::LimitAmount(), 30.0f);
        EXPECT_EQ(LevelData::star3, 300);
        EXPECT_EQ(LevelData::colors, 3);
        // The mode-only reader splits lines the same way.
        LevelData::mode = ModeGame::Rounded;
        // The mode was set to Rounded just before, so finding Vertical proves that "MODE 0\r" was
        // really read.
        LevelData::ProcesDataFromString(crlf, kSource);
        EXPECT_EQ(LevelData::mode, ModeGame::Vertical);
    }
}

// A line with blanks is a grid row without balls, while an empty line is no row at all. In "1 1 /
// blanks / 2 2" the last line therefore fills row 2. If the blank row were dropped, the rows below
// would move up by one and change between even and odd, which decides which cells they touch.
TEST_F(LevelDataTest, LinesWithoutTokensStillTakeAGridRow) {
    const std::pair<const char*, std::string> cases[] = {
        {"a line of blanks", "1 1\n   \n2 2\n"},
        {"a line of blanks with a CRLF end", "1 1\r\n \t\r\n2 2\r\n"},
    };
    for (const auto& [name, grid] : cases) {
        SCOPED_TRACE(name);
        read("SIZE 11/70\n" + grid);
        EXPECT_EQ(cell(0, 0), 1);
        EXPECT_EQ(cell(1, 0), 0) << "the empty row writes nothing";
        EXPECT_EQ(cell(2, 0), 2);
        EXPECT_EQ(cell(2, 1), 2);
    }
    // A truly empty line, or the "\r" of an empty CRLF line, is dropped and takes no row.
    for (const char* text : {"SIZE 11/70\n1\n\n2\n", "SIZE 11/70\r\n1\r\n\r\n2\r\n"}) {
        SCOPED_TRACE(text);
        read(text);
        EXPECT_EQ(cell(1, 0), 2);
    }
}

TEST_F(LevelDataTest, ReaderClearsTheGridSoAShortLevelKeepsNoOldRows) {
    read(kHeader + rows(70));
    // Without this check the last one below could pass on a grid whose far corner had never been
    // filled.
    ASSERT_EQ(cell(69, 10), 1);
    read(kHeader + "3 3\n");
    EXPECT_EQ(cell(0, 0), 3);
    EXPECT_EQ(cell(0, 2), 0);
    EXPECT_EQ(cell(1, 0), 0);
    EXPECT_EQ(cell(69, 10), 0);
}

TEST_F(LevelDataTest, BadTextFailsWithFileLineAndReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"SIZE 11/70\n1 2\n1 x 3\n", "Levels/7.txt line 3: 'x' is not a digit"},
        {"SIZE 11/70\nabc\n", "Levels/7.txt line 2: 'abc' is not a digit"},
        {"SIZE 11/70\n1 8\n", "Levels/7.txt line 2: cell code 8 is not valid (0 to 7)"},
        {"SIZE 11/70\n9\n", "Levels/7.txt line 2: cell code 9 is not valid (0 to 7)"},
        {"MODE 0\n1 2 3\nSIZE 11/70\n", "Levels/7.txt line 2: SIZE must come before the first grid line"},
        {"MODE 0\n\nSIZE 9/70\n", "Levels/7.txt line 3: SIZE must have 11 columns, not 9"},
        {"SIZE 11\n", "Levels/7.txt line 1: SIZE needs columns/rows, e.g. SIZE 11/70"},
        {"SIZE 11/71\n", "Levels/7.txt line 1: SIZE must have 1 to 70 rows, not 71"},
        {"MODE abc\n", "Levels/7.txt line 1: 'abc' is not a number"},
        {"MODE 4\n", "Levels/7.txt line 1: MODE must be 0, 1 or 2, not 4"},
        {"MODE \n", "Levels/7.txt line 1: a number is missing"},
        {"LIMIT 0/3x\n", "Levels/7.txt line 1: '3x' is not a number"},
        {"LIMIT 2/30\n", "Levels/7.txt line 1: LIMIT kind must be 0 (moves), not 2"},
        // The moves label and the win's tally spend moves one by one; 999 is the most they take.
        {"LIMIT 0/1000\n", "Levels/7.txt line 1: a limit of 1000 moves is more than 999"},
        {"LIMIT 0/2147483647\n", "Levels/7.txt line 1: a limit of 2147483647 moves is more than 999"},
        {"STARS 1/2\n", "Levels/7.txt line 1: STARS needs three scores, e.g. STARS 1500/3000/4500"},
        {"COLOR LIMIT 99999999999\n", "Levels/7.txt line 1: '99999999999' is too large"},
        {kHeader + rows(71), "Levels/7.txt line 76: more than 70 grid lines"},
        {kHeader + rows(69) + "1 1 1 1 1 1 1 1 1 1 1 1\n",
         "Levels/7.txt line 75: grid line spills past the field (token 12 of row 69)"},
        // A round level's grid sits six cell rows lower: its rows 65 on have no cells. Rows
        // and columns count from 0, as in the specials file, and the line is named.
        {"MODE 1\nSIZE 11/70\n" + rows(65, "0") + "0 5\n",
         "Levels/7.txt line 68: the ball in row 65, column 1 is past the last row a round level can hold (64)"},
        {"MODE 1\nSIZE 11/70\n1\n" + rows(68, "0") + "0 0 0 0 0 0 0 0 0 0 2\n",
         "Levels/7.txt line 72: the ball in row 69, column 10 is past the last row a round level can hold (64)"},
        // Values that cannot be meant: a level without balls would be won at once and store
        // three stars; a colour limit the fallback cannot meet; one from the previous level.
        {"", "Levels/7.txt: no ball in the grid, nothing to play"},
        {"SIZE 11/70\n\n\n\n", "Levels/7.txt: no ball in the grid, nothing to play"},
        {kHeader + "0 0 0\n   \n", "Levels/7.txt: no ball in the grid, nothing to play"},
        // The one ball spills from a long line into the next row, whose own line then clears it.
        {kHeader + "0 0 0 0 0 0 0 0 0 0 0 5\n0 0 0 0 0 0 0 0 0 0 0\n",
         "Levels/7.txt: no ball in the grid, nothing to play"},
        {"SIZE 11/70\nCOLOR LIMIT 0\n6 6\n",
         "Levels/7.txt line 2: COLOR LIMIT must be 1 to 5 when the grid names no colour, not 0"},
        {"COLOR LIMIT -5\nSIZE 11/70\n7\n",
         "Levels/7.txt line 1: COLOR LIMIT must be 1 to 5 when the grid names no colour, not -5"},
        {"SIZE 11/70\nCOLOR LIMIT 6\n6\n",
         "Levels/7.txt line 2: COLOR LIMIT must be 1 to 5 when the grid names no colour, not 6"},
        {"SIZE 11/70\nCOLOR LIMIT -2147483648\n6\n",
         "Levels/7.txt line 2: COLOR LIMIT must be 1 to 5 when the grid names no colour, not -2147483648"},
        {"SIZE 11/70\n6 7\n",
         "Levels/7.txt: the grid names no colour (only 0, 6 and 7) and there is no COLOR LIMIT line"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        LevelData::reset();
        EXPECT_EQ(textErrorOf(text), message);
    }
}

// A failed read does not roll back. Keyed lines and cells before the bad token stay, even the 3 on
// the same line as the "x", so after a LevelError LevelData holds a part of a level.
TEST_F(LevelDataTest, FailedReadKeepsWhatCameBefore) {
    textErrorOf("MODE 1\nSTARS 10/20/30\nSIZE 11/70\n1 2\n3 x\n");
    EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
    EXPECT_EQ(LevelData::star2, 20);
    EXPECT_EQ(cell(0, 0), 1);
    EXPECT_EQ(cell(0, 1), 2);
    EXPECT_EQ(cell(1, 0), 3);
}

TEST_F(LevelDataTest, EdgesOfTheFieldThatStillRead) {
    // Seventy full rows and a trailing blank line of a CRLF file are fine.
    read(kHeader + rows(70) + "\r\n");
    EXPECT_EQ(cell(69, 10), 1);
    // A twelfth token spills into the next row while that row is still in the field.
    read("SIZE 11/70\n1 1 1 1 1 1 1 1 1 1 1 4\n");
    // Token 12 of row 0 has index 11, which is cell (1, 0). The same spill from row 69 is an
    // error, because index 770 does not exist.
    EXPECT_EQ(cell(1, 0), 4);
}

TEST_F(LevelDataTest, LikelySlipsAreReadAsWrittenWithOneWarningEach) {
    struct Case {
        std::string text;
        std::string warning;  // the one warning line, whole
        std::function<void()> check;
    };
    // The first case has two long tokens, 12 and 34, yet expects only the warning for 12. Its
    // check reads column 2 to show that 34 was still cut to 3.
    const Case cases[] = {
        {"SIZE 11/70\n12 1 34\n",
         "Levels/7.txt line 2: grid token '12' is read as 1: only the first character of a token counts",
         [] { EXPECT_EQ(cell(0, 2), 3); }},
        {"SIZE 11/70\n3x\n",
         "Levels/7.txt line 2: grid token '3x' is read as 3: only the first character of a token counts",
         [] { EXPECT_EQ(cell(0, 0), 3); }},
        {"LIMIT 0/-5\nSIZE 11/70\n1\n",
         "Levels/7.txt line 1: LIMIT of -5 moves is read as 0: the level is lost at once",
         [] { EXPECT_EQ(LevelData::LimitAmount(), 0.0f); }},
        {"LIMIT 0/0\nSIZE 11/70\n1\n", "Levels/7.txt line 1: LIMIT of 0 moves: the level is lost at once", [] {}},
        {"STARS 300/200/100\nSIZE 11/70\n1\n",
         "Levels/7.txt line 1: STARS out of order (300/200/100): each star is still given at its own score",
         [] { EXPECT_EQ(LevelData::star1, 300); }},
        {"STARS -1/2/3\nSIZE 11/70\n1\n", "Levels/7.txt line 1: STARS below 0 are reached by any score",
         [] { EXPECT_EQ(LevelData::star1, -1); }},
        {"COLOR LIMIT -5\nSIZE 11/70\n2 2\n",
         "Levels/7.txt line 1: COLOR LIMIT -5 is outside 1 to 5; unused, the grid names the colours",
         [] { EXPECT_EQ(LevelData::colorsDict.size(), 1u); }},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LevelData::reset();
        // Cleared just before the read, so the log holds only what this text caused. The
        // comparison is with a whole list of one line, so a second warning fails as well as a
        // missing one.
        Log::clear();
        read(c.text);
        EXPECT_EQ(Log::lines(), std::vector<std::string>{c.warning});
        c.check();
    }
    Log::clear();
    read(kHeader + rows(3));
    EXPECT_TRUE(Log::lines().empty()) << "a plain level reads without a word";
    Log::setEcho(true);
}

TEST_F(LevelDataTest, GetTargetReadsOnlyTheMode) {
    const std::pair<int, Target> cases[] = {{0, Target::Top}, {1, Target::Cherry}, {2, static_cast<Target>(2)}};
    for (const auto& [mode, target] : cases) {
        SCOPED_TRACE(mode);
        writeLevel(3, "MODE " + std::to_string(mode) + "\nSTARS 1/2/3\nSIZE 11/70\n1 2\n");
        // A colour and a star score are planted to tell the two effects apart: the call empties
        // the colours but leaves the 77 alone, although the file has its own STARS line. Cell (0,
        // 0) stays 0 although the file's grid starts with 1.
        LevelData::colorsDict[0] = BallColor::green;
        LevelData::star1 = 77;
        EXPECT_EQ(LevelData::GetTarget(3), target);
        EXPECT_TRUE(LevelData::colorsDict.empty());
        EXPECT_EQ(LevelData::star1, 77) << "the mode-only reader reads nothing else";
        EXPECT_EQ(cell(0, 0), 0);
    }
}

TEST_F(LevelDataTest, MissingOrEmptyLevelFileIsAClearError) {
    EXPECT_EQ(errorOf([] { LevelData::ReadLevelText(4); }), "level file " + (dir / "4.txt").string() + " does not exist");
    EXPECT_EQ(errorOf([] { LevelData::GetTarget(4); }), "level file " + (dir / "4.txt").string() + " does not exist");
    writeLevel(5, "");
    EXPECT_EQ(errorOf([] { LevelData::ReadLevelText(5); }), "level file " + (dir / "5.txt").string() + " is empty");
    writeLevel(6, "MODE 1\nMODE x\n");
    // Messages name the file really read, not the resource name.
    EXPECT_EQ(errorOf([] { LevelData::LoadLevel(6); }), (dir / "6.txt").string() + " line 2: 'x' is not a number");
    // A folder with a level's name passes a plain existence check, so it needs a message of its
    // own.
    fs::create_directories(dir / "8.txt");
    EXPECT_EQ(errorOf([] { LevelData::ReadLevelText(8); }),
              "level file " + (dir / "8.txt").string() + " is a folder, not a file");
}

TEST_F(LevelDataTest, KeyValueReaderFillsMissionsModeMovesAndRows) {
    EXPECT_FALSE(LevelData::GetMission(MissionType::Stars).has_value());

    // Rows before "data=" are not read.
    LevelData::ProcessGameDataFromString("3,3\ndata=\n2\n");
    EXPECT_EQ(cell(0, 0), 2);
    EXPECT_EQ(cell(1, 0), 0);
    LevelData::reset();

    LevelData::colorsDict[0] = BallColor::violet;
    LevelData::star1 = 5;
    // The empty line takes no row, so 4 starts row 1 and 7 starts row 2. The twelfth value there
    // is index 2 * 11 + 11 = 33, which is cell (3, 0). Blanks around a value and a comma at the
    // end of a line are accepted. MNS gives stars, circle and entity amounts by position, and the
    // 0 in the middle adds no mission.
    writeLevel(2, "GM=1\nLMT=-4\nMNS 1500/0/4\ndata=\r\n1,2,3\r\n\n4, 5 ,6,\r\n7,0,0,0,0,0,0,0,0,0,0,1\n");
    EXPECT_TRUE(LevelData::LoadDataFromLocal(2));
    EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
    EXPECT_EQ(LevelData::limitAmount, -4.0f) << "stored without the clamp";
    EXPECT_TRUE(LevelData::startReadData);
    EXPECT_EQ(LevelData::requestMissions,
              (std::vector<Mission>{Mission(1500, MissionType::Stars), Mission(4, MissionType::Entity)}));
    EXPECT_FALSE(LevelData::GetMission(MissionType::CircleEntity).has_value());
    ASSERT_TRUE(LevelData::GetMission(MissionType::Entity).has_value());
    EXPECT_EQ(LevelData::GetMission(MissionType::Entity)->amount, 4);
    EXPECT_EQ(cell(0, 0), 1);
    EXPECT_EQ(cell(0, 2), 3);
    EXPECT_EQ(cell(1, 1), 5);
    EXPECT_EQ(cell(1, 2), 6);
    EXPECT_EQ(cell(2, 0), 7);
    EXPECT_EQ(cell(3, 0), 1) << "a twelfth value spills into the next row";
    EXPECT_EQ(LevelData::colorsDict.at(0), BallColor::violet) << "colours and stars are not this reader's";
    EXPECT_EQ(LevelData::star1, 5);

    // Loading again starts a fresh mission list.
    EXPECT_EQ(LevelData::GetScoreTarget(2), 1500);
    // Each load puts in two missions, so a list that was not emptied first would hold four.
    EXPECT_EQ(LevelData::requestMissions.size(), 2u);
    writeLevel(3, "GM=0\n");
    EXPECT_EQ(LevelData::GetScoreTarget(3), 0) << "no stars mission";
}

TEST_F(LevelDataTest, KeyValueReaderRejectsBadValues) {
    const std::pair<std::string, std::string> cases[] = {
        {"GM=x\n", "level text line 1: 'x' is not a number"},
        {"LMT=30\nGM=5\n", "level text line 2: GM must be 0, 1 or 2, not 5"},
        {"LMT=1000\n", "level text line 1: a limit of 1000 moves is more than 999"},
        {"MNS 1/2/3/4\n", "level text line 1: MNS takes at most 3 amounts (stars/circle/entity)"},
        {"data=\n1,2\n3,8\n", "level text line 3: cell code 8 is not valid (0 to 7)"},
        {"data=\n" + rows(70, "0,0,0,0,0,0,0,0,0,0,0") + "1\n",
         "level text line 72: data row spills past the field (value 1 of row 70)"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        LevelData::reset();
        EXPECT_EQ(errorOf([&] { LevelData::ProcessGameDataFromString(text); }), message);
    }
}

std::string tileXml(const std::map<int, std::string>& gids, int count = 770, const std::string& properties = "") {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<map>\n<properties>\n" << properties << "</properties>\n<layer><data>\n";
    for (int i = 0; i < count; ++i) {
        auto it = gids.find(i);
        xml << "<tile gid=\"" << (it == gids.end() ? "0" : it->second) << "\"/>\n";
    }
    xml << "</data></layer>\n</map>\n";
    return xml.str();
}

TEST_F(LevelDataTest, XmlReaderFillsPropertiesTilesAndColours) {
    const std::string props =
        "<property name=\"GM\" value=\"1\"/>\n<property name=\"LMT\" value=\"33\"/>\n"
        "<property name=\"COLORS\" value=\"4\"/>\n<property name=\"STAR1\" value=\"10\"/>\n"
        "<property name=\"STAR2\" value=\"20\"/>\n<property name=\"STAR3\" value=\"30\"/>\n"
        "<property name=\"OTHER\" value=\"not read\"/>\n";
    // The grid starts full of 5, so the zero found in the last cell must have been written by the
    // reader.
    LevelData::map.fill(5);
    // Flat index 12 is row 1, column 1, and 60 is row 5, column 5. The colours enter in tile
    // order, red for 3 and then blue for 1; the second 3 adds nothing and 7 is no colour, so two
    // entries remain.
    LevelData::ProcessGameDataFromXML(tileXml({{0, "3"}, {1, "1"}, {12, "3"}, {60, "7"}}, 770, props));
    EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
    EXPECT_EQ(LevelData::limitAmount, 33.0f);
    EXPECT_EQ(LevelData::colors, 4);
    EXPECT_EQ(LevelData::star1, 10);
    EXPECT_EQ(LevelData::star3, 30);
    EXPECT_EQ(cell(0, 0), 3);
    EXPECT_EQ(cell(0, 1), 1);
    EXPECT_EQ(cell(1, 1), 3);
    EXPECT_EQ(cell(5, 5), 7);
    EXPECT_EQ(cell(69, 10), 0) << "every cell is covered";
    EXPECT_EQ(LevelData::colorsDict, (std::map<int, BallColor>{{0, BallColor::red}, {1, BallColor::blue}}));
    EXPECT_EQ(LevelData::key, 2);

    // Code 6 names no colour, so the fallback with a limit of 2 gives yellow and red, replacing
    // the red and blue of the first document.
    LevelData::ProcessGameDataFromXML(tileXml({{3, "6"}}, 770, "<property name=\"COLORS\" value=\"2\"/>\n"));
    EXPECT_EQ(LevelData::colorsDict, (std::map<int, BallColor>{{0, BallColor::yellow}, {1, BallColor::red}}));
}

TEST_F(LevelDataTest, XmlReaderRejectsBrokenDocuments) {
    // Line numbers: the declaration, <map>, <properties>, </properties>, <layer>, then one tile a line.
    const std::pair<std::string, std::string> cases[] = {
        {"<map><tile gid=\"1\"></map>", "level xml line 1: broken XML (Start-end tags mismatch)"},
        {tileXml({}, 12), "level xml line 17: only 12 tiles, the field needs 770"},
        {tileXml({{2, "8"}}), "level xml line 8: cell code 8 is not valid (0 to 7)"},
        {tileXml({{0, "x"}}), "level xml line 6: 'x' is not a number"},
        {tileXml({}, 770, "<property name=\"STAR1\" value=\"\"/>\n"), "level xml line 4: a number is missing"},
        {tileXml({}, 770, "<property name=\"LMT\" value=\"2147483647\"/>\n"),
         "level xml line 4: a limit of 2147483647 moves is more than 999"},
    };
    for (const auto& [xml, message] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(errorOf([&] { LevelData::ProcessGameDataFromXML(xml); }), message);
    }
    writeLevel(8, tileXml({{0, "2"}}));
    // A mission planted beforehand shows that loading from XML empties the list.
    LevelData::requestMissions.emplace_back(3, MissionType::Stars);
    LevelData::LoadDataFromXML(8);
    EXPECT_TRUE(LevelData::requestMissions.empty());
    EXPECT_EQ(LevelData::colorsDict.at(0), BallColor::green);
}

// Goes through each named value, colours 1 to 7 and states 0 to 10, then one number outside each
// range, which gives an empty name. An empty name gives no state back, and letter case counts:
// "Blue" is not a colour.
TEST(LevelDataNames, ColourAndStateNamesRoundTrip) {
    for (int v = 1; v <= 7; ++v) {
        auto colour = static_cast<BallColor>(v);
        EXPECT_EQ(ballColorFromName(toString(colour)), colour) << v;
    }
    for (int v = 0; v <= 10; ++v) {
        auto state = static_cast<GameState>(v);
        EXPECT_EQ(gameStateFromName(toString(state)), state) << v;
    }
    EXPECT_STREQ(toString(BallColor::centerball), "centerball");
    EXPECT_STREQ(toString(GameState::WaitForTarget2), "WaitForTarget2");
    EXPECT_STREQ(toString(static_cast<BallColor>(0)), "");
    EXPECT_STREQ(toString(static_cast<GameState>(11)), "");
    EXPECT_FALSE(ballColorFromName("Blue").has_value());
    EXPECT_FALSE(gameStateFromName("").has_value());
}

// ---- The shipped levels ----

struct Neighbourhood {
    /// Ball (r, c) touches (r, c±1) and, with odd rows shifted right by half a cell,
    /// (r±1, c) and (r±1, c+1) when r is odd, (r±1, c-1) and (r±1, c) when r is even.
    static std::vector<std::pair<int, int>> of(int r, int c) {
        // For ball (3, 4) the row is odd and d is 1, so it touches (2, 4), (2, 5), (4, 4) and (4,
        // 5) besides its two side cells. For (2, 4) d is -1, giving columns 4 and 3. Cells outside
        // the field are listed too, so the caller must sort them out.
        int d = r % 2 ? 1 : -1;
        return {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r - 1, c + d}, {r + 1, c}, {r + 1, c + d}};
    }
};

bool inField(int r, int c) { return r >= 0 && r < 70 && c >= 0 && c < 11; }

// Collects what can be reached from the seeds through touching balls, using the seed list itself
// as the stack, which is why it is taken by value. The seeds count as reached without a look at
// their cells, so they must be balls in the field.
std::set<std::pair<int, int>> reachable(std::vector<std::pair<int, int>> seeds, bool sameColour) {
    std::set<std::pair<int, int>> seen(seeds.begin(), seeds.end());
    while (!seeds.empty()) {
        // The pair is copied out before pop_back, as a reference to the last element would no
        // longer be valid after it.
        auto [r, c] = seeds.back();
        seeds.pop_back();
        for (auto [nr, nc] : Neighbourhood::of(r, c)) {
            // The field check has to come first, because cell() does not check the column: the
            // right neighbour of (1, 10) is (1, 11), which would read index 22, the ball at (2, 0)
            // on the other side of the field.
            if (!inField(nr, nc) || cell(nr, nc) == 0 || seen.count({nr, nc}))
                continue;
            // Compared with the ball it was reached from, which has its seed's colour by the same
            // rule, so a group does not change colour on the way.
            if (sameColour && cell(nr, nc) != cell(r, c))
                continue;
            // Marked when pushed, not when popped, so a ball touched from several sides goes on
            // the stack once and the loop ends.
            seen.insert({nr, nc});
            seeds.push_back({nr, nc});
        }
    }
    return seen;
}

// The campaign's rules for every shipped level. Moves, stars and how hard a picture's groups
// make it are measured by the validation tool from the automatic player's games (so no
// formula ties them to the ball count here); what is checked is what a level needs to start
// sound.
TEST(LevelDataShipped, EveryLevelReadsAndFollowsTheDesignRules) {
    TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
    int levels = 0;
    // Levels are counted from 1 up to the first number without a file. A gap in the first hundred
    // therefore ends the loop early and fails the count at the end.
    for (int level = 1;
         std::filesystem::exists(std::filesystem::path(BLOOMSHOT_LEVELS_DIR) / (std::to_string(level) + ".txt"));
         ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ++levels;
        // Without this a level that lacks a keyed line would be checked with the values of the
        // level before it.
        LevelData::reset();
        LevelHeader header;
        std::string text;
        // The text and header are declared outside because the macro's block has its own scope. A
        // level that cannot be read stops the whole test here, as the checks below would look at a
        // half-filled grid.
        ASSERT_NO_THROW({
            text = LevelData::ReadLevelText(level);
            header = LevelData::ProcessGameText(text, LevelData::levelFileName(level));
        });
        EXPECT_EQ(header.maxCols, 11);

        std::vector<std::pair<int, int>> balls;
        std::set<int> colours;
        int randomBalls = 0, centreBalls = 0;
        for (int r = 0; r < 70; ++r)
            for (int c = 0; c < 11; ++c) {
                int code = cell(r, c);
                if (code == 0)
                    continue;
                balls.push_back({r, c});
                if (code <= 5)
                    colours.insert(code);
                randomBalls += code == 6;
                centreBalls += code == 7;
            }
        const int count = static_cast<int>(balls.size());
        EXPECT_GE(colours.size(), 3u);
        // At most one ball in twenty: a level of 60 balls may have 3 random ones. Multiplying
        // avoids the rounding of a whole-number division.
        EXPECT_LE(randomBalls * 20, count) << "random balls are used sparingly";

        // The balls that hold the rest: the centre ball in a round level, the filled cells of the
        // top row in the others.
        std::vector<std::pair<int, int>> anchors;
        if (LevelData::mode == ModeGame::Rounded) {
            EXPECT_EQ(centreBalls, 1);
            for (auto [r, c] : balls)
                if (cell(r, c) == static_cast<int>(BallColor::centerball))
                    anchors.push_back({r, c});
        } else {
            EXPECT_EQ(centreBalls, 0);
            for (int c = 0; c < 11; ++c) {
                if (LevelData::mode == ModeGame::Vertical) {
                    EXPECT_NE(cell(0, c), 0) << "top row hole at column " << c << " would count as a target at once";
                }
                if (cell(0, c) != 0)
                    anchors.push_back({0, c});
            }
        }
        // The walk enters only filled cells, so equal counts mean that each ball hangs on an
        // anchor through others. A level with balls but no anchor gives 0 and fails too.
        EXPECT_EQ(reachable(anchors, false).size(), balls.size()) << "a ball hangs free of the field at the start";

        EXPECT_GE(LevelData::LimitAmount(), 8.0f);
        EXPECT_LE(LevelData::LimitAmount(), 60.0f) << "a level takes minutes, not a quarter of an hour";
        EXPECT_GT(LevelData::star1, 0);
        // Thresholds a player can tell apart: each at least a tenth above the one before.
        EXPECT_GE(LevelData::star2 * 10, LevelData::star1 * 11);
        // In whole numbers, a second star at 2000 asks for a third at 2200 or more.
        EXPECT_GE(LevelData::star3 * 10, LevelData::star2 * 11);
    }
    EXPECT_GE(levels, 100) << "the campaign has 100 levels";
    LevelData::reset();
}

// A level that reads but cannot be played as it stands is refused, naming the file.
TEST_F(LevelDataTest, UnplayableLevelsAreRefused) {
    const std::string full = "1 1 2 2 3 3 1 1 2 2 3\n";
    // No reset stands between the cases. When the second is read, LevelData still has the STARS
    // values of the first, yet the line must be reported missing, so the check cannot go by the
    // values kept there. The two short top rows leave 6 and 8 of 11 cells empty.
    const struct {
        std::string text, error;
    } cases[] = {
        {"MODE 0\nSIZE 11/70\nSTARS 1/2/3\n" + full, "Levels/7.txt: no LIMIT line"},
        {"MODE 0\nSIZE 11/70\nLIMIT 0/30\n" + full, "Levels/7.txt: no STARS line"},
        {kHeader + "1 1 0 0 0 2 0 0 0 3 3\n", "Levels/7.txt: 6 empty cells in the top row"},
        {kHeader + "1 2 3\n", "Levels/7.txt: 8 empty cells in the top row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LevelData::checkPlayable(LevelData::ProcessGameText(c.text, kSource), kSource);
            ADD_FAILURE() << "no error";
        } catch (const LevelError& e) {
            // rfind with position 0 tests only whether the message starts with the expected text,
            // so it may go on with more detail.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
    // Five free top cells, or a short top row on a field without target stars, play.
    EXPECT_NO_THROW(LevelData::checkPlayable(LevelData::ProcessGameText(kHeader + "1 1 0 0 0 2 0 0 3 3 3\n", kSource), kSource));
    // The row "1 2 3" leaves 8 top cells empty, which was refused above in mode 0 but is accepted
    // in mode 2.
    EXPECT_NO_THROW(LevelData::checkPlayable(
        LevelData::ProcessGameText("MODE 2\nSIZE 11/70\nLIMIT 0/30\nSTARS 1/2/3\n1 2 3\n", kSource), kSource));
}

}  // namespace
}  // namespace bs
