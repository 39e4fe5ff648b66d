// How a text is laid out in its box: as written, broken into lines, or smaller.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Font.h"
#include "platform/ui/TextFit.h"

namespace bs {
namespace {

TEST(TextFitLayoutTest, BreaksWhereTheTextAllowsThenShrinksNoSmallerThanReadable) {
    if (!Font::get(true))
        GTEST_SKIP() << "no font on this machine";
    struct Case {
        const char* text;
        float width, height;
        const char* laidOut;  // nullptr: not checked
        bool fits, changed;
        bool smaller;  // drawn below its size
    };
    const Case cases[] = {
        {"Play", 200, 40, "Play", true, false, false},
        // Wider than the box: broken at the space, both lines at their size.
        {"Rate the game", 160, 80, "Rate the\ngame", true, true, false},
        // A long word breaks after its hyphen, or at a soft hyphen (drawn "-" there only).
        {"Top-row-balls", 110, 100, nullptr, true, true, false},
        {"Regenbogen\xC2\xAD"
         "kugel",
         220, 80, "Regenbogen-\nkugel", true, true, false},
        {"Regenbogen\xC2\xAD"
         "kugel",
         400, 80, "Regenbogenkugel", true, true, false},
        // No room for a second line: drawn smaller, on one line.
        {"Rate the game", 170, 30, "Rate the game", true, true, true},
        // A word that cannot break and does not fit even at the smallest size.
        {"Supercalifragilistic", 60, 30, nullptr, false, true, true},
        // Lines as written that are too many for the box.
        {"One\nTwo\nThree\nFour", 200, 90, nullptr, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextFit::Result r = TextFit::layout(c.text, 28, true, 0, {c.width, c.height});
        if (c.laidOut) {
            EXPECT_EQ(r.text, c.laidOut);
        }
        EXPECT_EQ(r.fits, c.fits);
        EXPECT_EQ(r.changed, c.changed);
        EXPECT_EQ(r.scale < 1, c.smaller);
        EXPECT_GE(r.scale, TextFit::kSmallest);
        if (r.fits) {
            EXPECT_LE(r.size.x, c.width);
            EXPECT_LE(r.size.y, c.height);
        }
    }
    // A text that shrinks to its box by design stays as written: the renderer draws it smaller.
    const TextFit::Result s = TextFit::layout("Pop or drop the top-row balls", 26, true, 0, {300, 144}, true);
    EXPECT_FALSE(s.changed);
    EXPECT_LT(s.scale, 1);
}

}  // namespace
}  // namespace bs
