// The editor's level document: every shipped level keeps its bytes through a load and a save,
// and what it writes after an edit is what the game's reader reads.
#include "field/LevelDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "field/LevelData.h"
#include "field/LevelSpecials.h"

namespace bs {

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(LevelDocument, EveryShippedLevelSavesBackByteForByte) {
    const fs::path folder = fs::path(BLOOMSHOT_LEVELS_DIR);
    int levels = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(e.path().filename().string());
        fs::path specials = e.path();
        specials.replace_extension(".specials");
        const std::string text = slurp(e.path());
        const bool has = fs::exists(specials);
        const std::string specialsBody = has ? slurp(specials) : "";
        LevelDocument d = LevelDocument::read(text, specialsBody, has);
        EXPECT_EQ(d.levelText(), text);
        EXPECT_EQ(d.hasSpecialsFile(), has);
        if (has) {
            EXPECT_EQ(d.specialsText(), specialsBody);
        }
        // What the document holds is what the game reads.
        LevelData::reset();
        LevelData::ProcessGameText(text, "level");
        for (int r = 0; r < LevelData::mapRows; ++r)
            for (int c = 0; c < LevelData::mapColumns; ++c)
                ASSERT_EQ(d.cell(r, c), LevelData::map[static_cast<size_t>(r * 11 + c)]) << r << "," << c;
        EXPECT_EQ(d.moves, static_cast<int>(LevelData::LimitAmount()));
        EXPECT_EQ(d.stars, (std::array<int, 3>{LevelData::star1, LevelData::star2, LevelData::star3}));
        EXPECT_EQ(d.mode, LevelData::mode);
        ++levels;
    }
    EXPECT_GT(levels, 0);
}

TEST(LevelDocument, KeepsOddFilesAsTheyStand) {
    // Line ends, blank lines, a missing final newline, a byte-order mark, short rows, comments
    // and a line the reader would refuse: none of it is touched while its values stay.
    const std::string cases[] = {
        "MODE 1\r\nSIZE 11/70\r\nLIMIT 0/12\r\n\r\n1 2 3\r\n",
        "\xEF\xBB\xBF"
        "MODE 0\nSIZE  11 / 70\n\n\nLIMIT 0/5\n3 3  3\n12 x 4",
        "",
        "MODE 0\nbroken line\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LevelDocument::read(text, "", false).levelText(), text);
    }
    const std::string specialsBody = "# a comment\nlight 0 1 # lit\n\ncloud,1,2\nnot a line\nlight 0 1";
    EXPECT_EQ(LevelDocument::read("", specialsBody, true).specialsText(), specialsBody) << "duplicates and bad lines stay too";
}

TEST(LevelDocument, EditsRewriteOnlyTheirLinesAndTheReaderReadsThem) {
    const std::string text =
        "MODE 0\r\nSIZE 11/70\r\nLIMIT 0/12\r\nCOLOR LIMIT 3\r\n1 1 2 2 3 3 1 1 2 2 3\r\n"
        "2 2 3 3 1 1 2 2 3 3 0\r\n";
    const std::string specialsBody = "# specials\nlight 0 4\ncloud 1 2 # keep me\n";
    LevelDocument d = LevelDocument::read(text, specialsBody, true);
    d.moves = 20;
    d.stars = {100, 200, 300};  // the file has no STARS line: it is added after the keyed ones
    d.setCell(1, 0, 5);
    d.setCell(3, 10, 4);  // two rows below the last: the grid grows
    d.setSpecial(0, 4, std::nullopt);
    d.setSpecial(1, 2, LevelSpecials::Kind::black_hole);
    d.setSpecial(3, 10, LevelSpecials::Kind::animal);
    EXPECT_EQ(d.levelText(),
              "MODE 0\r\nSIZE 11/70\r\nLIMIT 0/20\r\nCOLOR LIMIT 3\r\nSTARS 100/200/300\r\n"
              "1 1 2 2 3 3 1 1 2 2 3\r\n5 2 3 3 1 1 2 2 3 3 0\r\n"
              "0 0 0 0 0 0 0 0 0 0 0\r\n0 0 0 0 0 0 0 0 0 0 4\r\n");
    EXPECT_EQ(d.specialsText(), "# specials\nblack_hole 1 2\nanimal 3 10\n");

    LevelData::reset();
    LevelData::ProcessGameText(d.levelText(), "level");
    EXPECT_EQ(LevelData::LimitAmount(), 20);
    EXPECT_EQ(LevelData::star3, 300);
    EXPECT_EQ(LevelData::map[1 * 11 + 0], 5);
    EXPECT_EQ(LevelData::map[3 * 11 + 10], 4);
    auto entries = LevelSpecials::read(d.specialsText(), "specials");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].kind, LevelSpecials::Kind::animal);

    // Loaded again, the saved files give the same level; painted rows left empty go again.
    LevelDocument again = LevelDocument::read(d.levelText(), d.specialsText(), true);
    EXPECT_TRUE(again.sameLevel(d));
    LevelDocument blank = LevelDocument::blank();
    blank.setCell(2, 3, 1);
    blank.setCell(2, 3, 0);
    blank.trimAddedRows();
    EXPECT_EQ(blank.levelText(), LevelDocument::blank().levelText());
    EXPECT_FALSE(blank.hasSpecialsFile());
}

TEST(LevelDocument, GridRowOfAReaderLine) {
    const std::string text = "MODE 0\nSIZE 11/70\n\n1 1\n2 2\n";
    EXPECT_EQ(LevelDocument::gridRowOfLine(text, 4), 0);
    EXPECT_EQ(LevelDocument::gridRowOfLine(text, 5), 1);
    EXPECT_EQ(LevelDocument::gridRowOfLine(text, 2), std::nullopt);
    EXPECT_EQ(LevelDocument::gridRowOfLine(text, 3), std::nullopt);
}

}  // namespace bs
