#include "field/LevelData.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "field/LevelError.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TextResources.h"

namespace bs {

// These starting values are repeated in reset(); a change here needs the same change there.
std::array<int, LevelData::mapSize> LevelData::map{};
std::vector<Mission> LevelData::requestMissions;
ModeGame LevelData::mode = ModeGame::Vertical;
float LevelData::limitAmount = 40.0f;
bool LevelData::startReadData = false;
std::map<int, BallColor> LevelData::colorsDict;
int LevelData::key = 0;
int LevelData::colors = 0;
int LevelData::star1 = 0;
int LevelData::star2 = 0;
int LevelData::star3 = 0;

namespace {

// The text is a view into the string given to splitLines(), so that string must outlive the lines.
struct Line {
    int number;  // 1-based, counting the dropped empty lines too, so messages match an editor
    std::string_view text;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view withoutBom(std::string_view text) {
    // Editors on some systems save UTF-8 with a byte-order mark; without this the first
    // keyed line would be taken for a grid line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    text = withoutBom(text);
    int number = 0;
    size_t start = 0;
    // With `<=` the piece after the last newline is visited too; it ends at text.size(), which
    // puts start one past it and stops the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++number;
        // Empty lines are dropped, and so is a line holding only the "\r" of a "\r\n" line end,
        // so that a file reads the same whichever line ends it was saved with.
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line != "\r")
            lines.push_back({number, line});
        start = end + 1;
    }
    return lines;
}

// Empty parts are dropped and the others are not trimmed: "11//70" gives "11" and "70". A caller
// that gives meaning to a part's position must therefore have every place written out.
std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(separator, start);
        if (end == std::string_view::npos)
            end = s.size();
        if (end > start)
            parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

/// Grid tokens: runs of blanks are one separator, and a carriage return is a blank so that a
/// "\r"-only line is a grid line without tokens.
std::vector<std::string_view> gridTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// substr() cuts at the end of the text, so a line shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Removes every occurrence, not only a leading one. The word must not be empty: find() would then
// match at the same place again and the loop would not end.
std::string removeAll(std::string_view s, std::string_view word) {
    std::string out;
    size_t start = 0;
    for (size_t at = s.find(word); at != std::string_view::npos; at = s.find(word, start)) {
        out.append(s.substr(start, at - start));
        start = at + word.size();
    }
    out.append(s.substr(start));
    return out;
}

/// A piece of the file for a message: printable, and short enough for the player's screen.
std::string quoted(std::string_view s) {
    std::string out = "'";
    // The limit counts bytes, so a UTF-8 letter of two bytes uses two places and shows as two
    // question marks.
    size_t shown = std::min<size_t>(s.size(), 16);
    for (size_t i = 0; i < shown; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (shown < s.size())
        out += "...";
    return out + "'";
}

class Reader {
public:
    explicit Reader(const std::string& file) : source(file) {}

    // Does not return, so code after a call can rely on the check having passed without an else.
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw LevelError(source + " line " + std::to_string(line) + ": " + what);
    }

    /// A value the reader takes as the format says, but which is most likely a slip.
    void warn(int line, const std::string& what) const {
        Log::warning(source + " line " + std::to_string(line) + ": " + what);
    }

    // The whole trimmed part has to be one int: " +12 " gives 12 and "-3" gives -3, while "3x" and
    // "1 2" fail.
    int number(int line, std::string_view part) const {
        std::string_view s = trim(part);
        if (s.empty())
            fail(line, "a number is missing");
        // Decimal with an optional sign; anything else in the part is an error, not ignored.
        std::string_view digits = s.front() == '+' ? s.substr(1) : s;
        // std::from_chars takes a minus but no plus, so the plus was cut off above. This test
        // refuses a lone "+" and also "+-5", which would otherwise pass as -5.
        if (digits.empty() || (digits.front() == '-' && s.front() == '+'))
            fail(line, quoted(s) + " is not a number");
        int value = 0;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Tested before the general failure so that a number beyond int gets its own message.
        if (ec == std::errc::result_out_of_range)
            fail(line, quoted(s) + " is too large");
        if (ec != std::errc() || ptr != digits.data() + digits.size())
            fail(line, quoted(s) + " is not a number");
        return value;
    }

    /// A number of moves: more than the HUD can show (and the win's tally can spend) is an error.
    int moves(int line, int value) const {
        if (value > LevelData::kMaxMoves)
            fail(line, "a limit of " + std::to_string(value) + " moves is more than " + std::to_string(LevelData::kMaxMoves));
        return value;
    }

    /// The "/"-separated values of a keyed line, exactly `count` of them.
    std::vector<int> values(int line, std::string_view valuePart, size_t count, const std::string& usage) const {
        // Since split() drops empty parts, a trailing slash does no harm: "11/70/" still counts as
        // two values.
        std::vector<std::string_view> parts = split(valuePart, '/');
        if (parts.size() != count)
            fail(line, usage);
        std::vector<int> out;
        for (std::string_view p : parts)
            out.push_back(number(line, p));
        return out;
    }

    // The range is checked before the cast, so `mode` holds a named ModeGame. A new mode needs a
    // wider range and a new message here.
    ModeGame mode(int line, int value, const char* keyword = "MODE") const {
        if (value < 0 || value > 2)
            fail(line, std::string(keyword) + " must be 0, 1 or 2, not " + std::to_string(value));
        return static_cast<ModeGame>(value);
    }

    // 0 is an empty cell and 1 to 7 are the BallColor values, so a code above 0 can be cast to
    // BallColor.
    int cellCode(int line, int code) const {
        if (code < 0 || code > 7)
            fail(line, "cell code " + std::to_string(code) + " is not valid (0 to 7)");
        return code;
    }

private:
    const std::string& source;
};

/// The value part of a keyed line: the keyword (without its blank) taken out, then trimmed.
std::string valueOf(std::string_view line, std::string_view keyword) {
    // The keyword is passed without its blank, which trim() then removes along with a trailing
    // "\r": "SIZE 11/70\r" gives "11/70". The result is a string of its own because the text built
    // by removeAll() is gone after this statement, and a view of it would dangle.
    return std::string(trim(removeAll(line, keyword)));
}

// Keys follow the order in which colours first appear: codes 3, 1, 3 starting from key 0 give 0 =
// red and 1 = blue, and leave colorKey at 2. Codes 0, 6 and 7 name no plain colour and are passed
// over. The key moves on only when a colour is added, which keeps the keys without gaps.
void addColor(int code, int& colorKey) {
    if (code < 1 || code > 5)
        return;
    auto color = static_cast<BallColor>(code);
    for (const auto& entry : LevelData::colorsDict)
        if (entry.second == color)
            return;
    LevelData::colorsDict[colorKey++] = color;
}

/// Elements of that name anywhere in the document, in document order.
std::vector<pugi::xml_node> elementsNamed(const pugi::xml_node& root, std::string_view name) {
    std::vector<pugi::xml_node> found;
    std::vector<pugi::xml_node> stack;
    // Children are pushed last to first, so the stack hands them back first to last. The XML
    // reader depends on this order, because a tile's place in the list is its index in `map`.
    for (pugi::xml_node child = root.last_child(); child; child = child.previous_sibling())
        stack.push_back(child);
    while (!stack.empty()) {
        pugi::xml_node node = stack.back();
        stack.pop_back();
        // Text and comment nodes are skipped here; only elements can match or have children worth
        // visiting.
        if (node.type() != pugi::node_element)
            continue;
        if (name == node.name())
            found.push_back(node);
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            stack.push_back(child);
    }
    return found;
}

int lineOfOffset(std::string_view text, ptrdiff_t offset) {
    if (offset < 0)
        return 1;
    size_t end = std::min(static_cast<size_t>(offset), text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

}  // namespace

float LevelData::LimitAmount() { return limitAmount; }

// Grid's second box creates a new ball only while this amount is above 0.
void LevelData::setLimitAmount(float value) {
    limitAmount = value;
    if (limitAmount < 0)
        limitAmount = 0;
}

// This is a real read with side effects: it can replace `mode` and it empties colorsDict, so
// asking about another level disturbs the one loaded.
Target LevelData::GetTarget(int levelNumber) {
    LoadLevel(levelNumber);
    return static_cast<Target>(mode);
}

// There is no false result; a failed read leaves as a LevelError.
bool LevelData::LoadLevel(int currentLevel) {
    ProcesDataFromString(ReadLevelText(currentLevel), levelFileName(currentLevel));
    return true;
}

// Other lines are passed over unchecked. With several "MODE " lines the last one counts, and with
// none `mode` keeps its earlier value.
void LevelData::ProcesDataFromString(const std::string& mapText, const std::string& source) {
    Reader reader(source);
    colorsDict.clear();
    for (const Line& line : splitLines(mapText))
        if (startsWith(line.text, "MODE "))
            mode = reader.mode(line.number, reader.number(line.number, valueOf(line.text, "MODE")));
}

bool LevelData::LoadDataFromLocal(int currentLevel) {
    // The reader only appends missions, so without this the goals of the previous read would
    // remain in front and GetMission() would find them first.
    requestMissions.clear();
    ProcessGameDataFromString(ReadLevelText(currentLevel), levelFileName(currentLevel));
    return true;
}

void LevelData::ProcessGameDataFromString(const std::string& mapText, const std::string& source) {
    Reader reader(source);
    int dataRow = 0;
    for (const Line& line : splitLines(mapText)) {
        const int n = line.number;
        if (startsWith(line.text, "GM=")) {
            mode = reader.mode(n, reader.number(n, valueOf(line.text, "GM=")), "GM");
        } else if (startsWith(line.text, "LMT=")) {
            limitAmount = static_cast<float>(reader.moves(n, reader.number(n, valueOf(line.text, "LMT="))));
        } else if (startsWith(line.text, "MNS")) {
            const std::string amounts = valueOf(line.text, "MNS");
            std::vector<std::string_view> parts = split(amounts, '/');
            if (parts.size() > 3)
                reader.fail(n, "MNS takes at most 3 amounts (stars/circle/entity)");
            for (size_t t = 0; t < parts.size(); ++t) {
                int amount = reader.number(n, parts[t]);
                if (amount > 0)
                    requestMissions.emplace_back(amount, static_cast<MissionType>(t));
            }
        } else if (startsWith(line.text, "data=")) {
            startReadData = true;
        } else if (startReadData) {
            std::string row = removeAll(line.text, "\r");
            int column = 0;
            for (std::string_view part : split(row, ',')) {
                // A part of only blanks (a trailing ", ") holds no cell.
                if (trim(part).empty())
                    continue;
                int code = reader.cellCode(n, reader.number(n, part));
                int index = mapColumns * dataRow + column;
                if (index >= mapSize)
                    reader.fail(n, "data row spills past the field (value " + std::to_string(column + 1) + " of row " +
                                       std::to_string(dataRow) + ")");
                map[static_cast<size_t>(index)] = code;
                ++column;
            }
            ++dataRow;
        }
    }
}

void LevelData::LoadDataFromXML(int currentLevel) {
    requestMissions.clear();
    const std::string path = "Levels/" + std::to_string(currentLevel);
    ProcessGameDataFromXML(ReadLevelText(currentLevel), levelFileName(currentLevel));
}

void LevelData::ProcessGameDataFromXML(const std::string& xmlText, const std::string& source) {
    Reader reader(source);
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed)
        reader.fail(lineOfOffset(xmlText, parsed.offset), std::string("broken XML (") + parsed.description() + ")");

    auto lineOf = [&](const pugi::xml_node& node) { return lineOfOffset(xmlText, node.offset_debug()); };

    for (const pugi::xml_node& property : elementsNamed(doc, "property")) {
        std::string_view name = property.attribute("name").value();
        std::string_view value = property.attribute("value").value();
        int n = lineOf(property);
        if (name == "GM")
            mode = reader.mode(n, reader.number(n, value), "GM");
        else if (name == "LMT")
            limitAmount = static_cast<float>(reader.moves(n, reader.number(n, value)));
        else if (name == "COLORS")
            colors = reader.number(n, value);
        else if (name == "STAR1")
            star1 = reader.number(n, value);
        else if (name == "STAR2")
            star2 = reader.number(n, value);
        else if (name == "STAR3")
            star3 = reader.number(n, value);
    }

    colorsDict.clear();
    key = 0;
    std::vector<pugi::xml_node> tiles = elementsNamed(doc, "tile");
    for (int index = 0; index < mapSize; ++index) {
        if (static_cast<size_t>(index) >= tiles.size())
            reader.fail(tiles.empty() ? 1 : lineOf(tiles.back()),
                        "only " + std::to_string(tiles.size()) + " tiles, the field needs " + std::to_string(mapSize));
        const pugi::xml_node& tile = tiles[static_cast<size_t>(index)];
        int n = lineOf(tile);
        int code = reader.cellCode(n, reader.number(n, tile.attribute("gid").value()));
        addColor(code, key);
        map[static_cast<size_t>(index)] = code;
    }
    if (tiles.size() > static_cast<size_t>(mapSize))
        Log::warning(source + ": " + std::to_string(tiles.size() - mapSize) + " tiles past the field ignored");

    if (colorsDict.empty())
        fillColorsFromLimit();
}

void LevelData::LoadDataFromURL(int) {}

// More than a lookup: it loads the whole level, replacing the missions and overwriting the mode,
// limit and cells that the file gives.
int LevelData::GetScoreTarget(int currentLevel) {
    LoadDataFromLocal(currentLevel);
    std::optional<Mission> stars = GetMission(MissionType::Stars);
    return stars ? stars->amount : 0;
}

// Returns a copy, which stays valid when the next load clears the list.
std::optional<Mission> LevelData::GetMission(MissionType type) {
    for (const Mission& mission : requestMissions)
        if (mission.type == type)
            return mission;
    return std::nullopt;
}

void LevelData::checkPlayable(const LevelHeader& header, const std::string& source) {
    // Without these lines a level would play with whatever moves and stars the level before
    // it left.
    if (!header.hasLimit)
        throw LevelError(source + ": no LIMIT line; a level needs its moves, e.g. LIMIT 0/30");
    if (!header.hasStars)
        throw LevelError(source + ": no STARS line; a level needs its star scores, e.g. STARS 1500/3000/4500");
    if (mode != ModeGame::Vertical)
        return;
    // Every empty top-row cell holds a target star: six of them win before the first shot.
    int free = 0;
    for (int c = 0; c < mapColumns; ++c)
        if (map[static_cast<size_t>(c)] == 0) ++free;
    if (free >= targetsToWin)
        throw LevelError(source + ": " + std::to_string(free) + " empty cells in the top row; each holds a target star, so " +
                         std::to_string(targetsToWin) + " of them win the level before the first shot");
}

LevelHeader LevelData::ProcessGameText(const std::string& text, const std::string& source) {
    Reader reader(source);
    LevelHeader header;
    map.fill(0);
    colorsDict.clear();
    int colorKey = 0;
    int row = 0;
    int colorLimitLine = 0;  // 0: the file has no COLOR LIMIT line
    std::vector<int> lineOf(mapSize, 0);  // the file line each grid cell was read from
    for (const Line& line : splitLines(text)) {
        const int n = line.number;
        if (startsWith(line.text, "MODE ")) {
            mode = reader.mode(n, reader.number(n, valueOf(line.text, "MODE")));
        } else if (startsWith(line.text, "SIZE ")) {
            std::vector<int> v =
                reader.values(n, valueOf(line.text, "SIZE"), 2, "SIZE needs columns/rows, e.g. SIZE 11/70");
            if (v[0] != mapColumns)
                reader.fail(n, "SIZE must have 11 columns, not " + std::to_string(v[0]));
            if (v[1] < 1 || v[1] > mapRows)
                reader.fail(n, "SIZE must have 1 to 70 rows, not " + std::to_string(v[1]));
            header.maxCols = v[0];
            header.maxRows = v[1];
        } else if (startsWith(line.text, "LIMIT ")) {
            std::vector<int> v =
                reader.values(n, valueOf(line.text, "LIMIT"), 2, "LIMIT needs kind/moves, e.g. LIMIT 0/30");
            if (v[0] != static_cast<int>(LIMIT::MOVES))
                reader.fail(n, "LIMIT kind must be 0 (moves), not " + std::to_string(v[0]));
            header.limitType = LIMIT::MOVES;
            header.hasLimit = true;
            reader.moves(n, v[1]);
            if (v[1] < 0)
                reader.warn(n, "LIMIT of " + std::to_string(v[1]) + " moves is read as 0: the level is lost at once");
            else if (v[1] == 0)
                reader.warn(n, "LIMIT of 0 moves: the level is lost at once");
            setLimitAmount(static_cast<float>(v[1]));
        } else if (startsWith(line.text, "COLOR LIMIT ")) {
            colors = reader.number(n, valueOf(line.text, "COLOR LIMIT"));
            colorLimitLine = n;
        } else if (startsWith(line.text, "STARS ")) {
            std::vector<int> v =
                reader.values(n, valueOf(line.text, "STARS"), 3, "STARS needs three scores, e.g. STARS 1500/3000/4500");
            star1 = v[0];
            star2 = v[1];
            star3 = v[2];
            header.hasStars = true;
            if (star1 < 0 || star2 < 0 || star3 < 0)
                reader.warn(n, "STARS below 0 are reached by any score");
            if (star1 > star2 || star2 > star3)
                reader.warn(n, "STARS out of order (" + std::to_string(star1) + "/" + std::to_string(star2) + "/" +
                                   std::to_string(star3) + "): each star is still given at its own score");
        } else {
            // Without the stride every cell of this line would land in the wrong place.
            if (header.maxCols == 0)
                reader.fail(n, "SIZE must come before the first grid line");
            std::vector<std::string_view> tokens = gridTokens(line.text);
            // A tokenless line past the last row writes nothing, so it is harmless.
            if (!tokens.empty() && row >= mapRows)
                reader.fail(n, "more than 70 grid lines");
            if (tokens.size() > static_cast<size_t>(mapColumns) && row < mapRows - 1)
                Log::warning(source + " line " + std::to_string(n) + ": " + std::to_string(tokens.size()) +
                             " tokens, the extra ones spill into row " + std::to_string(row + 1));
            bool longTokenSaid = false;
            for (size_t k = 0; k < tokens.size(); ++k) {
                char first = tokens[k].front();
                if (first < '0' || first > '9')
                    reader.fail(n, quoted(tokens[k]) + " is not a digit");
                // One line per grid line is enough to find the slip.
                if (tokens[k].size() > 1 && !longTokenSaid) {
                    reader.warn(n, "grid token " + quoted(tokens[k]) + " is read as " + std::string(1, first) +
                                       ": only the first character of a token counts");
                    longTokenSaid = true;
                }
                int code = reader.cellCode(n, first - '0');
                int index = header.maxCols * row + static_cast<int>(k);
                if (index >= mapSize)
                    reader.fail(n, "grid line spills past the field (token " + std::to_string(k + 1) + " of row " +
                                       std::to_string(row) + ")");
                addColor(code, colorKey);
                map[static_cast<size_t>(index)] = code;
                lineOf[static_cast<size_t>(index)] = n;
            }
            ++row;
        }
    }
    // Counted on the grid as read: a ball spilled from a long line into the next row is
    // overwritten when that row's own line comes.
    if (std::all_of(map.begin(), map.end(), [](int code) { return code == 0; }))
        throw LevelError(source + ": no ball in the grid, nothing to play");
    // A round level's grid sits lower in the cells: its last rows have no cell to hold a ball.
    // Rows and columns count from 0, as in the specials file.
    if (mode == ModeGame::Rounded) {
        const int lastRow = cellRows - 1 - roundRowOffset;
        for (int index = (lastRow + 1) * mapColumns; index < mapSize; ++index)
            if (map[static_cast<size_t>(index)] >= 1)
                reader.fail(lineOf[static_cast<size_t>(index)],
                            "the ball in row " + std::to_string(index / mapColumns) + ", column " +
                                std::to_string(index % mapColumns) + " is past the last row a round level can hold (" +
                                std::to_string(lastRow) + ")");
    }
    if (colorsDict.empty()) {
        // The limit decides the colours only when the grid names none; then it must be one
        // the fallback can meet.
        if (colorLimitLine == 0)
            throw LevelError(source + ": the grid names no colour (only 0, 6 and 7) and there is no COLOR LIMIT line");
        if (colors < 1 || colors > 5)
            reader.fail(colorLimitLine,
                        "COLOR LIMIT must be 1 to 5 when the grid names no colour, not " + std::to_string(colors));
        fillColorsFromLimit();
    } else if (colorLimitLine != 0 && (colors < 1 || colors > 5)) {
        reader.warn(colorLimitLine,
                    "COLOR LIMIT " + std::to_string(colors) + " is outside 1 to 5; unused, the grid names the colours");
    }
    return header;
}

std::string LevelData::ReadLevelText(int level) {
    const std::string path = "Levels/" + std::to_string(level);
    InputFile::Result read = TextResources::read(path);
    // A resource load can fail transiently (a file being replaced); one retry covers it.
    if (read.problem == InputFile::Problem::Unreadable || (read.ok() && read.text.empty()))
        read = TextResources::read(path);
    const std::string file = levelFileName(level);
    if (!read.ok())
        throw LevelError("level file " + file + " " + read.why);
    if (read.text.empty())
        throw LevelError("level file " + file + " is empty");
    return std::move(read.text);
}

// When fileFor() gives no name, level 5 becomes "Levels/5.txt", so a message still has a file to
// point to.
std::string LevelData::levelFileName(int level) {
    const std::string path = "Levels/" + std::to_string(level);
    const std::string file = TextResources::fileFor(path);
    return file.empty() ? path + ".txt" : file;
}

// Yellow and red are set whatever the limit, so limits 1 and 2 both give two colours. A limit of 4
// runs the loop twice and adds keys 2 and 3; from 5 on all five colours are in play.
void LevelData::fillColorsFromLimit() {
    colorsDict.clear();
    colorsDict[0] = BallColor::yellow;
    colorsDict[1] = BallColor::red;
    std::vector<BallColor> free = {BallColor::blue, BallColor::green, BallColor::violet};
    // Drawing among the colours not yet taken gives each the same chance as redrawing until
    // a new one comes up, and ends once all five are in play even if the limit asks for more.
    // (Written as i + 2 < colors: colors - 2 overflows for the lowest int.)
    for (int i = 0; i + 2 < colors && !free.empty(); ++i) {
        // The upper bound is the last index, and the loop condition guarantees that it is not
        // below 0.
        int pick = Random::range(0, static_cast<int>(free.size()) - 1);
        colorsDict[i + 2] = free[static_cast<size_t>(pick)];
        // Taking the drawn colour out keeps the values of colorsDict distinct.
        free.erase(free.begin() + pick);
    }
}

void LevelData::reset() {
    map.fill(0);
    requestMissions.clear();
    mode = ModeGame::Vertical;
    limitAmount = 40.0f;
    startReadData = false;
    colorsDict.clear();
    key = 0;
    colors = 0;
    star1 = star2 = star3 = 0;
}

}  // namespace bs
