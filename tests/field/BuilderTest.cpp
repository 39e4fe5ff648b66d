#include <fstream>
#include <sstream>

#include "GameWorld.h"
#include "content/GameHud.h"
#include "content/GoalPreview.h"
#include "field/Grid.h"
#include "field/LockLevelRounded.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIText.h"
#include "scenery/Bug.h"
#include "scenery/SmoothMove.h"

namespace bs::test {

TEST(GridTest, DrawingOrderFollowsHeight) {
    // Higher cells get smaller orders, so lower balls are drawn over them. The steps are uneven:
    // five units up takes 4 off the 10 at height zero, five units down adds 10, and 4.9 and 5
    // share order 6.
    struct Case {
        float y;
        int order;
    } cases[] = {{0, 10}, {5, 6}, {-5, 20}, {4.9f, 6}, {5.0f, 6}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(Grid::sortingOrderFor(c.y), c.order);
    }
}

class GridBusy : public GameWorld {};

TEST_F(GridBusy, SettingAndClearingOccupants) {
    openLevel(1);
    step(3);
    GameObject* cellObj = builder()->GetSquare(1, 8);
    Grid* g = cellObj->getComponent<Grid>();
    GameObject* b = ballAt(0, 0);
    ASSERT_NE(b, nullptr);
    auto* sr = b->getComponent<SpriteRenderer>();
    // Busy with an argument sets the occupant and also updates the ball, giving it the cell's
    // drawing order and a link back to the cell; without an argument it reads the occupant.
    g->Busy(b);
    EXPECT_EQ(sr->sortingOrder, Grid::sortingOrderFor(cellObj->transform().position().y));
    EXPECT_EQ(b->getComponent<ball>()->mesh.get(), cellObj);
    g->Busy(nullptr);
    EXPECT_EQ(g->Busy(), nullptr);
    EXPECT_EQ(b->getComponent<ball>()->mesh.get(), cellObj) << "clearing a cell leaves the old ball alone";
    b->getComponent<ball>()->NotSorting = true;
    sr->sortingOrder = 77;
    // For a ball marked NotSorting neither the order nor the link changes: it keeps 77 and still
    // points at cell (1, 8), though it was put in (1, 9).
    builder()->GetSquare(1, 9)->getComponent<Grid>()->Busy(b);
    EXPECT_EQ(sr->sortingOrder, 77);
    EXPECT_EQ(b->getComponent<ball>()->mesh.get(), cellObj);
}

class Builder : public GameWorld {};

TEST_F(Builder, TargetStarsOnlyForEmptyTopCellsOfHangingLevels) {
    openLevel(6);  // mode 0, two empty cells in the top row
    step(2);
    EXPECT_EQ(Engine::get().scene().findObjectsOfType<SmoothMove>().size(), 2u);
    EXPECT_EQ(ms()->TargetCounter1(), 2) << "stars made before play count at once";
    EXPECT_TRUE(ballAt(0, 0)->getComponent<ball>()->isTarget);
    EXPECT_FALSE(ballAt(1, 0)->getComponent<ball>()->isTarget);
    openLevel(3);  // mode 2, an empty top cell
    step(2);
    EXPECT_TRUE(Engine::get().scene().findObjectsOfType<SmoothMove>().empty());
    EXPECT_FALSE(ballAt(0, 1)->getComponent<ball>()->isTarget);
}

// Players could not tell which balls counted: each target ball carries a star until it pops
// or falls, and the goal panel shows the level's own top rows with the same stars.
TEST_F(Builder, TargetBallsCarryAStarUntilTheyGoAndTheGoalPanelShowsThem) {
    // A missing star and an inactive one both count as no mark, so the checks hold whichever way
    // the star is taken off.
    auto mark = [](GameObject* b) {
        Transform* t = b->transform().find(creatorBall::kTargetMark);
        return t && t->gameObject().activeSelf();
    };
    openLevel(1);  // eleven balls in the top row, two below
    ASSERT_TRUE(runUntilState(GameState::PreTutorial, 600));
    step();
    EXPECT_TRUE(mark(ballAt(0, 3)));
    EXPECT_FALSE(mark(ballAt(1, 4)));
    auto* preview = Engine::get().scene().findObjectsOfType<GoalPreview>().front();
    EXPECT_EQ(preview->balls(), 13);
    EXPECT_EQ(preview->targets(), 11);
    GameObject* popped = ballAt(0, 3);
    // No step follows, so the star has to go within the call itself, not on a later frame; the
    // same holds for StartFall below.
    ms()->destroy(popped);
    EXPECT_FALSE(mark(popped));
    GameObject* fallen = ballAt(0, 5);
    fallen->getComponent<ball>()->StartFall();
    EXPECT_FALSE(mark(fallen));

    openLevel(4);  // a round level: no targets to mark, its own picture
    ASSERT_TRUE(runUntilState(GameState::PreTutorial, 600));
    step();
    EXPECT_EQ(Engine::get().scene().findObjectsOfType<GoalPreview>().front()->balls(), 0);
}

TEST_F(Builder, RoundLevelsPutFileRowZeroOnCellRowSix) {
    openLevel(4);
    step(2);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::PreTutorial) << "no opening scroll";
    // With file row 0 on cell row 6, the centre ball at cell row 11 comes from file row 5 and its
    // neighbour at 10 from file row 4. Cell row 4 lies above the first file row, so it stays
    // empty.
    GameObject* flower = ballAt(11, 5);
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->tag(), "centerball");
    EXPECT_NE(ballAt(10, 4), nullptr);
    EXPECT_EQ(ballAt(4, 4), nullptr);
    EXPECT_EQ(Engine::get().scene().find("TopBorder")->transform().parent(), nullptr) << "the top is detached";
    EXPECT_NE(Engine::get().scene().find("-Meshes")->getComponent<LockLevelRounded>(), nullptr);
}

TEST_F(Builder, StartScrollBringsTheLowestBallToItsHeight) {
    openLevel(2);  // lowest ball in row 19, about y = -5.2
    step(2);
    float y0 = ballAt(19, 5)->transform().position().y;
    EXPECT_LT(y0, -5.0f);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::BlockedGame);
    ASSERT_TRUE(runUntilState(GameState::PreTutorial, 200));
    EXPECT_LE(Time::time(), 1.8f);
    // The field moves up as a whole until its lowest ball is at 1.2, a rise of more than 6 units
    // from where it began.
    EXPECT_NEAR(ballAt(19, 5)->transform().position().y, 1.2f, 0.02f);
}

TEST_F(Builder, LevelThatFitsDoesNotScrollButStillPassesBlockedGame) {
    openLevel(1);
    step(2);
    float y0 = ballAt(0, 0)->transform().position().y;
    // BlockedGame has to be seen even with nothing to scroll, so code that waits for that state
    // works on short levels too.
    EXPECT_EQ(GamePlay::GameStatus(), GameState::BlockedGame);
    ASSERT_TRUE(runUntilState(GameState::PreTutorial, 60));
    EXPECT_FLOAT_EQ(ballAt(0, 0)->transform().position().y, y0);
}

// The field came to rest below the top: an in-game scroll down carried it a frame past its
// stop, and a scroll started while another ran left it wherever the last one stopped.
TEST_F(Builder, InGameScrollsLeaveTheTopRowAtItsRest) {
    struct Case {
        const char* what;
        float lift;  ///< how far above its rest the field starts
        int gap;     ///< frames between two scrolls
    } cases[] = {{"one scroll", 3, 200},         {"one after another", 3, 150},
                 {"overlapping", 3, 7},          {"overlapping closely", 6, 2},
                 {"a field already at rest", 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(1);  // a field that fits: it rests with its top at the top
        GameObject* meshes = Engine::get().scene().find("-Meshes");
        GameObject* top = Engine::get().scene().find("TopBorder");
        meshes->transform().setPosition(meshes->transform().position() + Vector3{0, c.lift, 0});
        for (int i = 0; i < 12; ++i) {
            builder()->MoveLevelDown();
            step(c.gap);
        }
        step(200);
        EXPECT_NEAR(top->transform().position().y, creatorBall::topLimit, 0.005f);
        EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    }
}

// A game scene opened on its own (no level chosen) plays level 1 but its label said "Level 0".
TEST_F(Builder, TheLevelLabelNamesTheLevelBeingPlayed) {
    for (int chosen : {0, 3}) {
        SCOPED_TRACE(chosen);
        PlayerPrefs::deleteAll();
        if (chosen) PlayerPrefs::setInt("OpenLevel", chosen);
        Engine::get().loadSceneNow("game");
        step(2);
        GameObject* label = GameHud::findPart(*Engine::get().scene().find("Canvas"), "Level");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getComponent<UIText>()->text, std::to_string(chosen ? chosen : 1));
    }
}

TEST_F(Builder, SixBugsAtMostThenRecolouring) {
    openLevel(1);
    step(2);
    auto bugs = [] { return Engine::get().scene().findObjectsOfType<Bug>(); };
    EXPECT_EQ(bugs().size(), 2u) << "two bugs come at the start";
    for (int i = 0; i < 4; ++i) {
        builder()->CreateBug({0, -3, 0}, 1);
        step();
    }
    ASSERT_EQ(bugs().size(), 6u);
    // This call meets the limit: two bugs from the start and four from the loop make six, so it
    // must recolour one of them instead of adding a seventh.
    builder()->CreateBug({0, -3, 0}, 1);
    step();
    EXPECT_EQ(bugs().size(), 6u) << "a sixth bug is the last";
    int coloured = 0;
    for (Bug* b : bugs()) coloured += b->color == 1;
    // A total of 1 also shows that the bugs made in the loop did not take colour 1, although they
    // were created with the same arguments.
    EXPECT_EQ(coloured, 1);
}

// rfind with position 0 can match only at the start of the text, so the message must open with the
// file's path and the line number.
TEST_F(Builder, ABrokenLevelStopsWithItsFileAndLine) {
    openLevel(9);
    step(2);
    // The path really read, not the resource name.
    EXPECT_EQ(creatorBall::buildError.rfind(TextResources::levelFolder() + "/9.txt line 4: ", 0), 0u)
        << creatorBall::buildError;
    EXPECT_EQ(fieldBalls(), 0);
    EXPECT_NE(Engine::get().scene().findPath("Canvas/LevelError"), nullptr) << "the player is told";
}

TEST_F(Builder, EveryShippedLevelBuilds) {
    TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        std::ifstream in(std::string(BLOOMSHOT_LEVELS_DIR) + "/" + std::to_string(n) + ".txt");
        std::string line;
        int balls = 0;
        while (std::getline(in, line)) {
            // Ball rows begin with a digit and the header lines with a word, so this skips the
            // header. The empty test comes first because line[0] is read after it. In a row "0 3
            // 12 0" the tokens not starting with 0 give 2 balls.
            if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
            std::istringstream ss(line);
            std::string tok;
            while (ss >> tok) balls += tok[0] != '0';
        }
        openLevel(n);
        ASSERT_TRUE(runUntilState(GameState::PreTutorial, 300));
        EXPECT_TRUE(creatorBall::buildError.empty()) << creatorBall::buildError;
        EXPECT_EQ(fieldBalls(), balls);
        // In this mode a target counter above zero at the start would mean progress that the
        // player had not made.
        if (LevelData::mode == ModeGame::Vertical) {
            EXPECT_EQ(ms()->TargetCounter1(), 0) << "not won before the first shot";
        }
    }
}

}  // namespace bs::test
