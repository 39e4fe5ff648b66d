/*
 * Expands the header's kind list into one constant table and answers lookups on it: by enumerator
 * as a direct index, by tag as a scan.
 */
#include "field/BallKinds.h"

#include <iterator>

namespace bs {

namespace {

// The enumeration expands from the same list, so each row's index equals its enumerator's value;
// `of` depends on that.
constexpr BallKindInfo kRows[] = {
#define BS_KIND_ROW(kind, tag, special, matches, burnable, target, object, art) \
    {BallKind::kind, tag, special, matches, burnable, target, object, art},
    BS_BALL_KINDS(BS_KIND_ROW)
#undef BS_KIND_ROW
};

}  // namespace

std::span<const BallKindInfo> BallKinds::all() { return kRows; }

const BallKindInfo& BallKinds::of(BallKind kind) { return kRows[static_cast<size_t>(kind)]; }

BallKind BallKinds::ofTag(std::string_view tag) {
    // Row 0 is the plain ball: its empty tag names no ball.
    for (size_t i = 1; i < std::size(kRows); ++i)
        if (tag == kRows[i].tag)
            return kRows[i].kind;
    return BallKind::plain;
}

// A tag alone is not enough: "centerball" has a row but is not special, so it gives nullptr here
// while `ofTag` finds it.
const BallKindInfo* BallKinds::special(std::string_view name) {
    for (const BallKindInfo& r : kRows)
        if (r.special && name == r.tag)
            return &r;
    return nullptr;
}

const std::string& BallKinds::specialList() {
    static const std::string list = [] {
        std::string out;
        size_t left = 0;
        for (const BallKindInfo& r : kRows)
            left += r.special;
        for (const BallKindInfo& r : kRows) {
            if (!r.special)
                continue;
            out += r.tag;
            // Now counts the names still to come: after "animal" 2 remain, giving a comma; after
            // "empty" 1, giving " or "; after "rainbow" none.
            --left;
            if (left > 1)
                out += ", ";
            else if (left == 1)
                out += " or ";
        }
        return out;
    }();
    return list;
}

}  // namespace bs
