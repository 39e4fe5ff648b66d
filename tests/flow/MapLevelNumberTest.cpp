// The number on a map node: read from the node's name, nudged by its width, dimmed under a lock.
#include "flow/MapLevelNumber.h"

#include <gtest/gtest.h>

#include "platform/ui/UIText.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

using MapLevelNumberTest = TestWorld;

// Shift depends on more than the digit count: 1 moves right, and 11 moves half as far left as 42.
// Size stays at the full 160 up to 150 here, then falls to 150, 140 and 120.
TEST_F(MapLevelNumberTest, WiderNumbersMoveLeftAndShrink) {
    struct Case {
        int n;
        float shift, size;
    };
    const Case cases[] = {
        {5, 0, 160},        {1, 0.05f, 160},    {11, -0.05f, 160},  {42, -0.1f, 160},
        {150, -0.22f, 160}, {211, -0.22f, 150}, {250, -0.22f, 140}, {1000, -0.32f, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const auto p = MapLevelNumber::placementFor(c.n);
        EXPECT_NEAR(p.shift, c.shift, 1e-5f);
        EXPECT_EQ(p.size, c.size);
    }
}

TEST_F(MapLevelNumberTest, ShowsItsNodesNumberDimmedWhileTheLockShows) {
    GameObject* node = scene().create("Level211");
    GameObject* lock = scene().create("Lock", node);
    lock->setActive(false);
    GameObject* label = scene().create("Number", node);
    auto* text = label->addComponent<UIText>();
    // Size and colour are set before MapLevelNumber is added, because it scales the one and
    // returns to the other: 32 * 150 / 160 = 30.
    text->fontSize = 32;
    text->color = Color::white();
    label->addComponent<MapLevelNumber>();
    step();
    EXPECT_EQ(text->text, "211");
    EXPECT_NEAR(label->transform().localPosition().x, -0.22f, 1e-5f);
    EXPECT_FLOAT_EQ(text->fontSize, 32 * 150.0f / 160.0f);
    EXPECT_EQ(text->color, Color::white());
    // Toggled both ways, since the colour must follow the lock on later frames, not just at the
    // start.
    lock->setActive(true);
    step();
    EXPECT_EQ(text->text, "211") << "a locked level still says which it is";
    EXPECT_EQ(text->color, MapLevelNumber::kLockedColor);
    lock->setActive(false);
    step();
    EXPECT_EQ(text->color, Color::white());
}

}  // namespace
}  // namespace bs::test
