#pragma once
/// The special balls of a level. An optional companion file beside the level file,
/// "Levels/N.specials", lists them one a line: kind, file row, column (row 0 is the top grid
/// line of the level file, column 0 the leftmost), separated by blanks or commas; "#" starts a
/// comment. After the builder has laid the field, the ball in each listed cell is replaced by a
/// special of that kind, made from the template "Specials/<kind>" (the filler "empty" is the
/// builder's own cell filler). In the Animals mode the placed animals are the level's targets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/BallKinds.h"

namespace bs {

class creatorBall;
class GameObject;

class LevelSpecials {
public:
    /// One of the kinds the table marks special.
    using Kind = BallKind;
    struct Entry {
        Kind kind;
        int row;   ///< file row, 0 at the top
        int col;   ///< column, 0 at the left
        int line;  ///< line of the specials file
    };

    /// The kind's name in the file, also the tag of its ball (a rainbow ball is tagged "rainbow"
    /// until a shot lends it a colour).
    static const char* name(Kind kind);
    static std::optional<Kind> kindFromName(std::string_view name);
    /// The level's specials file as messages name it: the file in the level folder.
    static std::string fileName(int level);

    /// Reads a specials text and checks it against the level just read (LevelData's grid and
    /// mode): every line names a known kind and a cell of the grid that holds a ball (not the
    /// centre ball), no cell twice, no animal in row 0 of an Animals level. An Animals level
    /// must place at least one animal. Throws LevelError naming `source` and the line.
    static std::vector<Entry> read(const std::string& text, const std::string& source);
    /// The level's specials file, read and checked; empty when the level has none (an Animals
    /// level without one is an error naming its level file).
    static std::vector<Entry> load(int level);
    /// Replaces the listed balls of the laid field by their specials. Returns the animals
    /// placed in an Animals level (the level's targets), nothing in the other modes.
    static std::optional<int> place(creatorBall& builder, const std::vector<Entry>& entries);
    /// A special of that kind at a world position, under "-Ball", behaviour off (as field balls are).
    static GameObject* make(creatorBall& builder, Kind kind, float x, float y);
};

}  // namespace bs
