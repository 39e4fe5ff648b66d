#pragma once
/// A level as the editor holds it: the values and the grid of a level text ("N.txt") and the
/// special balls of its companion file ("N.specials"), together with the lines they were read
/// from. Saving writes every line whose value did not change exactly as it was read (comments,
/// blank lines, line ends, the order of the lines), and only the changed lines anew, so a
/// level loaded and saved without a change keeps its bytes. Reading never fails: a line that
/// does not parse is kept as it stands for the game's reader to report.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "field/GameTypes.h"
#include "field/LevelSpecials.h"

namespace bs {

class LevelDocument {
public:
    static constexpr int kColumns = 11;
    static constexpr int kMaxRows = 70;
    using Row = std::array<int, kColumns>;
    struct Special {
        LevelSpecials::Kind kind;
        int row;
        int col;
        bool operator==(const Special&) const = default;
    };

    ModeGame mode = ModeGame::Vertical;
    int moves = 30;
    int colorLimit = 3;
    std::array<int, 3> stars{1000, 2000, 3000};
    /// The rows value of the "SIZE " line.
    int sizeRows = kMaxRows;
    /// Cell codes, one row per grid line of the file, top row first.
    std::vector<Row> grid;
    std::vector<Special> specials;

    /// A new level: the keyed lines of a hanging level with three colours and no grid yet.
    static LevelDocument blank();
    /// Reads a level text and its specials text (empty when the level has none).
    static LevelDocument read(const std::string& levelText, const std::string& specialsText, bool hasSpecials);

    std::string levelText() const;
    std::string specialsText() const;
    /// Whether there is a specials file to write: the level had one, or has specials now.
    bool hasSpecialsFile() const { return m_hadSpecials || !specials.empty(); }

    /// The code of a cell; 0 outside the grid.
    int cell(int row, int col) const;
    /// Stores a code; the grid grows to that row when it is below the last one.
    void setCell(int row, int col, int code);
    /// The special placed on a cell, if any.
    std::optional<LevelSpecials::Kind> specialAt(int row, int col) const;
    /// Places a special on a cell (replacing one there) or, with nothing, takes it away.
    void setSpecial(int row, int col, std::optional<LevelSpecials::Kind> kind);
    /// Drops the empty rows at the bottom that were added since the level was read.
    void trimAddedRows();

    /// What the player sees of the level: values, grid and specials (not the lines behind them).
    bool sameLevel(const LevelDocument& other) const;

    /// The grid row of the level text's line `line` (1-based, empty lines counted, as the
    /// game's reader names lines), or nothing when that line is no grid line.
    static std::optional<int> gridRowOfLine(const std::string& levelText, int line);

private:
    enum class What { Other, Mode, Size, Limit, ColorLimit, Stars, Grid };
    struct SourceLine {
        std::string text;  ///< as read, without its "\n" (a "\r" stays)
        What what = What::Other;
        int gridRow = -1;
    };
    std::vector<SourceLine> m_lines;
    std::vector<std::string> m_specialLines;
    bool m_hadSpecials = false;
    bool m_crlf = false;
    bool m_specialsCrlf = false;
    // The values as read, to tell which lines changed.
    ModeGame m_readMode = ModeGame::Vertical;
    int m_readMoves = 30, m_readColorLimit = 3, m_readSizeRows = kMaxRows, m_readLimitKind = 0;
    std::array<int, 3> m_readStars{1000, 2000, 3000};
    std::vector<Row> m_readGrid;

    std::string eol() const { return m_crlf ? "\r" : ""; }
    std::string keyedLine(What what) const;
    bool changed(What what) const;
};

}  // namespace bs
