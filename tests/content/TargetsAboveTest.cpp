// Targets the player can find: the badge under the top bar for targets hidden above it, and
// the counter's jump when one is freed.
#include "GameWorld.h"
#include "content/GameHud.h"
#include "content/TargetsAbove.h"
#include "platform/core/Scene.h"
#include "platform/tween/Animator.h"
#include "platform/ui/UIText.h"
#include "shot/ball.h"

namespace bs::test {

// Each test opens level 1 with play and then changes one thing, the height of the field or the
// freed-target counter. It steps frames before reading the badge or the animator, because those
// are checked as they stand after a frame has run.
class TargetsAboveTest : public GameWorld {
protected:
    static GameObject* part(const char* name) {
        GameObject* canvas = Engine::get().scene().find("Canvas");
        return canvas ? GameHud::findPart(*canvas, name) : nullptr;
    }
    // Moves relative to the current position, so repeated calls add up. A level must be loaded
    // first, since the lookup of -Meshes is not checked for null.
    static void raiseField(float dy) {
        Transform& t = Engine::get().scene().find("-Meshes")->transform();
        t.setPosition(t.position() + Vector3{0, dy, 0});
    }
};

TEST_F(TargetsAboveTest, TheBadgeCountsTheTargetsHiddenAboveTheBar) {
    play(1);  // a top row of eleven starred balls, all in view
    GameObject* badge = part("Badge");
    ASSERT_NE(badge, nullptr);
    step();
    EXPECT_FALSE(badge->activeSelf()) << "nothing hidden, no badge";
    struct Case {
        float raise;
        int hidden;
    } cases[] = {{0.5f, 11}, {0.1f, 0}, {1.2f, 11}, {-1.2f, 0}};
    float raised = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "raised by " << c.raise);
        // The cases give heights above the starting position, so only the difference is applied:
        // going from 0.5 to 0.1 moves the field by -0.4, and from 1.2 to -1.2 by -2.4.
        raiseField(c.raise - raised);
        raised = c.raise;
        step();
        EXPECT_EQ(TargetsAbove::count(), c.hidden);
        EXPECT_EQ(badge->activeSelf(), c.hidden > 0);
        if (c.hidden > 0) {
            EXPECT_EQ(part("Count")->getComponent<UIText>()->text, TargetsAbove::text(c.hidden));
        }
    }
    EXPECT_EQ(TargetsAbove::text(3), "3 above");
}

TEST_F(TargetsAboveTest, ACopiedTargetBallIsCountedToo) {
    play(1);
    raiseField(0.5f);
    step();
    ASSERT_EQ(TargetsAbove::count(), 11);
    GameObject* target = nullptr;
    // Keeps the last target found; any would do, as all eleven are hidden at this height.
    for (Transform* t : ms()->Balls->transform().children())
        if (auto* b = t->gameObject().getComponent<ball>(); b && b->isTarget)
            target = &t->gameObject();
    ASSERT_NE(target, nullptr);
    Scene& s = Engine::get().scene();
    GameObject* copy = s.instantiate(*target, &ms()->Balls->transform());
    // Same parent and same local position, so the copy is as high as its original and hidden too.
    // The count is then read without a step: it must include the copy at once.
    copy->transform().setLocalPosition(target->transform().localPosition());
    EXPECT_EQ(TargetsAbove::count(), 12) << "the copy is a target too";
    s.destroy(copy);
    step();
    EXPECT_EQ(TargetsAbove::count(), 11);
}

TEST_F(TargetsAboveTest, TheCounterJumpsWhenATargetIsFreed) {
    play(1);
    Animator* an = part("Target")->getComponent<Animator>();
    ASSERT_NE(an, nullptr);
    step(3);
    EXPECT_FALSE(an->isPlaying()) << "still at the start";
    // Without an argument TargetCounter1 reads the counter, with one it sets it; adding one stands
    // in for a freed ball.
    ms()->TargetCounter1(ms()->TargetCounter1() + 1);
    step();
    EXPECT_EQ(an->currentClip(), "freed");
    step(60);
    EXPECT_FALSE(an->isPlaying()) << "one jump";
}

}  // namespace bs::test
