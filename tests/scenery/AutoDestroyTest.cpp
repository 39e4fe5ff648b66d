#include <gtest/gtest.h>

#include "scenery/AutoDestroy.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

using AutoDestroyTest = TestWorld;

TEST_F(AutoDestroyTest, HidesThreeSecondsAfterEachShowing) {
    Ref<GameObject> ref = spawn<AutoDestroy>("Effect")->gameObject().ref();
    GameObject* fx = ref.get();
    step(170);
    EXPECT_TRUE(fx->activeSelf());
    step(20);
    ASSERT_TRUE(ref);  // hidden, not removed
    ASSERT_FALSE(fx->activeSelf());

    // Shown, hidden early and shown again: the earlier timer must not cut the new showing short.
    fx->setActive(true);
    step(120);
    fx->setActive(false);
    fx->setActive(true);
    step(120);
    EXPECT_TRUE(fx->activeSelf());
    step(70);
    EXPECT_FALSE(fx->activeSelf());
}

}  // namespace
}  // namespace bs::test
