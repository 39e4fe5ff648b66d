// The secondary (right) button: its own held state and press edge, the pointer's position,
// and never a press of the pointer.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace bs {

TEST(InputTest, TheSecondaryButtonIsNoPointerPress) {
    for (const bool frameHasStep : {true, false}) {
        SCOPED_TRACE(frameHasStep);
        Input::reset();
        Input::pushSecondary(true, {30, 40});
        Input::beginFrame(frameHasStep);
        EXPECT_TRUE(Input::secondaryDown());
        EXPECT_TRUE(Input::secondaryHeld());
        EXPECT_FALSE(Input::pointerDown());
        EXPECT_FALSE(Input::pointerHeld());
        EXPECT_EQ(Input::pointerPosition().x, 30);
        EXPECT_EQ(Input::pointerPosition().y, 40);
        Input::movePointer({50, 40});
        Input::beginFrame(frameHasStep);
        EXPECT_FALSE(Input::secondaryDown()) << "one edge per press";
        EXPECT_TRUE(Input::secondaryHeld());
        Input::pushSecondary(false, {50, 40});
        Input::beginFrame(frameHasStep);
        EXPECT_FALSE(Input::secondaryHeld());
        EXPECT_EQ(Input::pointerPosition().x, 50);
    }
    Input::reset();
}

}  // namespace bs
