/*
 * Turns the program's arguments into a checked Options, or into a message to show instead. CLI11
 * splits the arguments by two tables and leaves each value as text; parse() then converts and
 * checks the values in its own fixed order, not the order typed. The helpers throw BadArgument at
 * the first fault, and parse() returns it as a result with code 2, dropping the options filled in
 * so far. Paths are looked up on disk and input files are read during these checks, so the result
 * depends on the file system at that moment.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/core/InputFile.h"
#include "platform/text/Language.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "bloomshot";

// Carries the message without the program's name, which parse() puts in front. parse() tells it
// apart from CLI11's own errors by this type.
class BadArgument : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message is a single line, so control characters are escaped and long values cut short.
std::string shown(const std::string& value, bool quoted = true) {
    // Counted in bytes of the value, not of the escaped text: 81 plain letters come out as the
    // first 80 and "...", while 80 are shown whole.
    constexpr size_t kMaxShown = 80;
    std::string out = quoted ? "'" : "";
    for (size_t i = 0; i < value.size(); ++i) {
        if (i == kMaxShown) {
            out += "...";
            break;
        }
        // Unsigned, because where char is signed the bytes of UTF-8 letters are negative and would
        // pass the c < 0x20 test below; this way they go through unchanged.
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            // An escape such as \x1b takes four characters and the closing zero, so eight bytes
            // are enough.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (quoted) out += "'";
    return out;
}

// Takes a number within min..max, both included. from_chars allows a leading '-' but no '+' and no
// spaces, and the ptr != end test refuses leftovers, so "12a" and " 12" are not whole numbers
// here.
long long wholeNumber(const std::string& option, const std::string& text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end)
        throw BadArgument(option + " needs a whole number, got " + shown(text));
    // A number too long for long long is still clearly below or above the allowed range.
    const bool outOfRange = ec == std::errc::result_out_of_range;
    // On overflow from_chars leaves value at 0, which could pass as in range, so the sign of the
    // text decides instead. With min 0, "-99999999999999999999" is reported as below 0; without
    // the '-' it goes on to the next test and is reported as above max.
    if (outOfRange ? text[0] == '-' : value < min)
        throw BadArgument(option + " must be " + std::to_string(min) + " or more, got " + shown(text, false));
    if (outOfRange || value > max)
        throw BadArgument(option + " must be " + std::to_string(max) + " or less, got " + shown(text, false));
    return value;
}

// Separate from wholeNumber() because the upper half of the seeds does not fit in long long. For
// an unsigned type from_chars takes no '-', so "-1" is refused rather than wrapped round, and a
// number too large gets the same message.
uint64_t seedNumber(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end)
        throw BadArgument("--seed needs a whole number from 0 to 18446744073709551615, got " + shown(text));
    return value;
}

// The lambda takes unsigned char because std::isdigit is undefined for negative values other than
// EOF. An empty text counts as not all digits, which parseWindow() relies on for a missing width
// or height.
bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" as the
// height and is refused. width is already written when a bad height throws, so the caller must not
// use either after an exception.
void parseWindow(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    const std::string w = x == std::string::npos ? text : text.substr(0, x);
    // Without the npos case x + 1 would wrap to 0 and "540" alone would be taken as both width and
    // height.
    const std::string h = x == std::string::npos ? "" : text.substr(x + 1);
    if (!allDigits(w) || !allDigits(h))
        throw BadArgument("--window needs WIDTHxHEIGHT such as 540x960, got " + shown(text));
    // The texts are digits only by now, so what can still fail is the range: "99x960" is told that
    // the width must be 100 or more.
    width = static_cast<int>(wholeNumber("--window width", w, 100, 8000));
    height = static_cast<int>(wholeNumber("--window height", h, 100, 8000));
}

// CLI11 hands an option the next argument even when it looks like an option, so
// "--dump --headless" would silently dump into a file named "--headless". Names starting
// with '-' are refused; "./-name" still reaches such a file.
void needName(const std::string& option, const std::string& value, const std::string& what) {
    if (value.empty()) throw BadArgument(option + " needs a " + what + ", got an empty value");
    if (value[0] == '-') throw BadArgument(option + " needs a " + what + ", got " + shown(value));
}

// The error_code overload does not throw for a path that cannot be looked up. A filesystem_error
// would get past the handlers in parse(), which catch only CLI11's errors and BadArgument.
fs::file_status statusOf(const std::string& path) {
    std::error_code ec;
    return fs::status(path, ec);
}

void checkDataFolder(const std::string& value) {
    needName("--data", value, "folder");
    const auto st = statusOf(value);
    // A missing folder is fine: the settings store creates it.
    if (fs::exists(st) && !fs::is_directory(st))
        throw BadArgument("--data " + shown(value) + " is not a folder");
}

// Stricter than --data: the folder has to be there already. Its contents are not looked at here.
void checkLevelFolder(const std::string& value) {
    needName("--levels", value, "folder");
    const auto st = statusOf(value);
    if (!fs::exists(st)) throw BadArgument("--levels folder " + shown(value) + " does not exist");
    if (!fs::is_directory(st)) throw BadArgument("--levels " + shown(value) + " is not a folder");
}

// A file the run reads: checked whole here, so that a bad one ends the run before it starts.
void checkInputFile(const std::string& option, const std::string& value) {
    needName(option, value, "file name");
    const InputFile::Result r = InputFile::read(value);
    // A folder gets its own wording, since the general message below would call it a file.
    if (r.problem == InputFile::Problem::Folder) throw BadArgument(option + " " + shown(value) + " " + r.why);
    if (!r.ok()) throw BadArgument(option + " file " + shown(value) + " " + r.why);
}

// An existing file passes, and so does a name in a folder that does not exist: nothing is opened
// or created here.
void checkOutputName(const char* option, const std::string& value) {
    needName(option, value, "file name");
    if (fs::is_directory(statusOf(value))) throw BadArgument(std::string(option) + " " + shown(value) + " is a folder, not a file");
}

// Goes by existence and type alone; unlike checkInputFile() it does not open the file, so a
// failure to read it can still show up later.
void checkReadable(const char* option, const std::string& value) {
    needName(option, value, "file name");
    const auto st = statusOf(value);
    if (!fs::exists(st)) throw BadArgument(std::string(option) + " file " + shown(value) + " does not exist");
    if (fs::is_directory(st)) throw BadArgument(std::string(option) + " " + shown(value) + " is a folder, not a file");
}

void checkDumpFile(const std::string& value) {
    needName("--dump", value, "file name");
    if (fs::is_directory(statusOf(value))) throw BadArgument("--dump " + shown(value) + " is a folder, not a file");
}

void checkScreenshotFile(const std::string& value) {
    needName("--screenshot", value, "file name");
    // Lower-cased before comparing, so "shot.PNG" passes. "shot" is refused, and so is a file
    // named just ".png", because std::filesystem takes a leading dot as part of the name and finds
    // no extension.
    std::string ext = fs::path(value).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".png") throw BadArgument("--screenshot must be a .png file, got " + shown(value));
    if (fs::is_directory(statusOf(value)))
        throw BadArgument("--screenshot " + shown(value) + " is a folder, not a file");
}

void checkAudioFile(const std::string& value) {
    needName("--audio-out", value, "file name");
    std::string ext = fs::path(value).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // The same rule as for screenshots: "out.WAV" passes, a name without an extension does not.
    if (ext != ".wav") throw BadArgument("--audio-out must be a .wav file, got " + shown(value));
    if (fs::is_directory(statusOf(value)))
        throw BadArgument("--audio-out " + shown(value) + " is a folder, not a file");
}

/// The game's code for a language named on the command line ("de", "pt_BR"; case and "-" or
/// "_" do not matter).
std::string languageCode(const std::string& value) {
    auto norm = [](std::string s) {
        for (char& c : s)
            c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // Collected while searching and used only in the message when nothing matches, which is after
    // the loop has seen each language.
    std::string codes;
    for (const Language::Info& i : Language::all()) {
        // Both sides are normalised, but the game's own spelling is returned: "PT-br" and "pt_BR"
        // both become "pt_br" for the comparison and give "pt_BR".
        if (norm(value) == norm(i.code))
            return i.code;
        codes += std::string(codes.empty() ? "" : ", ") + i.code;
    }
    // Reached only without a match; an empty value or one starting with '-' gets needName()'s
    // message, any other the list of codes.
    needName("--lang", value, "language code");
    throw BadArgument("--lang " + shown(value) + " is not one of the game's languages (" + codes + ")");
}

struct ValueOption {
    const char* name;
    const char* typeName;
    const char* help;
};

// Read by parse() to register the options and by describeMismatch() to know which arguments take a
// value. A new entry also needs its own step in parse(), or it is accepted and has no effect. The
// names there have to match these exactly, dashes included, because they are the keys of the
// values map.
const ValueOption kValueOptions[] = {
    {"--frames", "N", "Run N frames, then quit (0 or more)"},
    {"--seed", "N", "Seed of the random generator (default 1)"},
    {"--data", "DIR", "Folder of the settings store"},
    {"--levels", "DIR", "Folder to read levels from"},
    {"--level", "N", "Start straight in the game with level N (1 or more)"},
    {"--script", "FILE", "Input script to play (headless runs)"},
    {"--dump", "FILE", "Write a state dump to FILE"},
    {"--screenshot", "FILE", "Save a screenshot to FILE (.png)"},
    {"--audio-out", "FILE", "Write the game's sound to FILE (.wav) instead of the sound card"},
    {"--scene", "NAME", "Open a test scene, e.g. art"},
    {"--window", "WxH", "Window size, e.g. 540x960 (each 100..8000)"},
    {"--ads-settings", "FILE", "Advert settings to use instead of content/LevelEditorBase.txt"},
    {"--edit", "N", "Open level N in the level editor (1 or more)"},
    {"--record", "FILE", "Write the record of the run to FILE (replayable)"},
    {"--replay", "FILE", "Play back a record made with --record (or an attempt.rec)"},
    {"--also-within-moves", "FILE", "With --unlimited-moves: also play the game within its moves, its dump to FILE"},
    {"--lang", "CODE", "Speak this language for this run, not stored (en, es, pt_BR, fr, de, it, ru, tr)"},
};

struct FlagOption {
    const char* name;
    const char* help;
};

// As with the value options, a flag added here does nothing until parse() copies it into Options.
const FlagOption kFlags[] = {
    {"--headless", "Run without a window (tests, scripted runs)"},
    {"--autoplay", "Let the game play by itself"},
    {"--autoplay-boosts", "Play by itself and spend the boosts in stock"},
    {"--autoplay-random", "Play by itself, shooting at random (a baseline)"},
    {"--autoplay-novice", "Play by itself like a person new to the game"},
    {"--unlimited-moves", "The moves never run out"},
    {"--unwatched", "Headless, nobody watches: the aiming guide is not traced (validation games)"},
    {"--dev", "Turn on the development keys"},
    {"--verbose", "Print debug log lines"},
};

bool isFlag(const std::string& name) {
    return std::any_of(std::begin(kFlags), std::end(kFlags), [&](const FlagOption& f) { return name == f.name; });
}

bool isValueOption(const std::string& name) {
    return std::any_of(std::begin(kValueOptions), std::end(kValueOptions),
                       [&](const ValueOption& o) { return name == o.name; });
}

// CLI11 reports a missing value, a repeated option or a value given to a flag as one kind of
// error with its own wording; walking the arguments the same way names the actual fault.
std::string describeMismatch(const std::vector<std::string>& args) {
    // Counts value options only; flags may be repeated without complaint from this walk.
    std::map<std::string, int> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // What follows a bare "--" is not read as options, so it cannot be the cause.
        if (arg == "--") break;
        if (arg.rfind("--", 0) != 0) continue;
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        if (isFlag(name)) {
            // For example "--headless=1" gives "--headless takes no value, got '1'".
            if (eq != std::string::npos) return name + " takes no value, got " + shown(arg.substr(eq + 1));
            continue;
        }
        if (!isValueOption(name)) continue;
        // Tested before the value, so "--seed 1 --seed" is reported as a repeat and not as a
        // missing value.
        if (++seen[name] > 1) return name + " is given more than once";
        if (eq == std::string::npos) {
            if (i + 1 == args.size()) return name + " needs a value";
            // Steps over the value, so that one looking like an option is not counted as one: in
            // "--dump --headless" the second word is the value of --dump.
            ++i;
        } else if (eq + 1 == arg.size()) {
            return name + " needs a value";
        }
    }
    // Empty means that no fault was found here; parse() then falls back on CLI11's own text.
    return {};
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

// Prints nothing and does not exit. Success returns the options with 0, a request for help returns
// no options with 0 and the help text, and a fault returns no options with 2 and a message. A null
// argv or null entries are treated as no arguments.
CommandLine::ParseResult CommandLine::parse(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; argv != nullptr && i < argc; ++i)
        if (argv[i] != nullptr) args.emplace_back(argv[i]);

    CLI::App app{"Bloomshot, a ball-shooter game.", kProgram};
    app.allow_extras(true);  // unknown arguments are reported below, in this game's words
    app.footer("Example: bloomshot --headless --level 3 --script run.txt --frames 600 --dump out.json");

    // CLI11 keeps references to these strings and writes to them during parse(). Entries of a
    // std::map stay where they are as more are added; a growing vector would leave those
    // references dangling. Keeping the values as text leaves ranges and wording to the helpers
    // above.
    std::map<std::string, std::string> values;
    for (const ValueOption& o : kValueOptions)
        app.add_option(o.name, values[o.name], o.help)
            ->type_name(o.typeName)
            ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    std::map<std::string, bool> flags;
    // Without disable_flag_override CLI11 would accept "--headless=false"; with it a value on a
    // flag is an error, which describeMismatch() then words.
    for (const FlagOption& f : kFlags) app.add_flag(f.name, flags[f.name], f.help)->disable_flag_override();

    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
        app.parse(reversed);

        // The first "--" is only the separator. After it even "-x" is an unexpected argument
        // rather than an unknown option, and so is a second "--".
        bool afterDashes = false;
        for (const std::string& extra : app.remaining()) {
            if (extra == "--" && !afterDashes) {
                afterDashes = true;
                continue;
            }
            // Cut at '=', so "--foo=3" is reported as '--foo'. A lone "-" is too short to be an
            // option and gets the message below.
            if (!afterDashes && extra.size() > 1 && extra[0] == '-')
                throw BadArgument("unknown option " + shown(extra.substr(0, extra.find('='))) + " (see --help)");
            throw BadArgument("unexpected argument " + shown(extra) + " (see --help)");
        }

        Options opt;
        // Tells an option left out from one given an empty value: the first keeps the default in
        // Options, the second goes to its check and is refused there.
        auto given = [&](const char* name) { return app.count(name) > 0; };
        opt.headless = flags["--headless"];
        opt.autoplayBoosts = flags["--autoplay-boosts"];
        opt.autoplayRandom = flags["--autoplay-random"];
        opt.autoplayNovice = flags["--autoplay-novice"];
        opt.unlimitedMoves = flags["--unlimited-moves"];
        opt.unwatched = flags["--unwatched"];
        if (opt.unwatched && !opt.headless) throw BadArgument("--unwatched needs --headless");
        // Each variant switches on plain autoplay as well, so "--autoplay-novice" alone is enough.
        opt.autoplay = flags["--autoplay"] || opt.autoplayBoosts || opt.autoplayRandom || opt.autoplayNovice;
        opt.dev = flags["--dev"];
        opt.verbose = flags["--verbose"];
        // The upper limit INT_MAX is what keeps the cast to int from changing the number; the same
        // goes for --level and --edit.
        if (given("--frames")) opt.frames = static_cast<int>(wholeNumber("--frames", values["--frames"], 0, INT_MAX));
        if (given("--seed")) opt.seed = seedNumber(values["--seed"]);
        // The assignment inside the call stores the value and hands the stored string to the
        // check. If the check throws, opt goes out of scope with the bad value in it. The lines
        // below work the same way.
        if (given("--data")) checkDataFolder(opt.data = values["--data"]);
        if (given("--levels")) checkLevelFolder(opt.levels = values["--levels"]);
        if (given("--level")) opt.level = static_cast<int>(wholeNumber("--level", values["--level"], 1, INT_MAX));
        if (given("--script")) checkInputFile("--script", opt.script = values["--script"]);
        if (given("--dump")) checkDumpFile(opt.dump = values["--dump"]);
        if (given("--screenshot")) checkScreenshotFile(opt.screenshot = values["--screenshot"]);
        if (given("--audio-out")) checkAudioFile(opt.audioOut = values["--audio-out"]);
        if (given("--scene")) needName("--scene", opt.scene = values["--scene"], "scene name");
        if (given("--window")) parseWindow(values["--window"], opt.width, opt.height);
        if (given("--ads-settings")) checkInputFile("--ads-settings", opt.adsSettings = values["--ads-settings"]);
        if (given("--edit")) opt.edit = static_cast<int>(wholeNumber("--edit", values["--edit"], 1, INT_MAX));
        if (given("--lang"))
            opt.lang = languageCode(values["--lang"]);
        if (given("--record")) checkOutputName("--record", opt.record = values["--record"]);
        if (given("--also-within-moves")) {
            // The file name is checked before the flags it depends on, so with both wrong the name
            // is reported.
            checkDumpFile(opt.alsoWithinMoves = values["--also-within-moves"]);
            if (!opt.unlimitedMoves || !opt.headless)
                throw BadArgument("--also-within-moves needs --unlimited-moves and --headless");
        }
        if (given("--replay")) {
            checkReadable("--replay", opt.replay = values["--replay"]);
            // A replay's start and input are the record's own.
            for (const char* other : {"--level", "--seed", "--script", "--scene", "--autoplay", "--autoplay-boosts",
                                      "--autoplay-random", "--unlimited-moves", "--record", "--edit"})
                if (given(other)) throw BadArgument(std::string("--replay cannot be used with ") + other);
        }
        return {opt, 0, {}};
    } catch (const CLI::CallForHelp&) {
        // CallForHelp and ArgumentMismatch derive from ParseError, so their handlers must stay
        // above that one. Help is raised inside app.parse(), before the leftovers are looked at:
        // "--help --foo" shows the help and does not complain about --foo.
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::ArgumentMismatch& e) {
        // Needs args in the order typed, which is why CLI11 was given a reversed copy. "--seed 1
        // --seed 2" ends up as "bloomshot: --seed is given more than once".
        std::string why = describeMismatch(args);
        if (why.empty()) why = firstLine(e.what());
        return {std::nullopt, 2, std::string(kProgram) + ": " + why};
    } catch (const CLI::ParseError& e) {
        // Only the first line is kept, so that the message stays a single line whatever CLI11 adds
        // to it.
        return {std::nullopt, 2, std::string(kProgram) + ": " + firstLine(e.what())};
    } catch (const BadArgument& e) {
        return {std::nullopt, 2, std::string(kProgram) + ": " + e.what()};
    }
}

}  // namespace bs
