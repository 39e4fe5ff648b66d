/*
 * Exercises the PlayerPrefs store from the outside: typed reads, the JSON file it saves, the
 * backup beside it, and how opening a folder copes with damaged, half-written or unreachable
 * files. PlayerPrefs is used through static calls, so its values, open folder and log are shared
 * by the whole process, and the fixture closes the store and gives every test its own folder. The
 * usual path is to set values or plant bytes on disk, open the folder, check values and warnings,
 * save, then open again and compare. Some tests fork real processes to stand for other games using
 * the same folder.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

namespace bs {
namespace {

namespace fs = std::filesystem;

// The file helpers go round PlayerPrefs on purpose: a test can plant bytes the store would never
// write itself, and can see what really lies on disk afterwards.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id: ctest runs tests side by side in separate processes.
        m_root = fs::temp_directory_path() /
                 ("bloomshot-prefs-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // A run that was killed may have left a folder under the same name and a reused process
        // id; its files would be read as this test's store.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        Log::setEcho(false);
        Log::clear();
        // Values set by an earlier test in this process live on in memory until the store is
        // closed. Tests that never open a folder rely on this to start empty.
        PlayerPrefs::close();
    }
    void TearDown() override {
        // Closed before the folder goes, so that the store no longer points at a path that is
        // being removed.
        PlayerPrefs::close();
        Log::setEcho(true);
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail a test that has already passed.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // The stream closes when the function returns, so the bytes are in the file before a following
    // open reads it. Binary mode keeps zero bytes and line ends as given.
    static void write(const fs::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    // A file that cannot be opened gives nullopt and an empty file gives "", so comparing the
    // result with a string also proves that the file exists.
    static std::optional<std::string> read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // A warning line containing every part.
    static bool logged(std::initializer_list<std::string> parts) {
        // All parts have to stand in one line; parts spread over two warnings do not count. Tests
        // clear the log first where an older line could match.
        for (const auto& line : Log::lines()) {
            bool all = true;
            for (const auto& p : parts)
                all = all && line.find(p) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }

    fs::path m_root;
};

// Built by append: GCC 12 warns (-Wrestrict, falsely) on "literal" + std::to_string().
std::string numbered(const char* prefix, std::size_t i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

// One entry of each type under its tag: i for int, f for float, s for string. Tests count on
// exactly these three entries and on Gems being 5, so a change here has to be followed there.
constexpr const char* kGoodStore = R"({"version":1,"values":{"Gems":{"i":5},"Music":{"f":0.5},"Name":{"s":"Ann"}}})";

// No folder is opened, so everything here is answered from memory.
TEST_F(PlayerPrefsTest, ReadsFollowTheTypeRules) {
    PlayerPrefs::setInt("I", 7);
    PlayerPrefs::setFloat("F", 2.75f);
    PlayerPrefs::setFloat("NegF", -2.75f);
    PlayerPrefs::setFloat("Huge", 3e9f);
    PlayerPrefs::setFloat("HugeNeg", -3e9f);
    PlayerPrefs::setString("S", "12");

    // The defaults 42, 4.5 and "d" differ from every stored value, so a read that falls back to
    // its default cannot be mistaken for one that found the key.
    struct Case {
        const char* key;
        int asInt;             // read with default 42
        float asFloat;         // read with default 4.5
        const char* asString;  // read with default "d"
    };
    // An int also reads as a float and a float as an int, but neither reads as a string. 3e9 lies
    // above the largest int, 2147483647, so the int read stops at that limit instead of
    // overflowing; -3e9 stops at the smallest int.
    const Case cases[] = {
        {"Missing", 42, 4.5f, "d"},
        {"I", 7, 7.0f, "d"},
        {"F", 2, 2.75f, "d"},
        {"NegF", -2, -2.75f, "d"},  // toward zero, not down
        {"Huge", std::numeric_limits<int>::max(), 3e9f, "d"},
        {"HugeNeg", std::numeric_limits<int>::min(), -3e9f, "d"},
        {"S", 42, 4.5f, "12"},  // a string that looks like a number is still a string
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::getInt(c.key, 42), c.asInt);
        EXPECT_EQ(PlayerPrefs::getFloat(c.key, 4.5f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::getString(c.key, "d"), c.asString);
        EXPECT_EQ(PlayerPrefs::hasKey(c.key), std::string(c.key) != "Missing");
    }
    EXPECT_EQ(PlayerPrefs::getInt("Missing"), 0);
    EXPECT_EQ(PlayerPrefs::getFloat("Missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::getString("Missing"), "");
}

TEST_F(PlayerPrefsTest, SettingReplacesTypeAndDirtyTracksChanges) {
    PlayerPrefs::open(m_root.string());
    EXPECT_FALSE(PlayerPrefs::dirty());

    PlayerPrefs::setInt("K", 3);
    PlayerPrefs::setString("K", "three");
    // A key holds one value of one type. The string has pushed out the 3, so the int read finds no
    // number and returns its default.
    EXPECT_EQ(PlayerPrefs::getInt("K", -1), -1);
    EXPECT_EQ(PlayerPrefs::getString("K"), "three");
    EXPECT_TRUE(PlayerPrefs::dirty());
    ASSERT_TRUE(PlayerPrefs::save());
    EXPECT_FALSE(PlayerPrefs::dirty());

    // No change, no need to save.
    PlayerPrefs::setString("K", "three");
    PlayerPrefs::deleteKey("Absent");
    // Setting an equal value and deleting an absent key both leave the store clean, which spares
    // the caller a write.
    EXPECT_FALSE(PlayerPrefs::dirty());
    // 0 and -0 are different floats.
    PlayerPrefs::setFloat("Z", 0.0f);
    ASSERT_TRUE(PlayerPrefs::save());
    // 0.0f == -0.0f is true in C++, so a change check by plain comparison would miss this and the
    // sign would never reach the file.
    PlayerPrefs::setFloat("Z", -0.0f);
    EXPECT_TRUE(PlayerPrefs::dirty());
    EXPECT_TRUE(std::signbit(PlayerPrefs::getFloat("Z", 1.0f)));

    PlayerPrefs::deleteKey("K");
    EXPECT_FALSE(PlayerPrefs::hasKey("K"));
    PlayerPrefs::deleteAll();
    EXPECT_FALSE(PlayerPrefs::hasKey("Z"));
    EXPECT_TRUE(PlayerPrefs::snapshot().empty());
}

TEST_F(PlayerPrefsTest, SaveAndReopenKeepsValuesAndTypes) {
    // Values whose text form easily loses something: 1.0f could come back as an integer, -0.0f
    // could lose its sign, and nextafter(1, 2) differs from 1 in the last bit alone. The order
    // matters, as F2 is the 1.0f whose type is checked at the end.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            1.0f,
                            -0.0f,
                            123456789.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::nextafter(1.0f, 2.0f)};
    // The length 10 is 3 + 1 + 6 characters; without it the string would end at the zero byte. S0,
    // the empty string, is looked up again at the end.
    const std::string strings[] = {"", "plain", "Ünïcødé ✓ 🌸", "quote \" back \\ slash\nnew line",
                                   std::string("nul\0inside", 10)};

    PlayerPrefs::open(m_root.string());
    EXPECT_EQ(PlayerPrefs::filePath(), (m_root / "prefs.json").string());
    for (std::size_t i = 0; i < std::size(floats); ++i)
        PlayerPrefs::setFloat(numbered("F", i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i)
        PlayerPrefs::setString(numbered("S", i), strings[i]);
    PlayerPrefs::setInt("Level.007.StarsCount", 3);
    PlayerPrefs::setInt("Score7", std::numeric_limits<int>::min());
    PlayerPrefs::setInt("Max", std::numeric_limits<int>::max());
    PlayerPrefs::setInt("ключ 🔑", 9);
    // The empty string is a key like any other and has to survive the file too.
    PlayerPrefs::setInt("", 1);
    ASSERT_TRUE(PlayerPrefs::save());
    const nlohmann::json before = PlayerPrefs::snapshot();

    PlayerPrefs::close();
    // Closing has emptied the memory, so whatever is found after the next open must have come from
    // the file.
    EXPECT_FALSE(PlayerPrefs::hasKey("Score7"));
    PlayerPrefs::open(m_root.string());
    EXPECT_FALSE(PlayerPrefs::dirty());
    EXPECT_EQ(PlayerPrefs::snapshot(), before);

    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(numbered("float ", i));
        // 99 is not in the table, so a lost key cannot pass for a value that was kept.
        const float back = PlayerPrefs::getFloat(numbered("F", i), 99.0f);
        // Compared bit by bit because == would accept 0 for -0.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i]));
    }
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(PlayerPrefs::getString(numbered("S", i), "missing"), strings[i]) << "string " << i;
    EXPECT_EQ(PlayerPrefs::getInt("Level.007.StarsCount"), 3);
    EXPECT_EQ(PlayerPrefs::getInt("Score7"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::getInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::getInt("ключ 🔑"), 9);
    EXPECT_EQ(PlayerPrefs::getInt(""), 1);

    // Types survive the file: a whole float stays a float, an int stays an int.
    auto snap = PlayerPrefs::snapshot();  // not const: a missing key reads as null, not an abort
    EXPECT_TRUE(snap["F2"].is_number_float());
    EXPECT_TRUE(snap["Score7"].is_number_integer());
    EXPECT_TRUE(snap["S0"].is_string());
}

TEST_F(PlayerPrefsTest, SnapshotHasPlainValuesInKeyOrder) {
    PlayerPrefs::setString("B", "x");
    PlayerPrefs::setFloat("C", 0.1f);
    PlayerPrefs::setInt("A", 5);
    PlayerPrefs::setFloat("D", 2.0f);
    // Set in the order B, C, A, D and listed by key. The float 0.1f must show as 0.1, not as the
    // longer 0.10000000149 that widening it to a double brings out, and 2.0 keeps its fraction so
    // that it still reads as a float.
    EXPECT_EQ(PlayerPrefs::snapshot().dump(), R"({"A":5,"B":"x","C":0.1,"D":2.0})");
}

TEST_F(PlayerPrefsTest, SaveKeepsThePreviousFileAsBackup) {
    PlayerPrefs::open(m_root.string());
    PlayerPrefs::setInt("Gems", 1);
    ASSERT_TRUE(PlayerPrefs::save());
    // The first save finds no file to set aside. The second one does, so the backup holds Gems 1
    // while the store holds 2.
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.bak"));  // nothing older to keep yet
    PlayerPrefs::setInt("Gems", 2);
    ASSERT_TRUE(PlayerPrefs::save());

    // value() throws when the file is missing, which fails the test here rather than parsing
    // nothing.
    const auto bak = nlohmann::json::parse(read(m_root / "prefs.json.bak").value());
    EXPECT_EQ(bak["values"]["Gems"], (nlohmann::json{{"i", 1}}));
    const auto main = nlohmann::json::parse(read(m_root / "prefs.json").value());
    EXPECT_EQ(main["values"]["Gems"], (nlohmann::json{{"i", 2}}));
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, BadValuesNeverBreakTheFile) {
    PlayerPrefs::open(m_root.string());
    const float nonFinite[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
    for (float f : nonFinite) {
        SCOPED_TRACE(f);
        Log::clear();
        PlayerPrefs::setFloat("Odd", f);
        // The key is stored as 0, not dropped: a dropped key would give the default 7. JSON has no
        // NaN or infinity, and the JSON library would write null in their place.
        EXPECT_EQ(PlayerPrefs::getFloat("Odd", 7.0f), 0.0f);
        EXPECT_TRUE(logged({"\"Odd\"", "non-finite"}));
    }
    Log::clear();
    // 0xff never occurs in UTF-8, and 0xc3 opens a two-byte character that the following space
    // does not complete. By default the JSON library throws when it writes such text, so one bad
    // string let in here could stop the whole store from being saved.
    PlayerPrefs::setInt("bad\xff key", 1);
    PlayerPrefs::setString("Name", "bad\xc3 value");
    EXPECT_FALSE(PlayerPrefs::hasKey("bad\xff key"));
    EXPECT_FALSE(PlayerPrefs::hasKey("Name"));
    EXPECT_TRUE(logged({"not valid UTF-8"}));

    ASSERT_TRUE(PlayerPrefs::save());
    // Opening the folder again reads the file afresh, which shows that the set with the odd values
    // still made a loadable store.
    PlayerPrefs::open(m_root.string());
    EXPECT_TRUE(PlayerPrefs::hasKey("Odd"));
    EXPECT_EQ(PlayerPrefs::getFloat("Odd", 7.0f), 0.0f);
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndTheBackupLoads) {
    const std::string good = kGoodStore;
    // bak is nullopt when no backup is written at all. fromBak says whether the values are
    // expected to come from the backup; if not, the store starts empty.
    struct Case {
        const char* name;
        std::string main;
        std::optional<std::string> bak;
        bool fromBak;
        const char* reason;  // part of the warning
    };
    // The garbage case gives its length, 9, because it begins with a zero byte and would otherwise
    // be an empty string.
    const Case cases[] = {
        {"garbage bytes", std::string("\x00\xff\xfe\x01 junk", 9), good, true, "not valid JSON"},
        {"truncated", good.substr(0, good.size() / 2), good, true, "not valid JSON"},
        {"empty", "", good, true, "not valid JSON"},
        {"array", "[1,2,3]", good, true, "not an object"},
        {"no version", R"({"values":{}})", good, true, "version"},
        {"future version", R"({"version":2,"values":{}})", good, true, "version 2"},
        {"values not an object", R"({"version":1,"values":[]})", good, true, "values"},
        // Numbers beyond a double are reported by the parser as out of range, not as a parse
        // error: they once escaped the reader and aborted every start.
        {"number beyond a double", "1e400", good, true, "not valid JSON"},
        {"entry beyond a double", R"({"version":1,"values":{"Gems":{"i":5e999}}})", good, true, "not valid JSON"},
        {"version beyond a double", R"({"version":-1e999,"values":{}})", good, true, "not valid JSON"},
        {"no backup", "{{{", std::nullopt, false, "not valid JSON"},
        {"backup damaged too", "{{{", std::string("\x01\x02"), false, "unusable too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the set-aside files apart; in a shared one the second
        // damaged file would get a numbered name.
        const fs::path dir = m_root / c.name;
        fs::create_directories(dir);
        write(dir / "prefs.json", c.main);
        if (c.bak)
            write(dir / "prefs.json.bak", *c.bak);
        Log::clear();

        PlayerPrefs::open(dir.string());
        // A single warning has to name the file, the reason and the place where it was kept.
        EXPECT_TRUE(logged({(dir / "prefs.json").string(), c.reason, "prefs.json.damaged"}));
        EXPECT_EQ(PlayerPrefs::getInt("Gems", -1), c.fromBak ? 5 : -1);
        EXPECT_EQ(PlayerPrefs::getString("Name"), c.fromBak ? "Ann" : "");
        EXPECT_EQ(PlayerPrefs::snapshot().size(), c.fromBak ? 3u : 0u);
        // Even values taken from a good backup count as unsaved, since prefs.json itself has been
        // moved away and nothing stands in its place yet.
        EXPECT_TRUE(PlayerPrefs::dirty());
        EXPECT_EQ(read(dir / "prefs.json.damaged"), c.main);
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
        // A damaged backup goes aside too, so that it is never taken for the last good copy.
        if (c.bak && !c.fromBak) {
            EXPECT_EQ(read(dir / "prefs.json.bak.damaged"), c.bak);
            EXPECT_FALSE(fs::exists(dir / "prefs.json.bak"));
        }

        // Reopening before any save changes nothing on disk and still finds the last good copy.
        PlayerPrefs::open(dir.string());
        // This second open finds no prefs.json at all and must fall back to the backup again,
        // without touching the copy that was set aside.
        EXPECT_EQ(PlayerPrefs::getInt("Gems", -1), c.fromBak ? 5 : -1);
        EXPECT_EQ(read(dir / "prefs.json.damaged"), c.main);

        // Only a save writes a fresh store.
        PlayerPrefs::setInt("After", 1);
        ASSERT_TRUE(PlayerPrefs::save());
        PlayerPrefs::open(dir.string());
        EXPECT_EQ(PlayerPrefs::getInt("After"), 1);
        // The values from the backup are written along with the new key, so the first save after
        // damage makes the store whole again.
        EXPECT_EQ(PlayerPrefs::getInt("Gems", -1), c.fromBak ? 5 : -1);
        EXPECT_EQ(read(dir / "prefs.json.damaged"), c.main);
    }
}

TEST_F(PlayerPrefsTest, FolderInPlaceOfTheFileIsTreatedAsDamaged) {
    fs::create_directories(m_root / "prefs.json");
    write(m_root / "prefs.json.bak", kGoodStore);
    PlayerPrefs::open(m_root.string());
    EXPECT_TRUE(logged({"prefs.json", "not a regular file"}));
    EXPECT_EQ(PlayerPrefs::getInt("Gems"), 5);
    EXPECT_TRUE(fs::is_directory(m_root / "prefs.json.damaged"));
    // This works only because the folder was moved aside: a file cannot be renamed over a
    // directory.
    EXPECT_TRUE(PlayerPrefs::save());
    EXPECT_TRUE(fs::is_regular_file(m_root / "prefs.json"));
}

TEST_F(PlayerPrefsTest, RepeatedDamageKeepsEveryCopy) {
    write(m_root / "prefs.json", "first damage");
    PlayerPrefs::open(m_root.string());
    write(m_root / "prefs.json", "second damage");
    PlayerPrefs::open(m_root.string());
    EXPECT_EQ(read(m_root / "prefs.json.damaged"), "first damage");
    // The name prefs.json.damaged is already taken, so the second copy gets .2 and the first keeps
    // its bytes.
    EXPECT_EQ(read(m_root / "prefs.json.damaged.2"), "second damage");
}

// Skipped entries were lost for good at the next save ("Score2":{"i":5000.0} lost the score,
// "Level.003.StarsCount":{"i":"2"} the stars and the next level). What plainly means a value
// is taken; whenever anything is skipped or taken so, the file as it was is kept.
TEST_F(PlayerPrefsTest, BadEntriesAreSkippedOrRepairedAndTheFileIsKept) {
    // 1e300 fits a double but not a float, so the parser accepts the file and just this entry is
    // skipped. A number beyond a double, such as 1e400, makes the whole file damaged instead. The
    // ints of 3000000000 are likewise valid JSON but outside the range of an int.
    const std::string original = R"({"version":1,"values":{
        "Good":{"i":5}, "WholeFloat":{"f":2}, "Text":{"s":"ok"},
        "Score2":{"i":5000.0}, "Level.003.StarsCount":{"i":"2"}, "Negative":{"i":"-7"}, "FloatAsNumberText":{"f":"0.5"},
        "StringAsNumber":{"s":3}, "StringAsFloat":{"s":0.25},
        "NoTag":{"x":5}, "IntWithFraction":{"i":1.5}, "IntTextWithFraction":{"i":"1.5"}, "IntTooBig":{"i":3000000000},
        "IntTooSmall":{"i":-3000000000}, "IntTextTooBig":{"i":"3e9"}, "IntAsWord":{"i":"two"},
        "FloatAsText":{"f":"a"}, "FloatTooBig":{"f":1e300}, "StringAsBool":{"s":true},
        "TwoTags":{"i":1,"f":2.0}, "Array":[], "Bare":7, "Null":null}})";
    write(m_root / "prefs.json", original);
    PlayerPrefs::open(m_root.string());

    EXPECT_EQ(PlayerPrefs::getInt("Good"), 5);
    EXPECT_EQ(PlayerPrefs::getFloat("WholeFloat"), 2.0f);
    EXPECT_TRUE(PlayerPrefs::snapshot()["WholeFloat"].is_number_float());
    EXPECT_EQ(PlayerPrefs::getString("Text"), "ok");
    // 5000.0 has no fraction and becomes 5000, number texts become numbers, and a number under the
    // string tag becomes its text. Compare 1.5 under the int tag, which would lose its fraction
    // and is skipped.
    const nlohmann::json taken = {{"Score2", 5000},           {"Level.003.StarsCount", 2}, {"Negative", -7},
                                  {"FloatAsNumberText", 0.5}, {"StringAsNumber", "3"},      {"StringAsFloat", "0.25"}};
    for (const auto& [key, value] : taken.items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(PlayerPrefs::snapshot()[key], value);
        EXPECT_TRUE(logged({"\"" + key + "\"", "taken as"}));
    }
    for (const char* bad : {"NoTag", "IntWithFraction", "IntTextWithFraction", "IntTooBig", "IntTooSmall",
                            "IntTextTooBig", "IntAsWord", "FloatAsText", "FloatTooBig", "StringAsBool", "TwoTags",
                            "Array", "Bare", "Null"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(PlayerPrefs::hasKey(bad));
        // The quotes make the match exact, so a key cannot be found inside a longer word of the
        // warning.
        std::string quotedKey = "\"";
        quotedKey.append(bad).append("\"");
        EXPECT_TRUE(logged({quotedKey, "skipped"}));
    }
    EXPECT_EQ(read(m_root / "prefs.json.damaged"), original) << "a copy of the file as it was";
    EXPECT_TRUE(logged({"kept", "prefs.json.damaged"}));
    ASSERT_TRUE(PlayerPrefs::save());
    // The saved file holds the repaired entries in their proper form, so this open has nothing to
    // repair and makes no second copy. The skipped entries now remain only in the copy kept
    // before.
    PlayerPrefs::open(m_root.string());
    EXPECT_EQ(PlayerPrefs::getInt("Level.003.StarsCount"), 2) << "the taken values are saved";
    EXPECT_EQ(read(m_root / "prefs.json.damaged"), original);
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.damaged.2")) << "the saved file reads whole";
}

// A store nested far deeper than a store is (16 M of "[" crash-looped a game under a memory
// limit) is damage, refused before the parser spends memory on it.
TEST_F(PlayerPrefsTest, DeepNestingIsDamage) {
    // With the two objects around them, 61 brackets make 63 levels, which is within the limit of
    // 64. The entry is still no valid value, but that is a matter for the entry, not for the whole
    // file.
    const std::string nested64 = std::string(61, '[') + std::string(61, ']');
    // 65 braces are one level too many. The 100 brackets inside a string are text and must not be
    // counted as nesting.
    const std::pair<std::string, bool> cases[] = {
        {std::string(1'000'000, '['), true},
        {std::string(65, '{'), true},
        {R"({"version":1,"values":{"Deep":{"s":")" + std::string(100, '[') + R"("}}})", false},
        {R"({"version":1,"values":{"Deep":)" + nested64 + "}}", false},
    };
    for (const auto& [text, damaged] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        write(m_root / "prefs.json", text);
        PlayerPrefs::open(m_root.string());
        // The full wording is checked because the accepted file with the odd entry may also have a
        // copy kept; only the nesting message tells the two apart.
        EXPECT_EQ(logged({"prefs.json is unusable (nested deeper than 64 levels)", "kept it as prefs.json.damaged"}),
                  damaged);
        // The damaged cases come first, so their warning would otherwise still be in the log when
        // the harmless ones are checked.
        Log::clear();
    }
    // Damage is dealt with and logged; problem() is for a folder or store that cannot be used.
    EXPECT_TRUE(PlayerPrefs::problem().empty());
}

// The id of a process that has ended: its temporary files are nobody's.
pid_t deadPid() {
    // The child leaves by _exit, so it does not run the exit handlers or flush the buffers it
    // shares with the test. The wait is needed as well: an ended child that nobody has waited for
    // still holds its process id and would look alive.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(PlayerPrefsTest, InterruptedSavesOfEndedGamesAreDroppedOthersKept) {
    write(m_root / "prefs.json", kGoodStore);
    write(m_root / "prefs.json.bak", kGoodStore);
    // Cut off in the middle of an entry, as an interrupted write leaves it. Its 99 differs from
    // the 5 in the store, so a value taken from here would show.
    const std::string half = R"({"version":1,"values":{"Gems":{"i":99)";
    // The process id in a temporary file's name tells whose it is, and with that whether its
    // writer can still finish it.
    const std::string dead = std::to_string(deadPid());
    // A kill during the write of the store, or between linking the backup and renaming it.
    const fs::path deadTmp = m_root / ("prefs.json.tmp-" + dead + "-7");
    const fs::path deadBakTmp = m_root / ("prefs.json.bak.tmp-" + dead + "-7");
    // Another game that is saving right now (this test's parent process stands in for it).
    const fs::path liveTmp = m_root / ("prefs.json.tmp-" + std::to_string(::getppid()) + "-7");
    write(deadTmp, half);
    write(deadBakTmp, kGoodStore);
    write(liveTmp, half);

    PlayerPrefs::open(m_root.string());
    EXPECT_EQ(PlayerPrefs::getInt("Gems"), 5);
    EXPECT_EQ(PlayerPrefs::getFloat("Music"), 0.5f);
    EXPECT_FALSE(fs::exists(deadTmp));
    EXPECT_FALSE(fs::exists(deadBakTmp));
    EXPECT_EQ(read(liveTmp), half) << "another game's file is not ours to remove";
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.damaged"));
    // Clearing away leftovers changes no value, so there is nothing to save.
    EXPECT_FALSE(PlayerPrefs::dirty());

    PlayerPrefs::setInt("Gems", 6);
    ASSERT_TRUE(PlayerPrefs::save());
    EXPECT_EQ(read(liveTmp), half);
    // The whole folder is compared, so a temporary file left by this save would show up too. It is
    // sorted because directory iteration has no fixed order.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(m_root))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"prefs.json", "prefs.json.bak", liveTmp.filename().string()}));
}

TEST_F(PlayerPrefsTest, GamesSharingAFolderAllSaveAndTheLastCompleteWriteStays) {
    // Each writer opens the folder, then saves again and again, as games do after every change.
    constexpr int kWriters = 4;
    constexpr int kSaves = 40;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must never leave this block except through _exit; otherwise it would go on
        // with the loop, fork writers of its own and run the remaining tests a second time.
        if (pid == 0) {
            PlayerPrefs::open(m_root.string());
            bool ok = true;
            for (int i = 1; i <= kSaves; ++i) {
                PlayerPrefs::setInt("Writer", w);
                PlayerPrefs::setInt("Saves", i);
                // save() stands before ok so that it still runs after an earlier failure; the
                // other way round, one failed save would stop all later ones.
                ok = PlayerPrefs::save() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        // All writers have to be done before the folder is read, or the checks below would see a
        // save in progress.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed to save";
    }
    PlayerPrefs::open(m_root.string());
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.damaged"));
    // Whichever save came last of all was also the last one of its writer, and each writer ends
    // with Saves at 40. Which writer it was is left open.
    EXPECT_EQ(PlayerPrefs::getInt("Saves"), kSaves) << "some writer's last save is the store";
    for (const auto& e : fs::directory_iterator(m_root))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(PlayerPrefsTest, UnusableFolderLeavesTheStoreInMemory) {
    write(m_root / "file", "not a folder");
    // The first path exists but is a file; the second cannot be created because its parent is a
    // file.
    for (const fs::path& folder : {m_root / "file", m_root / "file" / "sub"}) {
        SCOPED_TRACE(folder.string());
        Log::clear();
        PlayerPrefs::open(folder.string());
        EXPECT_NE(PlayerPrefs::problem().find(folder.string()), std::string::npos) << PlayerPrefs::problem();
        EXPECT_EQ(PlayerPrefs::filePath(), "");
        PlayerPrefs::setInt("Gems", 4);
        EXPECT_EQ(PlayerPrefs::getInt("Gems"), 4);
        // The values are usable in memory, yet save() must not claim to have stored them.
        EXPECT_FALSE(PlayerPrefs::save());
    }
    EXPECT_EQ(read(m_root / "file"), "not a folder");
}

TEST_F(PlayerPrefsTest, FolderThatCannotBeWrittenOrReadIsSaidOnceAndLeftAlone) {
    // /proc/self exists and refuses new files even to root; /proc/self/x cannot be created.
    for (const char* folder : {"/proc/self", "/proc/self/bloomshot"}) {
        SCOPED_TRACE(folder);
        Log::clear();
        PlayerPrefs::open(folder);
        EXPECT_NE(PlayerPrefs::problem().find(folder), std::string::npos) << PlayerPrefs::problem();
        EXPECT_EQ(PlayerPrefs::filePath(), "");
        // open() reports an unusable folder through problem() alone and logs nothing itself,
        // unlike damage, which it logs.
        EXPECT_TRUE(Log::lines().empty()) << "the caller says it, once";
        PlayerPrefs::setInt("Gems", 4);
        EXPECT_EQ(PlayerPrefs::getInt("Gems"), 4) << "the game plays on in memory";
        EXPECT_FALSE(PlayerPrefs::save());
    }
    PlayerPrefs::open(m_root.string());
    // A folder that opens well clears the problem left by the one before.
    EXPECT_EQ(PlayerPrefs::problem(), "");
}

TEST_F(PlayerPrefsTest, UnreadableStoreIsNotDamage) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    write(m_root / "prefs.json", kGoodStore);
    fs::permissions(m_root / "prefs.json", fs::perms::none);
    PlayerPrefs::open(m_root.string());
    // Given back before the checks, so that the file can be read below. The failed save therefore
    // comes from what open() found, not from the permissions at the time of saving.
    fs::permissions(m_root / "prefs.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(PlayerPrefs::problem().find("cannot read"), std::string::npos) << PlayerPrefs::problem();
    EXPECT_FALSE(PlayerPrefs::save());
    // Treating the file as damage would move a perfectly good store aside, and saving would
    // replace it with an empty one.
    EXPECT_EQ(read(m_root / "prefs.json"), kGoodStore) << "an unreadable store is not damage";
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.damaged"));
}

TEST_F(PlayerPrefsTest, TextRoundTripsInMemory) {
    std::string why;
    ASSERT_TRUE(PlayerPrefs::loadText(kGoodStore, why)) << why;
    EXPECT_EQ(PlayerPrefs::getInt("Gems"), 5);
    // loadText fills the values without opening a folder, so there is no file to save to.
    EXPECT_EQ(PlayerPrefs::filePath(), "");
    const std::string text = PlayerPrefs::text();
    ASSERT_TRUE(PlayerPrefs::loadText(text, why)) << why;
    // Only the second round is compared: the store's own text must load and come out the same,
    // whereas kGoodStore may be laid out differently.
    EXPECT_EQ(PlayerPrefs::text(), text);
    EXPECT_FALSE(PlayerPrefs::loadText("1e400", why));
    EXPECT_NE(why.find("not valid JSON"), std::string::npos);
}

TEST_F(PlayerPrefsTest, FailedSaveReportsAndKeepsTheValues) {
    const fs::path dir = m_root / "gone";
    // The folder does not exist before this call; removing it afterwards leaves save() no place
    // for its temporary file.
    PlayerPrefs::open(dir.string());
    PlayerPrefs::setInt("Gems", 4);
    fs::remove_all(dir);
    Log::clear();
    EXPECT_FALSE(PlayerPrefs::save());
    EXPECT_TRUE(logged({"not saved", "prefs.json.tmp"}));
    // Still dirty, so a later save knows that there is something to write.
    EXPECT_TRUE(PlayerPrefs::dirty());
    EXPECT_EQ(PlayerPrefs::getInt("Gems"), 4);
}

}  // namespace
}  // namespace bs

namespace bs {

// A replay of stored play: held writes touch no file; the values a record started from come
// back in place with the folder kept; the game's own files beside the store are replaced whole.
TEST_F(PlayerPrefsTest, HeldWritesAndFilesBesideTheStore) {
    PlayerPrefs::open(m_root.string());
    PlayerPrefs::setInt("Gems", 7);
    ASSERT_TRUE(PlayerPrefs::save());
    // Holds Gems 7 and serves below as the state to return to.
    const std::string start = PlayerPrefs::text();

    PlayerPrefs::holdWrites(true);
    PlayerPrefs::setInt("Gems", 2);
    // A held save reports success, so code that checks the result behaves during a replay as it
    // does in real play.
    EXPECT_TRUE(PlayerPrefs::save());
    EXPECT_TRUE(PlayerPrefs::writeFile("attempt.rec", "x"));
    PlayerPrefs::removeFile("prefs.json");
    EXPECT_FALSE(fs::exists(m_root / "attempt.rec"));
    // The file still says 7 after a held save of 2 and a held removal, so neither of them reached
    // the disk.
    EXPECT_EQ(nlohmann::json::parse(read(m_root / "prefs.json").value())["values"]["Gems"], (nlohmann::json{{"i", 7}}));
    PlayerPrefs::holdWrites(false);

    std::string why;
    // Unlike loadText, this swaps only the values. The 2 set while writes were held is gone from
    // memory as well.
    ASSERT_TRUE(PlayerPrefs::replaceValues(start, why)) << why;
    EXPECT_EQ(PlayerPrefs::getInt("Gems"), 7);
    EXPECT_EQ(PlayerPrefs::filePath(), (m_root / "prefs.json").string()) << "the folder stays open";
    EXPECT_FALSE(PlayerPrefs::replaceValues("not a store", why));
    EXPECT_EQ(PlayerPrefs::getInt("Gems"), 7) << "a text that is no store changes nothing";

    ASSERT_TRUE(PlayerPrefs::writeFile("attempt.rec", "first"));
    ASSERT_TRUE(PlayerPrefs::writeFile("attempt.rec", "second"));
    // The second text stands alone, with nothing of the first left or added to.
    EXPECT_EQ(PlayerPrefs::readFile("attempt.rec"), "second");
    for (const auto& e : fs::directory_iterator(m_root))
        EXPECT_EQ(e.path().filename().string().find("tmp"), std::string::npos) << e.path();
    PlayerPrefs::removeFile("attempt.rec");
    // A file that does not exist gives no value, which is different from an empty text.
    EXPECT_FALSE(PlayerPrefs::readFile("attempt.rec"));
    PlayerPrefs::close();
    EXPECT_FALSE(PlayerPrefs::writeFile("attempt.rec", "x")) << "no folder open";
}

}  // namespace bs
