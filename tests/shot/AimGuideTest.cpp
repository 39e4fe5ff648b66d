#include <limits>

#include "GameWorld.h"
#include "field/LockLevelRounded.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/Bug.h"
#include "shot/DrawLine.h"

namespace bs::test {

class AimGuide : public GameWorld {
protected:
    static DrawLine* guide() {
        GameObject* o = Engine::get().scene().find("DrawLine");
        return o ? o->getComponent<DrawLine>() : nullptr;
    }
    /// The cell a shot chose: the one nearest the position it was told to snap to.
    static std::pair<int, int> cellOf(GameObject* b) {
        auto* bc = b ? b->getComponent<ball>() : nullptr;
        if (!bc || bc->meshPos.x < -999)
            return {-1, -1};
        auto& sq = builder()->squares;
        int best = -1;
        float bestD = 0.05f;
        for (size_t i = 0; i < sq.size(); ++i)
            if (GameObject* c = sq[i].get()) {
                float d = (c->transform().position().xy() - bc->meshPos.xy()).magnitude();
                if (d < bestD) {
                    bestD = d;
                    best = static_cast<int>(i);
                }
            }
        if (best < 0)
            return {-1, -1};
        return {best / creatorBall::columns, best % creatorBall::columns};
    }
    /// The bugs leave the field's sides.
    static void clearBugs() {
        for (auto& o : Engine::get().scene().objects())
            if (o->getComponent<Bug>())
                Engine::get().scene().destroy(o.get());
    }
    /// Wait until the last turn has resolved and nothing on the field moves (the round field
    /// within half a degree of its last turn).
    bool settle() {
        auto turning = [] {
            LockLevelRounded* w = LockLevelRounded::Instance.get();
            if (!w)
                return false;
            float d = std::fmod(std::fabs(w->transform().rotation().zAngle() - w->newRot.zAngle()), 360.0f);
            return std::min(d, 360 - d) > 0.5f;
        };
        auto still = [&] { return ms()->canLaunch() && !ms()->newBall.get() && fallingBalls() == 0 && !turning(); };
        for (int calm = 0, i = 0; i < 1200; ++i) {
            step();
            calm = still() ? calm + 1 : 0;
            if (calm >= 150)
                return true;
        }
        return false;
    }
    /// Hold the pointer at a world point for a few frames, then let go; the guide as it stood
    /// and the cell the shot snapped into.
    struct Outcome {
        ShotPath::Result shown;
        std::pair<int, int> snapped{-1, -1};
    };
    Outcome shoot(Vector2 at) {
        Outcome out;
        Vector2 p = Camera::main()->worldToScreenPoint({at.x, at.y, 0});
        Input::movePointer(p);
        Input::pushPointer(true, p);
        step(4);
        out.shown = guide()->path();
        Input::pushPointer(false, p);
        runUntil([] { return ms()->newBall2.get() != nullptr; }, 3);
        GameObject* shot = ms()->newBall2.get();
        if (!shot)
            return out;
        Ref<GameObject> ref = shot->ref();
        runUntil([&] { return !ref.get() || cellOf(ref.get()).first >= 0; }, 400);
        out.snapped = cellOf(ref.get());
        return out;
    }
};

/// The world point 9 units from the catapult at `degrees` from straight up (positive right).
static Vector2 aimAt(float degrees) {
    const float a = degrees * kDeg2Rad;
    return {std::sin(a) * 9, -5.2f + std::cos(a) * 9};
}

TEST_F(AimGuide, TheShotSnapsWhereTheGuideShowedOnHangingFields) {
    struct Case {
        const char* what;
        float degrees;
        int bounces;       ///< rebounds before it stops
        bool bug = false;  ///< the bugs by the walls stay (a flat shot meets one)
    };
    const Case cases[] = {
        {"straight", 0, 0},
        {"straight, a little left", -9, 0},
        {"straight, a little right", 10, 0},
        {"off the right wall", 40, 1},
        {"off the left wall", -42, 1},
        {"off the right wall, flat", 52, 1},
        {"off the left wall, flat", -50, 1},
        {"off both walls", 60, 2},
        {"off both walls, from the left", -60, 2},
        {"off a bug", 52, 1, true},
    };
    for (int level : {31, 32}) {  // hanging stars, animals
        SCOPED_TRACE(testing::Message() << "level " << level);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            play(level);  // each shot on the field as the level starts
            if (!c.bug)
                clearBugs();
            ASSERT_TRUE(settle());
            Outcome o = shoot(aimAt(c.degrees));
            EXPECT_TRUE(o.shown.lands) << "the guide ends in a ghost ball";
            EXPECT_EQ(o.shown.bounces, c.bounces);
            EXPECT_EQ(o.snapped, std::make_pair(o.shown.row, o.shown.col)) << "the ball snaps where the guide showed";
        }
    }
}

// A press and its release in the same frame left the dots on screen after the shot.
TEST_F(AimGuide, DotsAndGhostGoWithTheRelease) {
    play(31);
    DrawLine* dl = guide();
    GameObject* ghost = dl->ghost.get();
    ASSERT_NE(ghost, nullptr);
    auto ghostShown = [&] { return ghost->getComponent<SpriteRenderer>()->enabled(); };
    Vector2 at = Camera::main()->worldToScreenPoint({0.4f, 1, 0});
    Input::movePointer(at);
    Input::pushPointer(true, at);
    step(2);
    ASSERT_GT(dl->shownDots(), 0) << "while the pointer is held";
    EXPECT_TRUE(ghostShown());
    Input::pushPointer(false, at);
    step();
    EXPECT_EQ(dl->shownDots(), 0) << "after a release";
    EXPECT_FALSE(ghostShown());
    ASSERT_TRUE(settle());
    Input::pushPointer(true, at);
    Input::pushPointer(false, at);
    step();
    EXPECT_EQ(dl->shownDots(), 0) << "after a press and release in one frame";
    EXPECT_FALSE(ghostShown());
}

// Points at the float limit, NaN or on the catapult itself have no direction; they aborted
// in the physics before. The guide keeps the path it had, and a far point aims by its direction.
TEST_F(AimGuide, PointsWithoutADirectionKeepTheLastAim) {
    play(31);
    DrawLine* dl = guide();
    const Vector2 from = ms()->catapultBall()->transform().position().xy();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector2 points[] = {{nan, 0}, {0, nan}, {inf, inf}, {-inf, 3}, from};
    dl->aimAt(aimAt(-42));
    ASSERT_TRUE(dl->path().lands);
    const ShotPath::Result before = dl->path();
    for (Vector2 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        dl->aimAt(p);
        EXPECT_EQ(dl->path().points.size(), before.points.size());
        EXPECT_EQ(std::make_pair(dl->path().row, dl->path().col), std::make_pair(before.row, before.col));
    }
    dl->aimAt(from + (aimAt(-42) - from) * 1e36f);
    EXPECT_EQ(dl->path().bounces, before.bounces) << "a far point still aims along its direction";
    EXPECT_TRUE(dl->path().lands);
}

// A fire ball burns through the field and pops where it stops: its guide ends without a ghost.
TEST_F(AimGuide, AFireBallShowsItsPathWithoutALanding) {
    play(31);
    GameObject* shot = ms()->catapultBall();
    ASSERT_NE(shot, nullptr);
    const ShotPath::Result plain = ShotPath::predict(*shot, aimAt(0));
    ASSERT_TRUE(plain.lands);
    shot->getComponent<ball>()->fireBall = true;
    const ShotPath::Result fire = ShotPath::predict(*shot, aimAt(0));
    EXPECT_FALSE(fire.lands);
    ASSERT_GE(fire.points.size(), 2u);
    EXPECT_GT(fire.points.back().y, plain.points.back().y) << "it goes on into the field";
}

// On the turning field the guide shows the cell at the moment of contact with the wheel as it
// stands; a shot fired while the wheel still eases into its last turn meets it a little
// further round, hence the one case in twenty allowed to differ.
TEST_F(AimGuide, OnTheTurningFieldNearlyEveryShotSnapsWhereTheGuideShowed) {
    play(33);  // a wheel of many rings
    const float angles[] = {0, -8, 8, -18, 18, -28, 28, -38, 38, -46, 46, -54, 54, -62, 62, -5, 13, -23, 33, -50};
    int same = 0, shown = 0;
    testing::Message differing;
    for (float deg : angles) {
        ASSERT_TRUE(settle());
        Outcome o = shoot(aimAt(deg));
        if (!o.shown.lands)
            continue;
        ++shown;
        if (o.snapped == std::make_pair(o.shown.row, o.shown.col))
            ++same;
        else
            differing << " " << deg << " degrees";
    }
    EXPECT_EQ(shown, 20) << "every shot of the table shows a landing";
    EXPECT_GE(same, 19) << "differing:" << differing;
    std::printf("turning field: %d of %d where the guide showed;%s\n", same, shown, differing.GetString().c_str());
}

}  // namespace bs::test
