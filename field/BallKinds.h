#pragma once
/// The kinds of ball, one row each: what level files call it, how it plays and how it looks.
/// A ball's kind is read from its tag; a tag no row names (a colour, "Ball") is a plain ball.
/// Adding a kind is a row here, its picture, and its case where the code switches on the kind.
#include <span>
#include <string>
#include <string_view>

namespace bs {

// Columns:
//   kind     the enumerator
//   tag      the tag of its balls; for a special also its name in a specials file
//   special  a specials file places it ("empty" is the builder's own filler, the others are made
//            from the template "Specials/<tag>")
//   matches  it joins a group of the shot's colour (a rainbow ball joins any colour)
//   burnable the fire ball and the rainbow blast pop it
//   target   placed in an Animals level, it is one of the level's targets
//   object   the name of its template's object ("ballRainbow" carries what lends it each colour)
//   art      the picture it shows
// clang-format off
#define BS_BALL_KINDS(ROW)                                                                              \
    /*   kind        tag           special matches burnable target object             art           */  \
    ROW(plain,      "",           false,  true,   true,    false, "",                "")                \
    ROW(centerball, "centerball", false,  false,  false,   false, "",                "ball_centerball") \
    ROW(light,      "light",      true,   false,  true,    false, "ball_light",      "ball_light")      \
    ROW(cloud,      "cloud",      true,   false,  true,    false, "ball_cloud",      "ball_cloud")      \
    ROW(black_hole, "black_hole", true,   false,  true,    false, "ball_black_hole", "ball_black_hole") \
    ROW(animal,     "animal",     true,   false,  false,   true,  "ball_animal",     "ball_animal")     \
    ROW(empty,      "empty",      true,   false,  false,   false, "",                "ball_empty")      \
    ROW(rainbow,    "rainbow",    true,   true,   true,    false, "ballRainbow",     "ball_wildcard")
// clang-format on

enum class BallKind {
#define BS_KIND_ENUM(kind, ...) kind,
    BS_BALL_KINDS(BS_KIND_ENUM)
#undef BS_KIND_ENUM
};

/// One row of the table.
struct BallKindInfo {
    BallKind kind;
    const char* tag;
    bool special;
    bool matches;
    bool burnable;
    bool target;
    const char* object;
    const char* art;
};

class BallKinds {
public:
    /// Every row, in the order of the enumeration.
    static std::span<const BallKindInfo> all();
    static const BallKindInfo& of(BallKind kind);
    /// The kind of a ball with this tag: the row naming it, else plain.
    static BallKind ofTag(std::string_view tag);
    static const BallKindInfo& info(std::string_view tag) { return of(ofTag(tag)); }
    /// The special whose specials-file name is exactly `name`, or nothing.
    static const BallKindInfo* special(std::string_view name);
    /// The specials' names for a message: "light, cloud, ... or rainbow".
    static const std::string& specialList();
};

}  // namespace bs
