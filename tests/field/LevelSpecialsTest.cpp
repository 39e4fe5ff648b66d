/*
 * Checks the text that places special balls on a level, from parsing it to finding the balls on a
 * built field. The parsing tests give level text to LevelData::ProcessGameText before
 * LevelSpecials::read, because an entry is judged against the grid and mode that LevelData holds.
 * The loading test does the same through LevelSpecials::load with real file system objects in a
 * temporary folder, and the SpecialsPlaced tests open whole levels and look at tags, targets and
 * positions. LevelData and the level folder are global, so tests reset them before use or put them
 * back.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "GameWorld.h"
#include "content/GameHooks.h"
#include "field/Layer.h"
#include "field/LevelError.h"
#include "field/LevelSpecials.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Animator.h"

namespace bs::test {

namespace {

// The only hole is row 1, column 10, counting from 0. The fault table needs it for "no ball to
// replace".
const char* kHanging =
    "MODE 0\nSIZE 11/70\nLIMIT 0/9\nCOLOR LIMIT 2\nSTARS 1/2/3\n"
    "1 1 1 1 1 1 1 1 1 1 1\n"
    "2 2 2 2 2 2 2 2 2 2 0\n"
    "1 1 1 1 1 1 1 1 1 1 1\n";
// MODE 2 makes the reader ask for at least one animal and refuse one in row 0.
const char* kAnimals =
    "MODE 2\nSIZE 11/70\nLIMIT 0/9\nCOLOR LIMIT 2\nSTARS 1/2/3\n"
    "1 1 1 1 1 1 1 1 1 1 1\n"
    "2 2 2 2 2 2 2 2 2 2 0\n";
// The 7 in column 5 is the centre ball that a special may not replace.
const char* kRound =
    "MODE 1\nSIZE 11/70\nLIMIT 0/9\nCOLOR LIMIT 2\nSTARS 1/2/3\n"
    "1 1 1 1 1 7 1 1 1 1 1\n";

/// The message of reading `specials` against `level`, empty when it reads.
std::string readError(const char* level, const std::string& specials) {
    // LevelData is static, so the previous case's grid and mode must go before this level is read.
    LevelData::reset();
    LevelData::ProcessGameText(level, "Levels/5.txt");
    try {
        LevelSpecials::read(specials, "Levels/5.specials");
    } catch (const LevelError& e) {
        return e.what();
    }
    // Empty means no error. Only LevelError is caught above, so an exception of another type fails
    // the test.
    return {};
}

}  // namespace

TEST(LevelSpecialsFile, ReadsKindsCellsCommentsAndSeparators) {
    LevelData::reset();
    LevelData::ProcessGameText(kHanging, "Levels/5.txt");
    auto e = LevelSpecials::read("\xEF\xBB\xBF# header\r\nlight 1 2 # a comment\r\n\r\ncloud, 2, 3\nempty\t0 10\n",
                                 "Levels/5.specials");
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, LevelSpecials::Kind::light);
    EXPECT_EQ(e[0].row, 1);
    EXPECT_EQ(e[0].col, 2);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].kind, LevelSpecials::Kind::cloud);
    EXPECT_EQ(e[1].line, 4);
    EXPECT_EQ(e[2].kind, LevelSpecials::Kind::empty);
    EXPECT_EQ(e[2].col, 10);
    for (const char* k : {"light", "cloud", "black_hole", "animal", "empty", "rainbow"}) {
        auto kind = LevelSpecials::kindFromName(k);
        ASSERT_TRUE(kind) << k;
        EXPECT_STREQ(LevelSpecials::name(*kind), k);
    }
}

TEST(LevelSpecialsFile, EveryFaultNamesTheFileAndLine) {
    // The grid has 70 rows even where the text gives none. Row 70 is therefore outside, while row
    // 5, column 5 is inside but has no ball, and the two get different messages.
    struct Case {
        const char* level;
        const char* specials;
        // Text the error must contain; most cases leave out the file path.
        const char* message;
    } cases[] = {
        {kHanging, "lamp 1 2", "Levels/5.specials line 1: 'lamp' is not a special"},
        {kHanging, "Light 1 2", "line 1: 'Light' is not a special"},
        {kHanging, "\n# two\nlight 1", "line 3: needs a kind, a row and a column"},
        {kHanging, "light 1 2 3", "line 1: needs a kind, a row and a column"},
        {kHanging, "light 1 x", "line 1: column 'x' is not a whole number"},
        {kHanging, "light 1.5 2", "line 1: row '1.5' is not a whole number"},
        {kHanging, "light 70 2", "line 1: row 70, column 2 is outside the grid"},
        {kHanging, "light -1 2", "line 1: row -1, column 2 is outside the grid"},
        {kHanging, "light 1 11", "line 1: row 1, column 11 is outside the grid"},
        {kHanging, "light 1 10", "line 1: no ball at row 1, column 10 to replace"},
        {kHanging, "light 5 5", "line 1: no ball at row 5, column 5"},
        {kHanging, "light 0 0\ncloud 0 0", "line 2: row 0, column 0 already has a special (line 1)"},
        {kRound, "cloud 0 5", "line 1: the centre ball at row 0, column 5 cannot be replaced"},
        {kAnimals, "animal 0 3", "line 1: an animal in row 0 touches the top and can never fall"},
        {kAnimals, "light 1 1\n", "Levels/5.specials: an Animals level needs at least one animal"},
        {kAnimals, "", "Levels/5.specials: an Animals level needs at least one animal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.specials);
        std::string msg = readError(c.level, c.specials);
        EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
    }
    // What is fine elsewhere: an animal in row 0 of a hanging level, a level without specials.
    EXPECT_EQ(readError(kHanging, "animal 0 3"), "");
    EXPECT_EQ(readError(kHanging, "# nothing here\n"), "");
    // Row 1 meets both rules of the mode: there is an animal, and it does not touch the top.
    EXPECT_EQ(readError(kAnimals, "animal 1 3"), "");
}

// A specials file that is there but cannot be taken was ignored: the level played without
// its specials, and an Animals level said the file was missing.
TEST(LevelSpecialsFile, AFileThatExistsButCannotBeReadIsAnErrorNamingIt) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X's, so it needs a writable string, and `dir` can be
    // taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "bs-specials-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    TextResources::setLevelFolder(dir.string());
    const std::string file = (dir / "5.specials").string();
    // Each case puts something unusable at the same path. The oversized file is one byte over the
    // limit and all '#', so its size alone can be the reason for refusing it.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string why;
    } cases[] = {
        {"folder", [&] { fs::create_directory(file); }, "is a folder, not a file"},
        {"fifo", [&] { ::mkfifo(file.c_str(), 0600); }, "is not a regular file"},
        {"loop", [&] { fs::create_symlink(file, file); }, "cannot be read (Too many levels of symbolic links)"},
        {"too large", [&] { std::ofstream(file) << std::string(InputFile::kMaxBytes + 1, '#'); },
         "is larger than 1 MB"},
    };
    // Both modes are tried, since a hanging level may do without the file and an Animals level may
    // not. Neither may treat an unusable file as an absent one.
    for (const char* level : {kHanging, kAnimals}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (level == kAnimals ? " (animals)" : ""));
            // remove_all also takes the folder case, and it removes the self-referring link
            // without following it.
            fs::remove_all(file);
            c.make();
            LevelData::reset();
            LevelData::ProcessGameText(level, "Levels/5.txt");
            // Stays in place if nothing is thrown, so the comparison below fails with a readable
            // text.
            std::string msg = "(no error)";
            try {
                LevelSpecials::load(5);
            } catch (const LevelError& e) {
                msg = e.what();
            }
            EXPECT_EQ(msg, "specials file " + file + " " + c.why);
        }
    }
    fs::remove_all(file);
    LevelData::reset();
    LevelData::ProcessGameText(kHanging, "Levels/5.txt");
    EXPECT_TRUE(LevelSpecials::load(5).empty()) << "a hanging level needs no specials file";
    // The folder setting outlives this test, so it is put back before the temporary folder is
    // deleted.
    TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
    fs::remove_all(dir);
}

class SpecialsPlaced : public GameWorld {};

TEST_F(SpecialsPlaced, EachKindSitsInItsCellAndShowsInTheDump) {
    openLevel(20);
    step(2);
    // Checked first, since a level that failed to build would make each lookup below fail for an
    // unrelated reason.
    ASSERT_EQ(creatorBall::buildError, "");
    // None of these cells is in row 0, so none may be a target.
    struct Case {
        int row, col;
        const char* tag;
    } cases[] = {{3, 2, "light"},  {2, 5, "cloud"}, {2, 8, "black_hole"},
                 {1, 4, "animal"}, {1, 7, "empty"}, {3, 6, "rainbow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* b = ballAt(c.row, c.col);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->tag(), c.tag);
        EXPECT_EQ(b->layer(), layerIndex(Layer::Ball));
        EXPECT_FALSE(b->getComponent<ball>()->isTarget) << "a hanging level's targets are its top row";
    }
    EXPECT_NE(ballAt(3, 6)->name().find("Rainbow"), std::string::npos);
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(ballAt(3, 2)->name().rfind("ball", 0), 0u) << "pops move it off the ball layer";
    nlohmann::json j;
    GameHooks::get().fillDump(j);
    std::set<std::string> tags;
    for (auto& b : j["balls"])
        tags.insert(b["tag"].get<std::string>());
    for (const Case& c : cases)
        EXPECT_TRUE(tags.count(c.tag)) << c.tag;
    EXPECT_EQ(j["balls"].size(), 42u) << "each special replaced a ball; none was added";
    step(2);
    for (auto& c : mainscript::colorsDict)
        EXPECT_LE(static_cast<int>(c.second), 5) << "specials are no colours";
    // A rainbow ball lent a colour by a shot keeps that colour off the field's colours.
    ballAt(3, 6)->setTag("violet");
    // Collects the colours again now that the tag has changed. Level 20 must have no violet ball
    // of its own for this to prove anything.
    ms()->GetColorsInGame();
    for (auto& c : mainscript::colorsDict) EXPECT_NE(c.second, BallColor::violet);
}

TEST_F(SpecialsPlaced, AnimalsAreTheTargetsOfAnAnimalsLevel) {
    openLevel(22);
    step(2);
    ASSERT_EQ(creatorBall::buildError, "");
    // The one animal is the whole count; the top row adds nothing to it.
    EXPECT_EQ(ms()->TotalTargets, 1);
    EXPECT_TRUE(ballAt(2, 5)->getComponent<ball>()->isTarget);
    EXPECT_FALSE(ballAt(0, 5)->getComponent<ball>()->isTarget) << "no top-row targets in this mode";
}

TEST_F(SpecialsPlaced, ABrokenOrMissingSpecialsFileStopsTheLevel) {
    // Level 24 has a specials file with a bad line, so the error names that file. Level 23 lacks
    // its animals, so the error names the level's .txt.
    struct Case {
        int level;
        const char* message;
    } cases[] = {
        {24, "/24.specials line 2: column 'x' is not a whole number"},
        {23, "/23.txt: an Animals level needs its animals placed in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        openLevel(c.level);
        step(2);
        EXPECT_NE(creatorBall::buildError.find(c.message), std::string::npos) << creatorBall::buildError;
        EXPECT_EQ(fieldBalls(), 0) << "nothing is laid out";
        EXPECT_NE(Engine::get().scene().findPath("Canvas/LevelError"), nullptr);
    }
}

// Fillers drifted off their cells and into their neighbours: the idle bob moved the ball, and
// a neighbour's wobble, which starts from where the ball stands, kept the bob's offset.
TEST_F(SpecialsPlaced, AFillerBobsAsAPictureAndKeepsItsCell) {
    openLevel(20);
    step(2);
    GameObject* filler = ballAt(1, 7);
    ASSERT_NE(filler, nullptr);
    ASSERT_EQ(filler->tag(), "empty");
    const Vector3 home = filler->transform().localPosition();
    auto* sr = filler->getComponent<SpriteRenderer>();
    auto* bl = filler->getComponent<ball>();
    // Largest values over the whole run, so one bad frame is enough to fail.
    float pictureMoved = 0, offCell = 0;
    // Hits next to it at many points of its bob, each wobbling the balls around it; between
    // wobbles the ball itself must sit on its cell.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        // 720 frames give 32 hits, at frames 0, 23, 46 and so on up to 713.
        if (frame % 23 == 0) {
            ms()->animTable.clear();
            if (GameObject* n = ballAt(1, 6))
                n->getComponent<ball>()->PlayHitAnim(n->transform().position(), ms()->animTable);
        }
        step();
        pictureMoved = std::max(pictureMoved, std::fabs(sr->offset.y));
        // A wobble rightly moves the ball, so only frames without one count.
        if (!bl->animStarted)
            offCell = std::max(offCell, (filler->transform().localPosition() - home).magnitude());
    }
    EXPECT_LT(offCell, 1e-3f);
    // Without this, a filler that had stopped bobbing would pass the check above.
    EXPECT_GT(pictureMoved, 0.01f) << "it still bobs, as a picture";
}

}  // namespace bs::test
