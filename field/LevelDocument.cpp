/*
 * Holds a level text and its specials text as editable values next to the lines they came from, so
 * that writing back alters only what was edited. Reading sorts each level line by its key, treats
 * any other non-empty line as a grid row, and keeps both a working value and the value as read.
 * The editing methods touch the working values alone. The two writers then walk the stored lines,
 * copy those whose value still matches, and make new text for the rest. Because edits are found by
 * comparison, undoing one brings the original line back unchanged.
 */
#include "field/LevelDocument.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace bs {

namespace {

// A text ending in "\n" gives an empty last piece, and an empty text gives one empty piece, so the
// result is never empty. A "\r" before the "\n" stays on its piece.
std::vector<std::string> pieces(const std::string& text) {
    // Split at "\n" only: joining the pieces with "\n" gives the text back, byte for byte.
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += lines[i];
    }
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Without this, a byte order mark before "MODE 0" would hide the key and the line would be taken
// for a grid row.
std::string_view withoutBom(std::string_view s) { return s.substr(0, 3) == "\xEF\xBB\xBF" ? s.substr(3) : s; }

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

/// The whole numbers of a value part separated by `sep`, or nothing when one is not a number.
std::optional<std::vector<int>> numbers(std::string_view s, char sep) {
    std::vector<int> out;
    size_t i = 0;
    while (i <= s.size()) {
        size_t end = s.find(sep, i);
        if (end == std::string_view::npos)
            end = s.size();
        std::string_view part = s.substr(i, end - i);
        while (!part.empty() && isBlank(part.front()))
            part.remove_prefix(1);
        while (!part.empty() && isBlank(part.back()))
            part.remove_suffix(1);
        // Empty parts are skipped: "0//30" gives 0 and 30, and a blank value gives an empty list,
        // not nothing. Callers therefore check the count as well.
        if (!part.empty()) {
            int v = 0;
            auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
            // The number must fill the whole part and fit an int, so "30x", "+3" and an
            // overflowing value all make the entire result nothing.
            if (ec != std::errc() || ptr != part.data() + part.size())
                return std::nullopt;
            out.push_back(v);
        }
        i = end + 1;
    }
    return out;
}

// Runs of separators count as one, so no token is empty. The tokens are views into the line and
// are valid only while its text lives.
std::vector<std::string_view> tokens(std::string_view line, bool commas) {
    std::vector<std::string_view> out;
    size_t i = 0;
    auto sep = [&](char c) { return isBlank(c) || (commas && c == ','); };
    while (i < line.size()) {
        while (i < line.size() && sep(line[i]))
            ++i;
        size_t start = i;
        while (i < line.size() && !sep(line[i]))
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Everything from "#" on is dropped first, so a comment may follow a special. What is left must be
// exactly a known kind, a row and a column, split by blanks or commas; any other line gives
// nothing, and specialsText keeps it as it stands.
std::optional<LevelDocument::Special> specialOf(std::string_view line) {
    std::vector<std::string_view> t = tokens(line.substr(0, line.find('#')), true);
    if (t.size() != 3)
        return std::nullopt;
    auto kind = LevelSpecials::kindFromName(t[0]);
    auto row = numbers(t[1], '/'), col = numbers(t[2], '/');
    // The size checks refuse a token such as "3/4", which parses as two numbers.
    if (!kind || !row || !col || row->size() != 1 || col->size() != 1)
        return std::nullopt;
    return LevelDocument::Special{*kind, (*row)[0], (*col)[0]};
}

LevelDocument::Row rowOf(std::string_view line) {
    LevelDocument::Row row{};
    std::vector<std::string_view> t = tokens(line, false);
    // Only the first character of a token counts: "12" is read as 1 and "x5" as 0. Tokens past the
    // last column are ignored, and columns a short line lacks stay 0.
    for (size_t k = 0; k < t.size() && k < row.size(); ++k)
        row[k] = (t[k][0] >= '0' && t[k][0] <= '9') ? t[k][0] - '0' : 0;
    return row;
}

std::string rowText(const LevelDocument::Row& row) {
    std::string out;
    for (int code : row) {
        if (!out.empty())
            out += ' ';
        // One character is written per cell, so a code must be 0 to 9 for rowOf to read the same
        // value back.
        out += static_cast<char>('0' + code);
    }
    return out;
}

constexpr const char* kBlank = "MODE 0\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 1000/2000/3000\n";

}  // namespace

// Going through read sets the as-read values too, so a blank level left unedited is written back
// as exactly this text.
LevelDocument LevelDocument::blank() { return read(kBlank, "", false); }

LevelDocument LevelDocument::read(const std::string& levelText, const std::string& specialsText, bool hasSpecials) {
    LevelDocument d;
    d.m_crlf = levelText.find("\r\n") != std::string::npos;
    for (std::string& raw : pieces(levelText)) {
        SourceLine line{raw};
        // Only the view used for matching loses the mark; the stored line keeps it, so an
        // untouched first line is written back with it.
        std::string_view t = withoutBom(raw);
        auto value = [&](std::string_view key, char sep) { return numbers(t.substr(key.size()), sep); };
        if (t.empty() || t == "\r") {
            line.what = What::Other;
        } else if (startsWith(t, "MODE ")) {
            line.what = What::Mode;
            // A value that does not parse or is out of range leaves the mode alone, but the line
            // still counts as the mode line. Its text then stays until the mode is edited. If a
            // key is repeated, the last good value wins.
            if (auto v = value("MODE ", '/'); v && v->size() == 1 && (*v)[0] >= 0 && (*v)[0] <= 2)
                d.mode = d.m_readMode = static_cast<ModeGame>((*v)[0]);
        } else if (startsWith(t, "SIZE ")) {
            line.what = What::Size;
            if (auto v = value("SIZE ", '/'); v && v->size() == 2)
                d.sizeRows = d.m_readSizeRows = (*v)[1];
        } else if (startsWith(t, "LIMIT ")) {
            line.what = What::Limit;
            if (auto v = value("LIMIT ", '/'); v && v->size() == 2) {
                // The limit kind has no working copy here; it is kept only so that keyedLine can
                // write it back beside new moves.
                d.m_readLimitKind = (*v)[0];
                d.moves = d.m_readMoves = (*v)[1];
            }
        } else if (startsWith(t, "COLOR LIMIT ")) {
            line.what = What::ColorLimit;
            if (auto v = value("COLOR LIMIT ", '/'); v && v->size() == 1)
                d.colorLimit = d.m_readColorLimit = (*v)[0];
        } else if (startsWith(t, "STARS ")) {
            line.what = What::Stars;
            if (auto v = value("STARS ", '/'); v && v->size() == 3)
                d.stars = d.m_readStars = {(*v)[0], (*v)[1], (*v)[2]};
        } else {
            // Any line without a known key lands here, even one of spaces alone, which becomes a
            // row of zeros. Empty lines take no grid row, so row numbers and line numbers drift
            // apart.
            line.what = What::Grid;
            line.gridRow = static_cast<int>(d.grid.size());
            d.grid.push_back(rowOf(t));
        }
        d.m_lines.push_back(std::move(line));
    }
    // This copy is what levelText and trimAddedRows compare with, so it must be taken before any
    // edit.
    d.m_readGrid = d.grid;
    d.m_hadSpecials = hasSpecials;
    if (hasSpecials) {
        d.m_specialLines = pieces(specialsText);
        d.m_specialsCrlf = specialsText.find("\r\n") != std::string::npos;
        for (const std::string& l : d.m_specialLines)
            if (auto s = specialOf(l))
                d.specials.push_back(*s);
    }
    return d;
}

bool LevelDocument::changed(What what) const {
    switch (what) {
        case What::Mode:
            return mode != m_readMode;
        case What::Size:
            return sizeRows != m_readSizeRows;
        case What::Limit:
            return moves != m_readMoves;
        case What::ColorLimit:
            return colorLimit != m_readColorLimit;
        case What::Stars:
            return stars != m_readStars;
        default:
            return false;
    }
}

std::string LevelDocument::keyedLine(What what) const {
    switch (what) {
        case What::Mode:
            return "MODE " + std::to_string(static_cast<int>(mode));
        case What::Size:
            return "SIZE " + std::to_string(kColumns) + "/" + std::to_string(sizeRows);
        case What::Limit:
            return "LIMIT " + std::to_string(m_readLimitKind) + "/" + std::to_string(moves);
        case What::ColorLimit:
            return "COLOR LIMIT " + std::to_string(colorLimit);
        case What::Stars:
            return "STARS " + std::to_string(stars[0]) + "/" + std::to_string(stars[1]) + "/" +
                   std::to_string(stars[2]);
        default:
            return {};
    }
}

// Works in three steps: copy or rewrite the lines that were read, add grid rows beyond those read,
// then add changed keyed values that had no line.
std::string LevelDocument::levelText() const {
    std::vector<std::string> out;
    // Indexed by the What value, so the array must be larger than the highest one.
    bool present[7] = {};
    size_t afterKeyed = 0, afterGrid = 0;
    for (const SourceLine& l : m_lines) {
        present[static_cast<int>(l.what)] = true;
        if (l.what == What::Grid) {
            const size_t r = static_cast<size_t>(l.gridRow);
            // A row is rewritten only when a cell differs, so untouched rows keep their spacing
            // and longer tokens.
            out.push_back(r < grid.size() && grid[r] != m_readGrid[r] ? rowText(grid[r]) + eol() : l.text);
            afterGrid = out.size();
        } else if (l.what != What::Other) {
            // When a key is repeated, each of its lines gets the new value, so the last one cannot
            // bring the old value back on the next read.
            out.push_back(changed(l.what) ? keyedLine(l.what) + eol() : l.text);
            afterKeyed = out.size();
        } else {
            out.push_back(l.text);
        }
    }
    // A text that ends in "\n" has an empty last piece: lines added at the end go before it.
    auto endPos = [&] { return out.size() > 1 && out.back().empty() ? out.size() - 1 : out.size(); };
    // Positions are capped at endPos to keep the final newline: with the pieces "1 2" and "",
    // position 2 becomes 1. An empty text becomes the line plus an empty piece, so it gains a
    // final newline.
    auto insertAt = [&](size_t at, const std::string& line) {
        if (out.size() == 1 && out[0].empty()) {
            out = {line, ""};
            return;
        }
        out.insert(out.begin() + static_cast<long>(std::min(at, endPos())), line);
    };
    // Rows painted below the last grid line follow it.
    size_t at = m_readGrid.empty() ? endPos() : afterGrid;
    for (size_t r = m_readGrid.size(); r < grid.size(); ++r)
        insertAt(at++, rowText(grid[r]) + eol());
    // Keyed values the file lacks are added after its last keyed line, when they were changed.
    for (What w : {What::Mode, What::Size, What::Limit, What::ColorLimit, What::Stars})
        if (!present[static_cast<int>(w)] && changed(w))
            insertAt(afterKeyed++, keyedLine(w) + eol());
    return joined(out);
}

std::string LevelDocument::specialsText() const {
    std::vector<std::string> out;
    std::vector<bool> used(specials.size(), false);
    // Hands out the first unused special that matches and marks it used, so no special is written
    // twice, even when two are equal.
    auto take = [&](auto match) -> const Special* {
        for (size_t i = 0; i < specials.size(); ++i)
            if (!used[i] && match(specials[i])) {
                used[i] = true;
                return &specials[i];
            }
        return nullptr;
    };
    const std::string end = m_specialsCrlf ? "\r" : "";
    auto lineOf = [&](const Special& s) {
        return std::string(LevelSpecials::name(s.kind)) + " " + std::to_string(s.row) + " " + std::to_string(s.col) +
               end;
    };
    std::vector<std::string> source = m_specialLines;
    if (!m_hadSpecials)
        // A new file starts with a line that says how to read it.
        source = {"# kind row column (row 0 is the top grid line)", ""};
    for (const std::string& l : source) {
        std::optional<Special> was = specialOf(l);
        if (!was) {
            out.push_back(l);
            continue;
        }
        // An exact match keeps the line with its comment and spacing. Failing that, a special on
        // the same cell means the kind was changed, and the line is written anew in its place.
        if (take([&](const Special& s) { return s == *was; }))
            out.push_back(l);
        else if (const Special* s = take([&](const Special& s) { return s.row == was->row && s.col == was->col; }))
            out.push_back(lineOf(*s));
        // A special taken away takes its line with it.
    }
    // Specials still unused are new. They go before the empty last piece, if there is one, so the
    // text still ends in a newline.
    const bool finalNewline = !out.empty() && out.back().empty();
    for (size_t i = 0; i < specials.size(); ++i)
        if (!used[i]) {
            if (finalNewline)
                out.insert(out.end() - 1, lineOf(specials[i]));
            else
                out.push_back(lineOf(specials[i]));
        }
    return joined(out);
}

int LevelDocument::cell(int row, int col) const {
    if (row < 0 || col < 0 || col >= kColumns || row >= static_cast<int>(grid.size()))
        return 0;
    return grid[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// Painting below the grid adds the rows between as zeros: with 3 rows, painting row 5 gives 6
// rows. Positions outside the columns or kMaxRows are ignored.
void LevelDocument::setCell(int row, int col, int code) {
    if (row < 0 || col < 0 || col >= kColumns || row >= kMaxRows)
        return;
    if (row >= static_cast<int>(grid.size()))
        grid.resize(static_cast<size_t>(row) + 1, Row{});
    grid[static_cast<size_t>(row)][static_cast<size_t>(col)] = code;
    // The size only grows here; clearing a cell or trimming rows does not lower it again.
    if (row + 1 > sizeRows)
        sizeRows = row + 1;
}

std::optional<LevelSpecials::Kind> LevelDocument::specialAt(int row, int col) const {
    for (const Special& s : specials)
        if (s.row == row && s.col == col)
            return s.kind;
    return std::nullopt;
}

// Sets, replaces or, when no kind is given, removes the special of a cell. It acts on the first
// one listed there, the same one specialAt reports.
void LevelDocument::setSpecial(int row, int col, std::optional<LevelSpecials::Kind> kind) {
    for (auto it = specials.begin(); it != specials.end(); ++it)
        if (it->row == row && it->col == col) {
            if (kind)
                it->kind = *kind;
            else
                specials.erase(it);
            // Returning at once matters: erase has made the iterator invalid, so the loop must not
            // go on.
            return;
        }
    if (kind)
        specials.push_back({*kind, row, col});
}

// Drops empty rows from the bottom that editing added, stopping at the first one with a non-zero
// cell. Rows that were read stay even when empty, since their lines are still in the text.
void LevelDocument::trimAddedRows() {
    while (grid.size() > m_readGrid.size() && grid.back() == Row{})
        grid.pop_back();
}

// Compares the working values alone, so spacing, comments and line ends make no difference. The
// order of the specials does count.
bool LevelDocument::sameLevel(const LevelDocument& o) const {
    return mode == o.mode && moves == o.moves && colorLimit == o.colorLimit && stars == o.stars &&
           sizeRows == o.sizeRows && grid == o.grid && specials == o.specials;
}

std::optional<int> LevelDocument::gridRowOfLine(const std::string& levelText, int line) {
    LevelDocument d = read(levelText, "", false);
    if (line < 1 || line > static_cast<int>(d.m_lines.size()))
        return std::nullopt;
    const SourceLine& l = d.m_lines[static_cast<size_t>(line - 1)];
    if (l.what != What::Grid)
        return std::nullopt;
    return l.gridRow;
}

}  // namespace bs
