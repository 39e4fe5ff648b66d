#include "platform/render/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs {
namespace {

bool same(const Font::Block& a, const Font::Block& b) {
    return a.fill.width == b.fill.width && a.fill.height == b.fill.height && a.fill.pixels == b.fill.pixels &&
           a.outline.width == b.outline.width && a.outline.pixels == b.outline.pixels;
}

// A block asked for again is the block rendered first, whatever came between; a text that
// differs in one thing only (the words, the size, the outline, the alignment of its lines)
// is not given the block of another.
TEST(Font, RendersEachTextAsItsOwnBlockAgainAndAgain) {
    Font* font = Font::get(true);
    if (!font) GTEST_SKIP() << "no TrueType font on this system";
    struct Ask {
        std::string text;
        int size, outline;
        Font::Align align;
    };
    const std::vector<Ask> asks = {{"Combo x3\nPerfect", 30, 3, Font::Center}, {"Combo x4\nPerfect", 30, 3, Font::Center},
                                   {"Combo x3\nPerfect", 31, 3, Font::Center}, {"Combo x3\nPerfect", 30, 2, Font::Center},
                                   {"Combo x3\nPerfect", 30, 0, Font::Center}, {"Combo x3\nPerfect", 30, 3, Font::Left},
                                   {"Combo x3\nPerfect", 30, 3, Font::Right}};
    std::vector<Font::Block> first(asks.size());
    for (size_t i = 0; i < asks.size(); ++i)
        ASSERT_TRUE(font->render(asks[i].text, asks[i].size, asks[i].outline, asks[i].align, first[i]));
    for (size_t i = 1; i < asks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(same(first[0], first[i]));
    }
    // Again in another order, and once more after many other texts.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = asks.size(); i-- > 0;) {
            SCOPED_TRACE("round " + std::to_string(round) + ", text " + std::to_string(i));
            Font::Block again;
            ASSERT_TRUE(font->render(asks[i].text, asks[i].size, asks[i].outline, asks[i].align, again));
            EXPECT_TRUE(same(first[i], again));
        }
        for (int n = 0; n < 20; ++n) {
            Font::Block other;
            font->render(std::to_string(n * 37), 20 + n, 2, Font::Center, other);
        }
    }
}

}  // namespace
}  // namespace bs
