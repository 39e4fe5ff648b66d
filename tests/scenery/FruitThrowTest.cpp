#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenery/candyhome.h"
#include "scenery/descan.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

using FruitThrowTest = TestWorld;

TEST_F(FruitThrowTest, VolleysOfFiveToSevenFlyUpAndGoOnceBelowTheScreen) {
    Random::seed(11);
    GameObject* fruit = Templates::make("fruit", [](GameObject& root, Scene&) {
        root.addComponent<Rigidbody2D>();
        // A body needs a shape to have weight.
        auto* shape = root.addComponent<CircleCollider2D>();
        shape->setRadius(0.3f);
        shape->setTrigger(true);
        root.addComponent<descan>();
    });
    auto* thrower = spawn<candyhome>("candyhome");
    thrower->traicay = {fruit};
    auto count = [&] {
        int n = 0;
        for (auto& o : scene().objects())
            if (o->getComponent<descan>() && !o->markedForDestroy())
                ++n;
        return n;
    };
    runUntil([&] { return count() > 0; }, 60);
    const int first = count();
    EXPECT_GE(first, 5);
    EXPECT_LE(first, 7);
    EXPECT_GE(thrower->throwForce.y, 10);
    EXPECT_LE(thrower->throwForce.y, 13);
    EXPECT_LE(std::abs(thrower->throwForce.x), 3);
    for (auto& o : scene().objects())
        if (o->getComponent<descan>()) {
            EXPECT_NEAR(o->transform().position().y, -5, 0.5f);
            EXPECT_GT(o->getComponent<Rigidbody2D>()->velocity().y, 9);
        }
    // The next volley comes 2 s later; by then none of the first has left yet.
    step(120);
    EXPECT_GT(count(), first);
    // Without more throws every fruit falls out of sight and is removed.
    thrower->cancelInvoke(&candyhome::classic_mode);
    EXPECT_TRUE(runUntil([&] { return count() == 0; }, 600));
}

}  // namespace
}  // namespace bs::test
