/*
 * Turns a level's specials text into checked entries and swaps the matching balls of the laid
 * field for special ones. Loading splits each line into tokens and tests them against the grid and
 * mode held in LevelData, so the level text has to be read first. The entries then go to
 * placement, which needs the field already laid and finds each old ball by its cell's position.
 * Bad input ends in a LevelError, while a cell or ball not found during placement is skipped.
 */
#include "field/LevelSpecials.h"

#include <charconv>
#include <map>
#include <utility>

#include "field/FieldHooks.h"
#include "field/LevelData.h"
#include "field/LevelError.h"
#include "field/creatorBall.h"
#include "platform/core/Scene.h"
#include "platform/core/TextResources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bs {

namespace {

// The carriage return counts as a blank, so lines ending in CRLF yield the same tokens as those
// ending in LF.
bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ',' || c == '\v' || c == '\f'; }

// Runs of separators count as one and never yield an empty token: "light, 3,,5" gives "light", "3"
// and "5". The views point into the line's own text, which has to outlive them.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSeparator(line[i]))
            ++i;
        size_t start = i;
        while (i < line.size() && !isSeparator(line[i]))
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

/// A piece of the file for a message: printable and short.
std::string quoted(std::string_view s) {
    std::string out = "'";
    for (size_t i = 0; i < s.size() && i < 16; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (s.size() > 16)
        out += "...";
    return out + "'";
}

// The whole token has to be consumed, so "3x" gives nothing, as does a number too large for int. A
// minus sign is accepted: "-1" parses and is left to the caller's range check.
std::optional<int> wholeNumber(std::string_view s) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::string cellName(int row, int col) { return "row " + std::to_string(row) + ", column " + std::to_string(col); }

/// The ball the builder laid at a world point, if any.
GameObject* ballAt(GameObject& holder, Vector2 at) {
    // Both sides of the comparison are squared, which saves a root; a ball matches when it lies
    // less than 0.05 units from the point.
    for (Transform* ch : holder.transform().children())
        if ((ch->position().xy() - at).sqrMagnitude() < 0.05f * 0.05f)
            return &ch->gameObject();
    return nullptr;
}

}  // namespace

const char* LevelSpecials::name(Kind kind) { return BallKinds::of(kind).tag; }

std::optional<LevelSpecials::Kind> LevelSpecials::kindFromName(std::string_view n) {
    if (const BallKindInfo* k = BallKinds::special(n))
        return k->kind;
    return std::nullopt;
}

std::string LevelSpecials::fileName(int level) {
    // The file really read, as the level file's messages name it.
    const std::string path = "Levels/" + std::to_string(level) + ".specials";
    // An empty result from the lookup leaves the relative path, so a message about an absent file
    // still has a name to show.
    const std::string file = TextResources::fileFor(path);
    return file.empty() ? path : file;
}

std::vector<LevelSpecials::Entry> LevelSpecials::read(const std::string& text, const std::string& source) {
    auto fail = [&](int line, const std::string& what) {
        throw LevelError(source + " line " + std::to_string(line) + ": " + what);
    };
    std::string_view rest = text;
    // A UTF-8 byte order mark would otherwise stick to the first token and make its kind unknown.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    const bool animals = LevelData::mode == ModeGame::Animals;
    std::vector<Entry> out;
    std::map<std::pair<int, int>, int> taken;  // cell -> line that placed a special there
    int animalCount = 0;
    int n = 0;
    // At the last line, end becomes the size and pos steps one past it, which ends the loop. A
    // text that is empty or ends in a line feed yields one more empty line, skipped below.
    for (size_t pos = 0; pos <= rest.size();) {
        size_t end = rest.find('\n', pos);
        if (end == std::string_view::npos)
            end = rest.size();
        std::string_view line = rest.substr(pos, end - pos);
        pos = end + 1;
        ++n;
        std::vector<std::string_view> t = tokens(line.substr(0, line.find('#')));
        if (t.empty())
            continue;
        if (t.size() != 3)
            fail(n, "needs a kind, a row and a column, e.g. 'light 3 5'");
        std::optional<Kind> kind = kindFromName(t[0]);
        if (!kind)
            fail(n, quoted(t[0]) + " is not a special (" + BallKinds::specialList() + ")");
        std::optional<int> row = wholeNumber(t[1]), col = wholeNumber(t[2]);
        if (!row)
            fail(n, "row " + quoted(t[1]) + " is not a whole number");
        if (!col)
            fail(n, "column " + quoted(t[2]) + " is not a whole number");
        // This has to come before the map lookup, as it keeps the index inside the grid. With 11
        // columns, row 2 and column 3 read index 2 * 11 + 3 = 25.
        if (*row < 0 || *row >= LevelData::mapRows || *col < 0 || *col >= LevelData::mapColumns)
            fail(n, cellName(*row, *col) + " is outside the grid (rows 0 to " + std::to_string(LevelData::mapRows - 1) +
                        ", columns 0 to " + std::to_string(LevelData::mapColumns - 1) + ")");
        int code = LevelData::map[static_cast<size_t>(*row * LevelData::mapColumns + *col)];
        if (code < 1)
            fail(n, "no ball at " + cellName(*row, *col) + " to replace");
        if (code == static_cast<int>(BallColor::centerball))
            fail(n, "the centre ball at " + cellName(*row, *col) + " cannot be replaced");
        // An existing entry is left alone and returned, so the message can name the line that took
        // the cell first.
        auto [it, fresh] = taken.emplace(std::make_pair(*row, *col), n);
        if (!fresh)
            fail(n, cellName(*row, *col) + " already has a special (line " + std::to_string(it->second) + ")");
        if (BallKinds::of(*kind).target) {
            if (animals && *row == 0)
                fail(n, "an animal in row 0 touches the top and can never fall");
            ++animalCount;
        }
        out.push_back({*kind, *row, *col, n});
    }
    if (animals && animalCount == 0)
        throw LevelError(source + ": an Animals level needs at least one animal");
    return out;
}

std::vector<LevelSpecials::Entry> LevelSpecials::load(int level) {
    const std::string source = fileName(level);
    InputFile::Result file = TextResources::read("Levels/" + std::to_string(level) + ".specials");
    // Absence is an error only in the Animals mode; elsewhere it means a level without specials.
    if (file.problem == InputFile::Problem::Missing) {
        if (LevelData::mode == ModeGame::Animals)
            throw LevelError(LevelData::levelFileName(level) + ": an Animals level needs its animals placed in " +
                             source);
        return {};
    }
    // A file that is there but cannot be taken is an error: the level would play without
    // the specials its designer placed.
    if (!file.ok())
        throw LevelError("specials file " + source + " " + file.why);
    return read(file.text, source);
}

GameObject* LevelSpecials::make(creatorBall& builder, Kind kind, float x, float y) {
    if (kind == Kind::empty)
        return builder.CreateEmptyBall({x, y, 0});
    GameObject* tmpl = Templates::get(std::string("Specials/") + name(kind));
    if (!tmpl)
        throw LevelError(std::string("the game has no special ball '") + name(kind) + "'");
    Scene& s = Scene::current();
    GameObject* b = s.instantiate(*tmpl, builder.transform().position(), builder.transform().rotation());
    b->transform().setPosition({x, y, tmpl->transform().localPosition().z});
    if (GameObject* parent = builder.Meshes.get())
        b->transform().setParent(&parent->transform(), true);
    b->setName(b->name() + std::to_string(s.objectCount()));
    FieldHooks::holdBall(*b);
    if (auto* bc = b->getComponent<BoxCollider2D>()) {
        bc->setOffset({0, 0});
        bc->setSize({0.5f, 0.5f});
    }
    return b;
}

std::optional<int> LevelSpecials::place(creatorBall& builder, const std::vector<Entry>& entries) {
    GameObject* holder = builder.Meshes.get();
    if (!holder)
        return std::nullopt;
    const bool rounded = LevelData::mode == ModeGame::Rounded;
    const bool animals = LevelData::mode == ModeGame::Animals;
    int targets = 0;
    for (const Entry& e : entries) {
        // In a Rounded level the rows are shifted by six: file row 2 is looked up as square row 8.
        GameObject* cell = builder.GetSquare(rounded ? e.row + 6 : e.row, e.col);
        if (!cell)
            continue;
        // The position comes from the cell, so the new ball lands on it even if the old one lay
        // slightly off.
        Vector2 at = cell->transform().position().xy();
        GameObject* old = ballAt(*holder, at);
        if (!old)
            continue;
        // Out of every scan and query at once: removal itself waits for the end of the frame.
        old->transform().setParent(nullptr, true);
        old->setActive(false);
        Scene::current().destroy(old);
        GameObject* special = make(builder, e.kind, at.x, at.y);
        // A target counts only when makeTarget returns true, so the result can be lower than the
        // number of animals listed.
        if (animals && BallKinds::of(e.kind).target && special)
            if (FieldHooks::makeTarget(*special))
                ++targets;
    }
    if (animals)
        return targets;
    return std::nullopt;
}

}  // namespace bs
