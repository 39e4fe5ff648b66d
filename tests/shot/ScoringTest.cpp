/*
 * Checks the score, combo effects, sounds, stars, the win's leftover moves and the landing search
 * by calling the game script in a running level. A test opens a level with play(), sets the state
 * it needs by hand, steps frames and reads the result back. Score, limits and star thresholds are
 * static, so tests compare differences or set their own values. Sound tests install the recorder
 * before play() and remove it as their last step.
 */
#include <algorithm>
#include <set>

#include "GameWorld.h"
#include "flow/SoundBase.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/physics/Rigidbody2D.h"

namespace bs::test {

class Scoring : public GameWorld {
protected:
    /// n balls of the field, none of them a target: popping targets could win the level,
    /// and the win drops the field.
    BallList fieldList(int n) {
        // May return fewer than n when the field runs short, so a caller that needs an exact group
        // checks the size first.
        BallList l;
        for (Transform* t : ms()->Balls->transform().children())
            if (auto* b = t->gameObject().getComponent<ball>(); b && !b->isTarget && static_cast<int>(l.size()) < n)
                l.push_back(t->gameObject().ref());
        return l;
    }
};

// The points are 10 * n(n + 1) / 2: three balls give 10 * 6 = 60, four give 10 * 10 = 100, eleven
// give 10 * 66 = 660.
TEST_F(Scoring, APopScoresTenTimesTheTriangleOfItsSize) {
    play(2);
    struct Case {
        int n, points;
    } cases[] = {{3, 60}, {4, 100}, {11, 660}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.n);
        int before = mainscript::Score();
        BallList l = fieldList(c.n);
        ASSERT_EQ(static_cast<int>(l.size()), c.n);
        l.front()->getComponent<ball>()->DestroyCor(l, 0.00001f, true);
        step(c.n + 2);
        EXPECT_EQ(mainscript::Score() - before, c.points) << "one pop-up with the total";
        // fieldList() does not skip balls that are already popping, so without this wait the next
        // group could include some of this one.
        step(80);  // let the popped balls go
    }
}

TEST_F(Scoring, ComboSixAndSevenPlayTheSixthClipTwiceAndDoubleThePots) {
    RecordingAudio& rec = RecordingAudio::installNew();
    play(1);
    // Counts over the whole recording, hence the clear() before each combo that is measured.
    auto sixth = [&] { return std::count(rec.played().begin(), rec.played().end(), std::string("combo6")); };
    ms()->ComboCount(5);
    EXPECT_EQ(mainscript::doubleScore, 1);
    EXPECT_FALSE(ms()->FireEffect->activeSelf());
    rec.clear();
    ms()->ComboCount(6);
    EXPECT_EQ(sixth(), 2);
    EXPECT_TRUE(ms()->FireEffect->activeSelf());
    EXPECT_EQ(mainscript::doubleScore, 2);
    rec.clear();
    ms()->ComboCount(7);
    EXPECT_EQ(sixth(), 2);
    ms()->ComboCount(0);
    EXPECT_FALSE(ms()->FireEffect->activeSelf());
    EXPECT_EQ(mainscript::doubleScore, 1);
    AudioDevice::install(nullptr);
}

// The pop rises with the group's size on top of the combo's own clip; a drop patters with
// one tap per ball; a richer pot sounds higher.
TEST_F(Scoring, PopsRiseWithTheGroupFallsCountTheirBallsAndPotsRiseWithTheirValue) {
    RecordingAudio& rec = RecordingAudio::installNew();
    play(2);
    float previous = 0;
    for (int size : {3, 4, 6, 9}) {
        SCOPED_TRACE(size);
        rec.clear();
        // The group size is set by hand and the combo stays at 2, so the clip is the same each
        // time and only the size can move the pitch.
        ms()->countOfPreparedToDestroy = size;
        ms()->ComboCount(2);
        ASSERT_EQ(rec.played(), std::vector<std::string>{"combo2"});
        EXPECT_GT(rec.pitches()[0], previous);
        previous = rec.pitches()[0];
    }
    EXPECT_FLOAT_EQ(SoundBase::groupPitch(3), 1.0f) << "the smallest group plays the clip as made";
    EXPECT_EQ(SoundBase::groupPitch(40), SoundBase::groupPitch(10)) << "a fifth at most";
    EXPECT_FLOAT_EQ(SoundBase::potPitch(10), 1.0f);
    EXPECT_LT(SoundBase::potPitch(20), SoundBase::potPitch(50));

    // Twelve balls share "fall8", the clip for the largest drops. The first pair is spelled out so
    // that the list's element type can be deduced.
    for (auto [balls, clip] : {std::pair{1, "fall1"}, {3, "fall3"}, {12, "fall8"}}) {
        SCOPED_TRACE(balls);
        rec.clear();
        ms()->destroy(fieldList(balls));
        EXPECT_EQ(rec.played(), std::vector<std::string>{clip});
        step(2);
    }
    AudioDevice::install(nullptr);
}

TEST_F(Scoring, StarsAtTheirThresholdsAndSeveralInOneFrame) {
    play(1);
    LevelData::star1 = 1000, LevelData::star2 = 2000, LevelData::star3 = 3000;
    auto shown = [] {
        int n = 0;
        for (auto& s : ms()->starsObject) n += s && s->activeSelf();
        return n;
    };
    mainscript::Score(2000);
    step();
    EXPECT_EQ(ms()->stars, 2);
    EXPECT_EQ(shown(), 2);
    mainscript::Score(3000);
    step();
    EXPECT_EQ(ms()->stars, 3);
    // Only the counter goes back to zero. The star objects stay lit from the steps above, so
    // shown() would prove nothing here.
    ms()->stars = 0;
    mainscript::Score(5000);
    step();
    EXPECT_EQ(ms()->stars, 3) << "from none to three in one frame";
}

TEST_F(Scoring, AWinThrowsOutEveryMoveLeftAsOneMoreBall) {
    play(1);
    LevelData::setLimitAmount(3);
    std::set<const GameObject*> thrown;
    GamePlay::GameStatus(GameState::Win);
    ASSERT_TRUE(runUntil([&] {
        // A ball counts whether it is seen waiting in the catapult or already flying. The set
        // keeps one entry per ball, however many polls meet it.
        if (GameObject* b = ms()->catapultBall())
            if (b->compareTag("Ball")) thrown.insert(b);
        for (auto& o : Engine::get().scene().objects())
            if (auto* bl = o->getComponent<ball>(); bl && o->compareTag("Ball") && bl->setTarget) thrown.insert(o.get());
        return LevelData::LimitAmount() == 0 && thrown.size() >= 3;
    }, 900));
    EXPECT_EQ(thrown.size(), 3u);
    EXPECT_EQ(LevelData::LimitAmount(), 0.0f);
}

TEST_F(Scoring, TheSearchTakesTheHighestFreeCellAndTheLaterOfTwoEqual) {
    play(1);  // rows 2 and below are free
    struct Case {
        int rowA, colA, rowB, colB;  // stop half way between these two cells
        int row, col;                // the cell it must take
    } cases[] = {
        {3, 4, 4, 4, 3, 4},  // between two rows: the higher one
        {4, 4, 4, 5, 4, 5},  // between two of one row: the later one
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.row * 100 + c.col);
        GameObject* shot = ms()->catapultBall();
        ASSERT_NE(shot, nullptr);
        auto* b = shot->getComponent<ball>();
        // The midpoint is equally far from both cells, so distance cannot decide and the tie rule
        // must.
        Vector2 at = (cell(c.rowA, c.colA) + cell(c.rowB, c.colB)) * 0.5f;
        shot->transform().setPosition({at.x, at.y, 0});
        b->setTarget = true;
        b->StopBall(true);
        ASSERT_TRUE(runUntil([&] { return b->mesh.get() != nullptr; }, 30));
        EXPECT_EQ(b->mesh.get(), builder()->GetSquare(c.row, c.col));
        // Both cases share one level: the second needs a newly loaded ball, and the first has
        // filled only (3, 4), leaving row 4 free.
        step(200);  // the turn ends and the field settles after its scroll
        ASSERT_TRUE(runUntil([] { return ms()->canLaunch(); }, 300));
    }
}

}  // namespace bs::test
