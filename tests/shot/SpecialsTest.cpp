/*
 * Exercises the special balls (rainbow, fire, light, cloud, black hole, animal), the boosts and
 * the rules around them in small fixture levels whose cells are known. Most tests skip the real
 * shot: they place balls with fieldBall() or LevelSpecials::make(), then call the landing, search
 * or trigger handler themselves, which fixes exactly what is touched and in what order. Setting
 * setTarget by hand puts a ball in flight for those handlers. Results are read from the balls'
 * flags and tags, the score and the sound bank's log, often after a few frames because pops and
 * turns take time.
 */
#include <algorithm>
#include <set>
#include "GameWorld.h"
#include "field/BallKinds.h"
#include "field/LevelSpecials.h"
#include "flow/SoundBase.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "shot/ColorBallScript.h"

namespace bs::test {

class Specials : public GameWorld {
protected:
    /// A plain field ball made at cell (row, col), as the builder makes them.
    GameObject* fieldBall(int row, int col, BallColor c = BallColor::blue) {
        Vector2 p = cell(row, col);
        return builder()->createBall({p.x, p.y, 0}, c, false, 1);
    }
    static ball* B(GameObject* o) { return o->getComponent<ball>(); }
    static bool popping(int row, int col) { return B(ballAt(row, col))->Destroyed(); }
    // Falling and popping are separate states: a ball cut loose has this flag set while
    // Destroyed() can still be false.
    static bool falls(GameObject* o) { return B(o)->falling; }
    /// How often the sound bank played `clip` so far in this level.
    static long played(const std::string& clip) {
        const auto& p = SoundBase::Instance->played;
        return std::count_if(p.begin(), p.end(), [&](const SoundBase::Played& e) { return e.clip == clip; });
    }
};

// Fixture 21: around the empty cell (3, 5) two animals, a filler and four coloured balls.
TEST_F(Specials, RainbowBlastSparesAnimalsAndFillersAndScoresOnce) {
    play(21);
    GameObject* animalL = ballAt(3, 4);
    GameObject* animalR = ballAt(3, 6);
    GameObject* filler = ballAt(4, 5);
    std::vector<GameObject*> coloured = {ballAt(1, 5), ballAt(2, 5), ballAt(2, 6), ballAt(4, 6)};
    // Three rows above the blast and so out of its reach, while (1, 5), two rows above, still
    // pops.
    GameObject* top = ballAt(0, 5);
    GameObject* rainbow = fieldBall(3, 5);
    B(rainbow)->SetBoost(BoostType::ColorBallBoost);
    EXPECT_EQ(rainbow->tag(), "Ball");
    int before = mainscript::Score();
    // Landing is what sets off the blast, so no flight is needed.
    B(rainbow)->StopBall(false);
    step(20);
    // Five balls pop, the rainbow ball included: 10 * (1 + 2 + 3 + 4 + 5) = 150. Separate scores
    // for each ball would give another total.
    EXPECT_EQ(mainscript::Score() - before, 150) << "one pop-up for the rainbow ball and four others";
    EXPECT_TRUE(B(rainbow)->Destroyed());
    for (GameObject* o : coloured)
        EXPECT_TRUE(B(o)->Destroyed()) << o->tag();
    for (GameObject* o : {animalL, animalR, filler, top})
        EXPECT_FALSE(B(o)->Destroyed()) << o->tag();
    EXPECT_EQ(played("Boom"), 1) << "the blast has its own sound";
}

// Fixture 20: the rainbow ball at (3, 6) has a red neighbour at (3, 7) and no blue one.
TEST_F(Specials, ARainbowBallTakesTheShotsColourAndKeepsIt) {
    // A red shot joins the rainbow ball and its red neighbour, which makes three and pops. A blue
    // shot has only the rainbow ball, which makes two and stays.
    struct Case {
        BallColor shot;
        int group;
        bool pops;
    } cases[] = {{BallColor::red, 3, true}, {BallColor::blue, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.shot));
        // Reopened for each case because the rainbow ball keeps the colour it took.
        play(20);
        GameObject* rainbow = ballAt(3, 6);
        GameObject* red = ballAt(3, 7);
        GameObject* shot = fieldBall(4, 6, c.shot);
        B(shot)->checkNearestColor();
        EXPECT_EQ(ms()->countOfPreparedToDestroy, c.group);
        // Checked for both shots: the colour is taken even when the group is too small to pop.
        EXPECT_EQ(rainbow->tag(), toString(c.shot));
        step(5);
        EXPECT_EQ(B(rainbow)->Destroyed(), c.pops);
        EXPECT_EQ(B(red)->Destroyed(), c.pops);
    }
}

// Fixture 20: row 3 holds a light at column 2; row 4 is free.
TEST_F(Specials, ALightNextToTheShotDropsItsRowAndARainbowBlastDoesNot) {
    for (bool blast : {false, true}) {
        SCOPED_TRACE(blast ? "rainbow blast" : "shot");
        play(20);
        GameObject* light = ballAt(3, 2);
        std::vector<GameObject*> row;
        for (int c : {0, 1, 3, 5, 7, 8, 9})
            row.push_back(ballAt(3, c));
        // Hangs in the row above the light's, to show that only the light's own row is cut.
        GameObject* above = ballAt(2, 9);
        GameObject* shot = fieldBall(4, 2);
        if (blast) {
            B(shot)->SetBoost(BoostType::ColorBallBoost);
            B(shot)->StopBall(false);
        } else {
            B(shot)->FindLight(shot);
        }
        step(5);
        EXPECT_TRUE(B(light)->Destroyed());
        EXPECT_TRUE(B(shot)->Destroyed());
        for (GameObject* o : row) {
            if (!blast) {
                EXPECT_TRUE(falls(o)) << "the row falls";
                EXPECT_FALSE(B(o)->Destroyed()) << "it is not popped";
            } else if (!B(o)->Destroyed()) {
                EXPECT_FALSE(falls(o)) << "the blast leaves the row hanging";
            }
        }
        EXPECT_FALSE(falls(above));
    }
}

TEST_F(Specials, ACloudTakesOnlyAColourStillOnTheField) {
    play(20);
    GameObject* cloud = ballAt(2, 5);
    auto* look = cloud->getComponent<ColorBallScript>();
    // Every red ball is popping: red is leaving the field though it still counts until removed.
    for (Transform* t : ms()->Balls->transform().children())
        if (t->gameObject().compareTag("red"))
            B(&t->gameObject())->Destroyed(true);
    std::set<std::string> taken;
    // The pick is random: forty tries give blue and green ample chance to turn up, and red ample
    // chance to show itself if it were still allowed.
    for (int i = 0; i < 40; ++i) {
        look->ChangeRandomColor();
        taken.insert(cloud->tag());
    }
    EXPECT_EQ(taken, (std::set<std::string>{"blue", "green"}));
    EXPECT_EQ(played("cloud"), 1) << "only the cloud's own change sounds; the plain ball it became is quiet";
    // With no colour left at all a fresh cloud stays a cloud; the caller goes on.
    GameObject* second = LevelSpecials::make(*builder(), LevelSpecials::Kind::cloud, 0, -1);
    // Pops everything but the fresh cloud, including the first cloud, which is a plain coloured
    // ball by now.
    for (Transform* t : ms()->Balls->transform().children())
        if (auto* b = B(&t->gameObject()); b && &t->gameObject() != second)
            b->Destroyed(true);
    second->getComponent<ColorBallScript>()->ChangeRandomColor();
    EXPECT_EQ(second->tag(), "cloud");
}

TEST_F(Specials, TheShotLooksAtTenBallsAroundItOnly) {
    play(20);
    Vector2 at{0, -1};  // clear of the field
    std::vector<GameObject*> clouds;
    // All twelve lie on the same spot, so distance cannot explain why two are left out; only the
    // limit on hits can.
    for (int i = 0; i < 12; ++i)
        clouds.push_back(LevelSpecials::make(*builder(), LevelSpecials::Kind::cloud, at.x, at.y));
    step();
    // The shot itself is not on the ball layer here, so all hits are clouds.
    GameObject* shot = builder()->createBall({at.x, at.y, 0}, BallColor::blue, true, 1);
    B(shot)->FindLight(shot);
    int recoloured = 0;
    for (GameObject* c : clouds)
        recoloured += !c->compareTag("cloud");
    EXPECT_EQ(recoloured, 10);
}

TEST_F(Specials, SwapTwiceRestoresTheBallsAndABoostTravels) {
    play(20);
    // The pair is the ball in the catapult first, then the one waiting in the second box.
    auto waiting = [this] {
        return std::make_pair(ms()->boxCatapult->getComponent<Grid>()->Busy(),
                              ms()->boxSecond->getComponent<Grid>()->Busy());
    };
    auto [a, b] = waiting();
    ASSERT_TRUE(a && b);
    B(a)->SetBoost(BoostType::FireBallBoost);
    ms()->ChangeBoost();
    step(30);
    // The order is reversed after one swap, so the boosted ball a now sits in the second box,
    // where the next line looks for its fire flag.
    EXPECT_EQ(waiting(), std::make_pair(b, a));
    EXPECT_TRUE(B(ms()->boxSecond->getComponent<Grid>()->Busy())->fireBall) << "the boost went with its ball";
    EXPECT_TRUE(ms()->canLaunch());
    ms()->ChangeBoost();
    step(30);
    EXPECT_EQ(waiting(), std::make_pair(a, b));
    EXPECT_TRUE(B(a)->newBall);
}

TEST_F(Specials, LoadingABoostChangesOnlyRainbowAndFire) {
    play(20);
    GameObject* b = ms()->catapultBall();
    std::string tag = b->tag();
    // This boost must leave the ball's tag and children alone, which also gives the fire boost
    // below a clean start: its single child can only be the flame.
    B(b)->SetBoost(BoostType::FiveBallsBoost);
    EXPECT_EQ(b->tag(), tag);
    EXPECT_EQ(b->transform().childCount(), 0u);
    B(b)->SetBoost(BoostType::FireBallBoost);
    EXPECT_EQ(b->tag(), "Ball");
    EXPECT_TRUE(B(b)->fireBall);
    EXPECT_EQ(B(b)->fireballArray.size(), 1u);
    // Stops the test here if there is no child, since the next line reads child 0.
    ASSERT_EQ(b->transform().childCount(), 1u);
    EXPECT_NE(b->transform().child(0)->gameObject().getComponent<ParticleSystem>(), nullptr);
}

TEST_F(Specials, AFireBallPassesAnimalsPopsNineAndStopsAtTheTenth) {
    play(20);
    GameObject* fire = ms()->catapultBall();
    B(fire)->SetBoost(BoostType::FireBallBoost);
    B(fire)->setTarget = true;  // in flight
    std::vector<GameObject*> animals, plain;
    for (int i = 0; i < 3; ++i)
        animals.push_back(LevelSpecials::make(*builder(), LevelSpecials::Kind::animal, -2, -1));
    for (int c = 0; c < 10; ++c)
        plain.push_back(ballAt(0, c));
    auto touch = [&](GameObject* o) { B(fire)->onTriggerEnter2D(*o->getComponent<BoxCollider2D>()); };
    // The animals go first on purpose. If they counted, three animals and six balls would use up
    // the nine, and the seventh ball would no longer pop.
    for (GameObject* o : animals)
        touch(o);
    for (int i = 0; i < 9; ++i)
        touch(plain[static_cast<size_t>(i)]);
    for (GameObject* o : animals)
        EXPECT_FALSE(B(o)->Destroyed());
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(B(plain[static_cast<size_t>(i)])->Destroyed()) << i;
    EXPECT_TRUE(B(fire)->setTarget) << "still flying after nine";
    EXPECT_FALSE(B(fire)->Destroyed());
    // The tenth ball only ends the flight: the fire ball pops, and the ball it met stays whole.
    touch(plain[9]);
    EXPECT_FALSE(B(fire)->setTarget) << "the tenth stops it";
    EXPECT_TRUE(B(fire)->Destroyed()) << "and it pops itself";
    EXPECT_FALSE(B(plain[9])->Destroyed());
}

// Every row of the kind table, touched by a fire ball in flight and caught in a rainbow blast:
// popped exactly when its row says it burns (the black hole swallows a fire ball instead).
TEST_F(Specials, FireAndTheRainbowBlastPopExactlyTheKindsTheTableCallsBurnable) {
    play(20);
    // Special kinds come from the level's own factory. The others are ordinary balls told apart by
    // colour, so the centre ball needs its own.
    auto make = [&](const BallKindInfo& k, Vector2 at) {
        if (k.special)
            return LevelSpecials::make(*builder(), k.kind, at.x, at.y);
        BallColor c = k.kind == BallKind::centerball ? BallColor::centerball : BallColor::blue;
        return builder()->createBall({at.x, at.y, 0}, c, false, 1);
    };
    GameObject* fire = ms()->catapultBall();
    B(fire)->SetBoost(BoostType::FireBallBoost);
    B(fire)->setTarget = true;  // in flight
    // One fire ball touches every kind in turn. It stops at its tenth ball, so the check that it
    // flies on holds only while the table has at most nine burnable kinds besides the black hole.
    for (const BallKindInfo& k : BallKinds::all()) {
        if (k.kind == BallKind::black_hole)
            continue;
        SCOPED_TRACE(std::string("fire on ") + (*k.tag ? k.tag : "plain"));
        GameObject* o = make(k, {-2, -1});
        // Makes sure the ball really is of the row's kind; otherwise the row would be tested
        // against the wrong ball.
        ASSERT_EQ(BallKinds::ofTag(o->tag()), k.kind);
        B(fire)->onTriggerEnter2D(*o->getComponent<BoxCollider2D>());
        EXPECT_EQ(B(o)->Destroyed(), k.burnable);
    }
    EXPECT_TRUE(B(fire)->setTarget) << "the fire ball flies on";

    // 2.5 units below the spot used for the fire touches, away from the balls left there.
    const Vector2 centre{-2, -3.5f};
    std::vector<std::pair<const BallKindInfo*, GameObject*>> around;
    float angle = 0;
    for (const BallKindInfo& k : BallKinds::all()) {
        // Every kind sits 0.6 from the centre, so only its kind can decide its fate. The stored
        // pointers are used after the loop, so the table must outlive it. At 0.7 radians a step,
        // nine steps make a full turn (6.3 against 6.28).
        around.emplace_back(&k, make(k, centre + Vector2{std::cos(angle), std::sin(angle)} * 0.6f));
        angle += 0.7f;
    }
    GameObject* rainbow = make(BallKinds::of(BallKind::plain), centre);
    step();
    B(rainbow)->SetBoost(BoostType::ColorBallBoost);
    B(rainbow)->StopBall(false);
    // Long enough for the blast to act, but the popped balls must still exist, because the loop
    // below reads them through plain pointers.
    step(20);
    for (auto [k, o] : around) {
        SCOPED_TRACE(std::string("rainbow blast on ") + (*k->tag ? k->tag : "plain"));
        EXPECT_EQ(B(o)->Destroyed(), k->burnable);
    }
}

TEST_F(Specials, ABlackHoleSwallowsTheShotAndTheTurnGoesOn) {
    for (bool fire : {false, true}) {
        SCOPED_TRACE(fire ? "fire ball" : "plain shot");
        play(20);
        GameObject* hole = ballAt(2, 8);
        GameObject* shot = ms()->catapultBall();
        if (fire)
            B(shot)->SetBoost(BoostType::FireBallBoost);
        // Taken before the touch, so that the later drop can be put down to this shot.
        float moves = LevelData::LimitAmount();
        B(shot)->setTarget = true;
        B(shot)->onTriggerEnter2D(*hole->getComponent<BoxCollider2D>());
        EXPECT_TRUE(B(shot)->Destroyed());
        EXPECT_FALSE(B(hole)->Destroyed()) << "the hole stays";
        // The shot never reaches a cell, so the turn has to end by way of the hole: the move is
        // counted and the next ball loaded.
        ASSERT_TRUE(runUntil([&] { return LevelData::LimitAmount() < moves; }, 120)) << "the move is spent";
        EXPECT_TRUE(runUntil([] { return ms()->canLaunch(); }, 300)) << "the next ball can go";
    }
}

TEST_F(Specials, TheLianaTogglesAndIsOffInANewLevel) {
    play(20);
    GameObject* liana = ms()->ElectricLiana.get();
    ASSERT_NE(liana, nullptr);
    EXPECT_FALSE(mainscript::ElectricBoost);
    // An odd number of switches leaves the boost on, so finding it off after the level opens again
    // proves a reset.
    for (bool on : {true, false, true}) {
        ms()->SwitchLianaBoost();
        EXPECT_EQ(mainscript::ElectricBoost, on);
        EXPECT_EQ(liana->activeSelf(), on);
    }
    openLevel(20);
    step(2);
    EXPECT_FALSE(mainscript::ElectricBoost);
    // Fetched again from the new level; the pointer above belongs to the old one.
    EXPECT_FALSE(ms()->ElectricLiana->activeSelf());
}

TEST_F(Specials, AFallenBallIsRemovedAtMinusSixteenUnlessItHasAParent) {
    play(20);
    GameObject* loose = fieldBall(4, 3);
    GameObject* held = fieldBall(4, 5);
    // Frames first: an attached ball that has been passed over by the updates still gets the
    // check once it comes loose.
    step(2);
    loose->transform().setParent(nullptr, true);
    // Exactly on the limit, so -16 itself must already count as fallen. The other ball is put at
    // the same height and differs only in having a parent.
    loose->transform().setPosition({0, -16, 0});
    held->transform().setPosition({1, -16, 0});
    Ref<GameObject> looseRef = loose->ref(), heldRef = held->ref();
    step(2);
    // The loose ball may already be gone at the end of the frame: read it through its handle.
    EXPECT_TRUE(!looseRef || looseRef->markedForDestroy());
    // The handle must be alive before it is followed on the next line.
    ASSERT_TRUE(heldRef);
    EXPECT_FALSE(heldRef->markedForDestroy());
}

// Fixture 22: one animal hanging from a single ball under the top one.
TEST_F(Specials, AnimalsLevelIsWonByRescuingEveryAnimalAndLostOnMoves) {
    for (bool rescue : {true, false}) {
        SCOPED_TRACE(rescue ? "rescued" : "out of moves");
        play(22);
        if (rescue) {
            GameObject* support = ballAt(1, 5);
            // The support goes first: only then is the animal cut loose for destroyAloneBall() to
            // find and drop.
            ms()->destroy(support);
            ms()->destroyAloneBall();
        } else {
            LevelData::setLimitAmount(0);
        }
        ASSERT_TRUE(runUntil([] { return GamePlay::GameStatus() != GameState::Playing; }, 300));
        EXPECT_EQ(GamePlay::GameStatus(), rescue ? GameState::Win : GameState::GameOver);
        // The one animal counts when it drops free, and running out of moves rescues none.
        EXPECT_EQ(ms()->TargetCounter1(), rescue ? 1 : 0);
    }
}

}  // namespace bs::test
