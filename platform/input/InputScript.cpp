/*
 * Reads a text of test commands into a list of ScriptCommand values, or throws InputScriptError at
 * the first bad line. load reads the file and hands its text to parse, which cuts it into lines,
 * strips comments and splits each line into words. A LineParser made for that one line then checks
 * the word count and the values and fills in the command. Nothing is executed here, and numbers
 * leave this code finite and within their range.
 */
#include "platform/input/InputScript.h"

#include "platform/core/InputFile.h"
#include "platform/core/Numbers.h"

#include "platform/input/InputScriptError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace bs {
namespace {

// These names are compared exactly, upper and lower case included. The command keeps the name as
// text, so an entry added here also needs a reader of the command that knows it, and the two
// messages in parse that list the keys.
constexpr std::string_view kKeys[] = {"W", "L", "D", "M", "Escape", "Up", "Down", "PageUp", "PageDown", "Home", "End", "E"};
constexpr std::string_view kStates[] = {"Playing",     "Highscore",  "GameOver",       "Pause",
                                        "Win",         "WaitForPopup", "WaitAfterClose", "BlockedGame",
                                        "Tutorial",    "PreTutorial", "WaitForTarget2",
                                        // the level editor's
                                        "Editing",     "Checking",    "Checked"};

// Taking the array by reference keeps its length N in the type, so the tables need no separate
// count.
template <size_t N>
bool oneOf(const std::string& word, const std::string_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), word) != std::end(names);
}

// A carriage return counts as blank, so files with Windows line ends parse the same way.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Words end up in one-line messages: control characters are escaped, long words cut.
std::string shown(const std::string& word) {
    constexpr size_t kMaxShown = 60;
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        if (i == kMaxShown) {
            out += "...";
            break;
        }
        // Without the unsigned cast, bytes of 0x80 and above could be negative and pass for
        // control characters; this way UTF-8 text is shown as it is.
        const auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            // The result is four characters, for example \x1b, plus the terminating zero, so the
            // buffer has room to spare.
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string inQuotes(const std::string& word) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + string.
    std::string out(1, '\'');
    out += shown(word);
    out += '\'';
    return out;
}

// Checks and converts the words of one line. It keeps a reference to the source name, so the
// string passed in must outlive the parser; InputScript::parse uses it as a temporary within one
// statement.
class LineParser {
public:
    LineParser(const std::string& source, int line, std::vector<std::string> words)
        : source(source), line(line), words(std::move(words)) {}

    // Picks the command by the first word, so there must be at least one; the caller skips lines
    // without words. In the branches expect comes before any argument is indexed, because it
    // throws when words are missing.
    ScriptCommand parse() {
        ScriptCommand cmd;
        cmd.line = line;
        const std::string& name = words[0];
        if (name == "shoot" || name == "press" || name == "release") {
            cmd.kind = name == "shoot" ? ScriptCommand::Kind::Shoot
                     : name == "press" ? ScriptCommand::Kind::Press
                                       : ScriptCommand::Kind::Release;
            expect(2, 2, "X and Y");
            cmd.x = coordinate(words[1]);
            cmd.y = coordinate(words[2]);
        } else if (name == "click") {
            cmd.kind = ScriptCommand::Kind::Click;
            // Object names may hold spaces ("Test purchase/Buy"): the rest of the line is the path.
            expect(1, 64, "a NAME");
            cmd.text = words[1];
            // The words are joined with single spaces, so a run of blanks or a tab between two of
            // them becomes one space.
            for (size_t i = 2; i < words.size(); ++i) cmd.text += " " + words[i];
            checkPath(cmd.text);
        } else if (name == "key") {
            cmd.kind = ScriptCommand::Kind::Key;
            expect(1, 1, "a key name (W, L, D, M, E, Escape, Up, Down, PageUp, PageDown, Home or End)");
            cmd.text = words[1];
            if (!oneOf(cmd.text, kKeys))
                fail("unknown key " + inQuotes(cmd.text) + " (W, L, D, M, E, Escape, Up, Down, PageUp, PageDown, Home or End)");
        } else if (name == "wait") {
            cmd.kind = ScriptCommand::Kind::Wait;
            expect(1, 1, "SECONDS");
            cmd.seconds = seconds(words[1], "'wait' needs 0 or more seconds");
        } else if (name == "until") {
            cmd.kind = ScriptCommand::Kind::Until;
            expect(1, 2, "a STATE");
            cmd.text = words[1];
            if (!oneOf(cmd.text, kStates)) fail("unknown state " + inQuotes(cmd.text));
            // The count includes the command itself: "until Win 5" has three words and waits up to
            // 5 seconds, "until Win" has two and takes the default.
            cmd.seconds = words.size() == 3 ? seconds(words[2], "'until' needs a time-out of 0 or more seconds")
                                            : InputScript::kDefaultUntilSeconds;
        } else if (name == "drag") {
            cmd.kind = ScriptCommand::Kind::Drag;
            expect(4, 4, "X1 Y1 X2 Y2");
            cmd.x = coordinate(words[1]);
            cmd.y = coordinate(words[2]);
            cmd.x2 = coordinate(words[3]);
            cmd.y2 = coordinate(words[4]);
        } else if (name == "wheel") {
            cmd.kind = ScriptCommand::Kind::Wheel;
            expect(1, 1, "a number of notches N");
            // Notches go through the same limit as positions, and a negative number is allowed.
            cmd.x = coordinate(words[1]);
        } else if (name == "type") {
            cmd.kind = ScriptCommand::Kind::Type;
            // The rest of the line is the text.
            expect(1, 64, "a TEXT");
            cmd.text = words[1];
            for (size_t i = 2; i < words.size(); ++i) cmd.text += " " + words[i];
        } else if (name == "dump") {
            cmd.kind = ScriptCommand::Kind::Dump;
            expect(1, 1, "a FILE");
            cmd.text = words[1];
        } else {
            fail("unknown command " + inQuotes(name));
        }
        return cmd;
    }

private:
    // Being noreturn, it lets the callers go on without a return value or an else after a failed
    // check.
    [[noreturn]] void fail(const std::string& what) const {
        throw InputScriptError(source + " line " + std::to_string(line) + ": " + what);
    }

    // The limits count arguments without the command word: "drag 1 2 3 4" has four.
    void expect(size_t minArgs, size_t maxArgs, const std::string& what) const {
        const size_t args = words.size() - 1;
        if (args < minArgs) fail("'" + words[0] + "' needs " + what);
        if (args > maxArgs) fail("too many words");
    }

    float number(const std::string& word) const {
        float value = 0;
        const char* begin = word.data();
        // One plus sign is skipped when more text follows and that is not another sign: "+5" reads
        // as 5, while "+-5" and "++5" keep their plus and are refused.
        const char* end = begin + word.size();
        // from_chars refuses a leading '+', which hand-written scripts do use.
        if (word.size() > 1 && word[0] == '+' && word[1] != '-' && word[1] != '+') ++begin;
        const char* ptr = nullptr;
        const std::errc ec = numbers::parseFloat(begin, end, value, ptr);
        // The second condition catches text after a valid start: in "12abc" the parser stops
        // behind the 12, short of the end.
        if (ec == std::errc::invalid_argument || ptr != end) fail(inQuotes(word) + " is not a number");
        if (ec == std::errc::result_out_of_range) fail(inQuotes(word) + " is out of range");
        // NaN has to be stopped here, because the range checks in coordinate and seconds compare
        // with it, and such comparisons are false.
        if (!std::isfinite(value)) fail(inQuotes(word) + " is not a finite number");
        return value;
    }

    // Points and notches far beyond the screen are typing slips, and a point near the float
    // limit has no direction from the catapult that the physics could follow.
    float coordinate(const std::string& word) const {
        const float value = number(word);
        // The limit itself is allowed: 1000 and -1000 pass, 1000.5 fails.
        if (std::abs(value) > InputScript::kMaxCoordinate)
            fail(inQuotes(word) + " is outside -1000 to 1000");
        return value;
    }

    float seconds(const std::string& word, const std::string& rangeMessage) const {
        const float value = number(word);
        if (value < 0) fail(rangeMessage + ", got " + shown(word));
        return value + 0.0f;  // turns -0 into 0
    }

    // Button paths address nested names ("PreTutorial/Play"); an empty name in one is always a typo.
    void checkPath(const std::string& path) const {
        // front and back need a non-empty path, which holds because click demands at least one
        // word.
        if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
            fail(inQuotes(path) + " has an empty name between slashes");
    }

    const std::string& source;
    int line;
    std::vector<std::string> words;
};

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // The test drops the empty piece that trailing blanks would leave. The words are copied,
        // so they do not depend on the line's memory.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& sourceName) {
    std::string_view rest = text;
    // Some editors start UTF-8 files with a byte-order mark.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);

    InputScript script;
    int lineNumber = 0;
    while (!rest.empty()) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        ++lineNumber;
        const size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        // The newline is removed with its line. A last line without one takes all that is left,
        // which ends the loop.
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);

        // A # cuts the line wherever it stands, even inside a word, so names and typed text cannot
        // contain one. Without a #, find returns npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        script.m_commands.push_back(LineParser(sourceName, lineNumber, std::move(words)).parse());
    }
    return script;
}

InputScript InputScript::load(const std::string& file) {
    InputFile::Result r = InputFile::read(file);
    // A file that cannot be read raises the same exception type as a bad line, so callers need a
    // single handler.
    if (!r.ok()) throw InputScriptError("script '" + shown(file) + "' " + r.why);
    return parse(r.text, file);
}

}  // namespace bs
