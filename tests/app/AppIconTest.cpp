#include <gtest/gtest.h>

#include "app/AppIcon.h"

namespace bs::test {
namespace {

// A launcher cuts the icon to its own shape: every pixel must be opaque (full bleed), and the
// balls must stay inside the middle 80 % circle, so the ring outside it shows only the sky and
// the hill (no ball outline, which is dark).
TEST(AppIconTest, FullBleedWithTheBallsInsideTheSafeCircle) {
    for (int size : {48, 192, 512}) {
        SCOPED_TRACE(size);
        const Image icon = AppIcon::draw(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        int transparent = 0, darkOutside = 0;
        const float c = 0.5f * static_cast<float>(size), safe = 0.4f * static_cast<float>(size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Color p = icon.pixel(x, y);
                if (p.a < 0.999f) ++transparent;
                const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
                if (dx * dx + dy * dy > safe * safe && p.r + p.g + p.b < 1.2f) ++darkOutside;
            }
        EXPECT_EQ(transparent, 0);
        EXPECT_EQ(darkOutside, 0);
    }
    EXPECT_TRUE(AppIcon::draw(8).empty());
    EXPECT_TRUE(AppIcon::draw(100000).empty());
}

}  // namespace
}  // namespace bs::test
