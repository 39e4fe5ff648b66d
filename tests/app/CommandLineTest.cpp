/*
 * Runs argument lists through CommandLine::parse and checks the three things it returns: the
 * options, an exit code and a message. Accepted lines give options, code 0 and no message;
 * rejected ones give no options, code 2 and one line of text; help gives no options, code 0 and
 * the usage text. The fixture makes real files and folders for each test, since path options are
 * checked against the disk. Table rows name those paths with placeholders, which are filled in
 * both in the arguments and in the expected results.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bs {
namespace {

namespace fs = std::filesystem;
using Options = CommandLine::Options;

// A scratch folder holding a level folder, a script and a plain file. Table rows name them
// with the placeholders {levels}, {script}, {file}, {missing}, {fifo} and {big} (over 1 MB).
class CommandLineTest : public ::testing::Test {
protected:
    // Builds the folder afresh for each test, so a test may change its files, as the one that
    // takes away the script's permissions does.
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters in place, so the pattern has to
        // be a string that can be modified. dir is set only once that has worked.
        std::string pattern = (fs::temp_directory_path() / "bs-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directory(dir / "levels");
        // A script that can be read, for the rows that must be accepted. The unreadable script
        // test uses the same file.
        std::ofstream(dir / "run.txt") << "until Playing\n";
        std::ofstream(dir / "plain.txt") << "x";
        ::mkfifo((dir / "fifo").c_str(), 0600);
        // 1024 * 1024 + 1 is 1048577 bytes, one byte over 1 MB, so the row fails on the size limit
        // itself and not on some rougher estimate.
        std::ofstream(dir / "big.txt") << std::string(1024 * 1024 + 1, '#');
    }
    // The error_code overload reports a failed removal without throwing, so cleaning up cannot
    // turn a passing test into a failing one.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Replaces every placeholder in the text, wherever it stands: "--script={script}" becomes
    // "--script=" followed by the path of run.txt. Text without placeholders comes back unchanged,
    // so it can be applied to any argument or message.
    std::string expand(std::string arg) const {
        const std::pair<std::string, fs::path> names[] = {
            {"{levels}", dir / "levels"}, {"{script}", dir / "run.txt"},
            {"{file}", dir / "plain.txt"}, {"{missing}", dir / "missing"},
            {"{fifo}", dir / "fifo"},     {"{big}", dir / "big.txt"}};
        // Searches again from the start after each replacement, and stops when the name is no
        // longer found. This relies on no path containing its own placeholder; otherwise the inner
        // loop would never end.
        for (const auto& [name, path] : names)
            for (size_t at; (at = arg.find(name)) != std::string::npos;) arg.replace(at, name.size(), path.string());
        return arg;
    }

    // Calls the parser the way main would be called: the program name first, then the expanded
    // arguments, then a null pointer that the count leaves out. One argument therefore gives a
    // count of 2 and three entries in argv.
    CommandLine::ParseResult run(const std::vector<std::string>& args) const {
        std::vector<std::string> words{"bloomshot"};
        for (const std::string& a : args) words.push_back(expand(a));
        std::vector<char*> argv;
        // The pointers are taken only after words is complete, because a later push_back could
        // move the strings and leave argv pointing at freed memory.
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        return CommandLine::parse(static_cast<int>(words.size()), argv.data());
    }

    // Labels a table row in failure output. The brackets keep an empty argument visible:
    // "--frames" and "" print as "[--frames] [] ".
    std::string joined(const std::vector<std::string>& args) const {
        std::string out;
        for (const std::string& a : args) out += "[" + a + "] ";
        return out;
    }

    fs::path dir;
};

TEST_F(CommandLineTest, AcceptsGoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        // Makes the row's changes to a default Options, so a row names only the fields its
        // arguments should alter.
        std::function<void(Options&)> expect;
    };
    // Limits are tried at the accepted edge here and just past it in the rejecting table: a window
    // side of 100 or 8000 passes, 99 or 8001 does not. A switch may be repeated, as --headless is,
    // while a second --frames is an error. --autoplay-boosts is expected to turn on autoplay as
    // well, and a language code is matched without regard to case or to dash against underscore,
    // then stored in the game's own spelling.
    const Case cases[] = {
        {{}, [](Options&) {}},
        {{"--"}, [](Options&) {}},
        {{"--headless", "--autoplay", "--dev", "--verbose", "--headless"},
         [](Options& o) { o.headless = o.autoplay = o.dev = o.verbose = true; }},
        {{"--autoplay-boosts"}, [](Options& o) { o.autoplay = o.autoplayBoosts = true; }},
        {{"--frames", "0"}, [](Options& o) { o.frames = 0; }},
        {{"--frames=600", "--level", "12"}, [](Options& o) { o.frames = 600; o.level = 12; }},
        {{"--edit", "101"}, [](Options& o) { o.edit = 101; }},
        {{"--seed", "0"}, [](Options& o) { o.seed = 0; }},
        {{"--seed", "18446744073709551615"}, [](Options& o) { o.seed = 18446744073709551615ull; }},
        {{"--levels", "{levels}", "--script={script}"},
         [this](Options& o) { o.levels = expand("{levels}"); o.script = expand("{script}"); }},
        // The settings store creates its folder, so it need not exist yet.
        {{"--data", "{missing}"}, [this](Options& o) { o.data = expand("{missing}"); }},
        {{"--screenshot", "shots/end.png", "--dump", "out.json"},
         [](Options& o) { o.screenshot = "shots/end.png"; o.dump = "out.json"; }},
        {{"--screenshot", "END.PNG"}, [](Options& o) { o.screenshot = "END.PNG"; }},
        {{"--audio-out", "level.wav"}, [](Options& o) { o.audioOut = "level.wav"; }},
        // Values are stored as written, never expanded.
        {{"--dump", "$(touch x)*.json", "--scene", "art;ls"},
         [](Options& o) { o.dump = "$(touch x)*.json"; o.scene = "art;ls"; }},
        {{"--window", "100x8000"}, [](Options& o) { o.width = 100; o.height = 8000; }},
        {{"--window=8000X100"}, [](Options& o) { o.width = 8000; o.height = 100; }},
        {{"--lang", "de"}, [](Options& o) { o.lang = "de"; }},
        {{"--lang=PT-br"}, [](Options& o) { o.lang = "pt_BR"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = run(c.args);
        // Must be an ASSERT: the options are dereferenced below, and a rejected line has none. A
        // failure here ends the whole table, not just this row.
        ASSERT_TRUE(result.options.has_value()) << result.message;
        // Comparing whole Options objects also catches an argument that changes a field it should
        // leave alone.
        Options expected;
        c.expect(expected);
        EXPECT_EQ(*result.options, expected);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.message, "");
    }
}

TEST_F(CommandLineTest, DefaultsMatchTheGame) {
    const Options o;
    EXPECT_FALSE(o.headless || o.autoplay || o.dev || o.verbose);
    // -1 cannot come from the command line, where negative counts are refused, so it stays
    // distinct from an explicit --frames 0.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.level, 0);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_TRUE(o.data.empty() && o.levels.empty() && o.script.empty() && o.dump.empty() &&
                o.screenshot.empty() && o.scene.empty());
    // A launcher that passes no argv at all still gets the defaults.
    const auto bare = CommandLine::parse(0, nullptr);
    // Stops here if there are no options, since the next line dereferences them.
    ASSERT_TRUE(bare.options.has_value());
    EXPECT_EQ(*bare.options, o);
}

TEST_F(CommandLineTest, RejectsBadCommandLinesWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        // The full text expected, with placeholders where a path appears.
        std::string message;
    };
    // Each row pins the exact wording, so changing a message in the parser means changing it here.
    // A number too large for its type still gets the range message for --frames: 99999999999 is
    // reported as over 2147483647, not as something that is no number. The line break in
    // 'a\nb.bmp' must come back escaped, which keeps the message to one line.
    const Case cases[] = {
        {{"--frames", "-3"}, "bloomshot: --frames must be 0 or more, got -3"},
        {{"--frames", "abc"}, "bloomshot: --frames needs a whole number, got 'abc'"},
        {{"--frames", "12abc"}, "bloomshot: --frames needs a whole number, got '12abc'"},
        {{"--frames", "1.5"}, "bloomshot: --frames needs a whole number, got '1.5'"},
        {{"--frames", ""}, "bloomshot: --frames needs a whole number, got ''"},
        {{"--frames", "99999999999"}, "bloomshot: --frames must be 2147483647 or less, got 99999999999"},
        {{"--frames", "-99999999999999999999"}, "bloomshot: --frames must be 0 or more, got -99999999999999999999"},
        {{"--frames"}, "bloomshot: --frames needs a value"},
        {{"--headless", "--frames="}, "bloomshot: --frames needs a value"},
        {{"--frames", "1", "--frames", "2"}, "bloomshot: --frames is given more than once"},
        {{"--seed", "-1"}, "bloomshot: --seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "18446744073709551616"},
         "bloomshot: --seed needs a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        {{"--level", "0"}, "bloomshot: --level must be 1 or more, got 0"},
        {{"--edit", "0"}, "bloomshot: --edit must be 1 or more, got 0"},
        {{"--levels", "{missing}"}, "bloomshot: --levels folder '{missing}' does not exist"},
        {{"--levels", "{file}"}, "bloomshot: --levels '{file}' is not a folder"},
        {{"--script", "{missing}"}, "bloomshot: --script file '{missing}' does not exist"},
        {{"--script", "{levels}"}, "bloomshot: --script '{levels}' is a folder, not a file"},
        // Files the run reads are regular files of at most 1 MB: these hung or aborted it.
        {{"--script", "/dev/zero"}, "bloomshot: --script file '/dev/zero' is not a regular file"},
        {{"--script", "{fifo}"}, "bloomshot: --script file '{fifo}' is not a regular file"},
        {{"--script", "{big}"}, "bloomshot: --script file '{big}' is larger than 1 MB"},
        {{"--ads-settings", "/dev/zero"}, "bloomshot: --ads-settings file '/dev/zero' is not a regular file"},
        {{"--ads-settings", "{fifo}"}, "bloomshot: --ads-settings file '{fifo}' is not a regular file"},
        {{"--ads-settings", "{levels}"}, "bloomshot: --ads-settings '{levels}' is a folder, not a file"},
        {{"--ads-settings", "{missing}"}, "bloomshot: --ads-settings file '{missing}' does not exist"},
        {{"--data", "{file}"}, "bloomshot: --data '{file}' is not a folder"},
        {{"--dump", "{levels}"}, "bloomshot: --dump '{levels}' is a folder, not a file"},
        {{"--screenshot", "shot.jpg"}, "bloomshot: --screenshot must be a .png file, got 'shot.jpg'"},
        {{"--audio-out", "level.mp3"}, "bloomshot: --audio-out must be a .wav file, got 'level.mp3'"},
        {{"--screenshot", "shots/.png"}, "bloomshot: --screenshot must be a .png file, got 'shots/.png'"},
        {{"--screenshot", "a\nb.bmp"}, "bloomshot: --screenshot must be a .png file, got 'a\\nb.bmp'"},
        // CLI11 would hand "--headless" to --dump as its value.
        {{"--dump", "--headless"}, "bloomshot: --dump needs a file name, got '--headless'"},
        {{"--scene", ""}, "bloomshot: --scene needs a scene name, got an empty value"},
        {{"--window", "540"}, "bloomshot: --window needs WIDTHxHEIGHT such as 540x960, got '540'"},
        {{"--window", "540x960x2"}, "bloomshot: --window needs WIDTHxHEIGHT such as 540x960, got '540x960x2'"},
        {{"--window", "-540x960"}, "bloomshot: --window needs WIDTHxHEIGHT such as 540x960, got '-540x960'"},
        {{"--window", "99x960"}, "bloomshot: --window width must be 100 or more, got 99"},
        {{"--window", "540x8001"}, "bloomshot: --window height must be 8000 or less, got 8001"},
        {{"--headless=1"}, "bloomshot: --headless takes no value, got '1'"},
        {{"--fullscreen"}, "bloomshot: unknown option '--fullscreen' (see --help)"},
        {{"--frame=3"}, "bloomshot: unknown option '--frame' (see --help)"},
        {{"-frames", "3"}, "bloomshot: unknown option '-frames' (see --help)"},
        {{"--seed=3", "level7"}, "bloomshot: unexpected argument 'level7' (see --help)"},
        {{"--", "--frames"}, "bloomshot: unexpected argument '--frames' (see --help)"},
        {{"--lang", "klingon"},
         "bloomshot: --lang 'klingon' is not one of the game's languages (en, es, pt_BR, fr, de, it, ru, tr)"},
        {{"--lang", "de_AT"},
         "bloomshot: --lang 'de_AT' is not one of the game's languages (en, es, pt_BR, fr, de, it, ru, tr)"},
        {{"--lang", ""}, "bloomshot: --lang needs a language code, got an empty value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = run(c.args);
        EXPECT_FALSE(result.options.has_value());
        EXPECT_EQ(result.exitCode, 2);
        // The message quotes the real path, which differs from run to run, so the expected text is
        // expanded with the same names as the arguments.
        EXPECT_EQ(result.message, expand(c.message));
    }
}

TEST_F(CommandLineTest, UnreadableScriptIsRejected) {
    const fs::path script = dir / "run.txt";
    // Takes away all permission bits but leaves the file in place, so the existence, file type and
    // size checks have nothing to object to and opening it is what fails.
    fs::permissions(script, fs::perms::none);
    // Permission bits do not stop a privileged user such as root. If the file still opens, the
    // case cannot be produced, so the test is skipped.
    if (std::ifstream(script).is_open()) GTEST_SKIP() << "running with rights that read any file";
    const auto result = run({"--script", "{script}"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.message, "bloomshot: --script file '" + script.string() + "' cannot be read (Permission denied)");
}

// Help ends the run without being an error, so it shares the missing options with a rejected line
// but has exit code 0. The third list puts a bad --frames value before --help, and help must still
// win.
TEST_F(CommandLineTest, HelpListsEveryOptionAndWinsOverBadValues) {
    // Only the first list spells out its type; the loop deduces the element type from it and the
    // other two are converted to that.
    for (const auto& args : {std::vector<std::string>{"--help"}, {"-h"}, {"--frames", "-3", "--help"}}) {
        SCOPED_TRACE(joined(args));
        const auto result = run(args);
        EXPECT_FALSE(result.options.has_value());
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_NE(result.message.find("Usage: bloomshot"), std::string::npos);
        // The value names are part of the search text, so help must show "--frames N" and not just
        // "--frames".
        for (const char* option : {"--headless", "--frames N", "--seed N", "--data DIR", "--levels DIR",
                                   "--level N", "--script FILE", "--autoplay", "--dump FILE",
                                   "--screenshot FILE", "--audio-out FILE", "--scene NAME", "--dev", "--verbose", "--window WxH"})
            EXPECT_NE(result.message.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace bs
