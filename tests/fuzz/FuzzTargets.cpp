/*
 * Feeds one raw input at a time to a reader of levels, settings, input scripts or run records, and
 * aborts the process when the outcome breaks a rule. A reader may refuse an input through its own
 * error or a false or empty result; another standard exception counts as a fault. The level bodies
 * reset the static state of LevelData, read into it and then inspect what is there. The store and
 * record bodies also write out what was read, load it again and compare the two.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/Record.h"
#include "field/LevelData.h"
#include "field/LevelError.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"
#include "platform/store/PlayerPrefs.h"

namespace bs {

namespace {

namespace fs = std::filesystem;

// Aborts instead of throwing, because some checks run inside try blocks whose std::exception
// handler would otherwise catch the failure and report it as one that escaped the reader.
[[noreturn]] void broken(const char* target, const std::string& what) {
    std::fprintf(stderr, "fuzz %s: %s\n", target, what.c_str());
    std::abort();
}

void check(bool ok, const char* target, const char* what) {
    if (!ok)
        broken(target, what);
}

std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Readers log warnings; a fuzzer runs millions of inputs, so the log is kept quiet and short.
void quietLog() {
    // Echo stays off after the call, so a caller that wants log output again has to switch it back
    // on.
    Log::setEcho(false);
    Log::clear();
}

// Runs a level reader: its own LevelError is an answer, anything else escaping is a fault.
template <typename Read>
bool readLevel(const char* target, Read read) {
    try {
        read();
        return true;
    } catch (const LevelError&) {
        // False means the reader refused the input. Part of a level may be stored by then, so
        // checks that need a whole level wait for true.
        return false;
    } catch (const std::exception& e) {
        broken(target, std::string("exception escaped the reader: ") + e.what());
    }
}

void checkMap(const char* target) {
    for (int code : LevelData::map)
        check(code >= 0 && code <= 7, target, "cell code outside 0..7");
}

// Expects keys 0, 1, 2 and so on in the order of iteration: with keys 0 and 2, the second pass
// compares 2 with 1 and fails. An empty dictionary passes, which is why callers test for that
// separately.
void checkColours(const char* target) {
    std::set<BallColor> seen;
    int key = 0;
    for (const auto& [k, colour] : LevelData::colorsDict) {
        check(k == key++, target, "colours in play have a gap in their keys");
        check(static_cast<int>(colour) >= 1 && static_cast<int>(colour) <= 5, target, "colour outside blue..yellow");
        check(seen.insert(colour).second, target, "a colour in play twice");
    }
}

void checkMode(const char* target) {
    const int m = static_cast<int>(LevelData::mode);
    check(m >= 0 && m <= 2, target, "mode outside 0..2");
}

}  // namespace

const std::vector<FuzzTargets::Target>& FuzzTargets::all() {
    static const std::vector<Target> targets = {
        {"level_text", levelText}, {"level_key_value", levelKeyValue}, {"level_xml", levelXml},
        {"level_mode", levelMode}, {"store_memory", storeMemory},      {"store_disk", storeDisk},
        {"script", script},       {"record", record},
    };
    return targets;
}

void FuzzTargets::levelText(const uint8_t* data, size_t size) {
    constexpr const char* kName = "level_text";
    quietLog();
    // Level state is static and outlives the call; without a reset, leftovers from the last input
    // could decide the checks below.
    LevelData::reset();
    const std::string input = text(data, size);
    LevelHeader header;
    const bool ok = readLevel(kName, [&] { header = LevelData::ProcessGameText(input, "fuzz.txt"); });
    // These three checks hold for refused inputs as well, so they come before the early return.
    checkMap(kName);
    checkMode(kName);
    check(LevelData::LimitAmount() >= 0, kName, "negative moves");
    if (!ok)
        return;
    // The header is assigned only when the reader comes back normally, so it is not looked at
    // before this point.
    check(header.maxCols == LevelData::mapColumns, kName, "a level read with a stride other than 11");
    check(header.maxRows >= 1 && header.maxRows <= LevelData::mapRows, kName, "row count outside 1..70");
    check(!LevelData::colorsDict.empty(), kName, "a level read without colours in play");
    checkColours(kName);
    bool ball = false;
    for (int code : LevelData::map)
        ball = ball || code != 0;
    check(ball, kName, "a level read without a ball");
}

void FuzzTargets::levelKeyValue(const uint8_t* data, size_t size) {
    constexpr const char* kName = "level_key_value";
    quietLog();
    LevelData::reset();
    const std::string input = text(data, size);
    readLevel(kName, [&] { LevelData::ProcessGameDataFromString(input, "fuzz.txt"); });
    checkMap(kName);
    checkMode(kName);
    check(LevelData::colorsDict.empty(), kName, "the key=value reader touched the colours");
    for (const Mission& m : LevelData::requestMissions) {
        check(m.amount > 0, kName, "a mission without an amount");
        check(static_cast<int>(m.type) >= 0 && static_cast<int>(m.type) <= 2, kName, "mission type outside 0..2");
    }
}

void FuzzTargets::levelXml(const uint8_t* data, size_t size) {
    constexpr const char* kName = "level_xml";
    quietLog();
    LevelData::reset();
    const std::string input = text(data, size);
    const bool ok = readLevel(kName, [&] { LevelData::ProcessGameDataFromXML(input, "fuzz.xml"); });
    checkMap(kName);
    checkMode(kName);
    if (ok) {
        check(!LevelData::colorsDict.empty(), kName, "a level read without colours in play");
        checkColours(kName);
    }
}

void FuzzTargets::levelMode(const uint8_t* data, size_t size) {
    constexpr const char* kName = "level_mode";
    quietLog();
    LevelData::reset();
    // Two markers planted before the read: the colour must be gone afterwards, even when the text
    // is refused, and star1 must still be 77.
    LevelData::colorsDict[0] = BallColor::red;
    LevelData::star1 = 77;
    const std::string input = text(data, size);
    readLevel(kName, [&] { LevelData::ProcesDataFromString(input, "fuzz.txt"); });
    checkMode(kName);
    check(LevelData::colorsDict.empty(), kName, "the mode-only reader left colours in play");
    check(LevelData::star1 == 77, kName, "the mode-only reader changed more than the mode");
}

void FuzzTargets::storeMemory(const uint8_t* data, size_t size) {
    constexpr const char* kName = "store_memory";
    quietLog();
    std::string why;
    bool loaded = false;
    try {
        loaded = PlayerPrefs::loadText(text(data, size), why);
    } catch (const std::exception& e) {
        broken(kName, std::string("exception escaped the reader: ") + e.what());
    }
    if (!loaded) {
        check(!why.empty(), kName, "a store refused without a reason");
        PlayerPrefs::close();
        return;
    }
    // Values and text are taken before the second load replaces them. The input's layout may
    // differ from what the store writes, so the store's first output is compared with its second,
    // not with the input.
    const nlohmann::json values = PlayerPrefs::snapshot();
    const std::string saved = PlayerPrefs::text();
    check(PlayerPrefs::loadText(saved, why), kName, "what the store writes it cannot read");
    check(PlayerPrefs::snapshot() == values, kName, "the store reads back other values than it wrote");
    check(PlayerPrefs::text() == saved, kName, "the store writes another text the second time");
    PlayerPrefs::close();
}

void FuzzTargets::storeDisk(const uint8_t* data, size_t size) {
    constexpr const char* kName = "store_disk";
    quietLog();
    // The process id keeps fuzzers running side by side out of each other's folder. One process
    // reuses its folder, so it is emptied before each input.
    static const fs::path dir = fs::temp_directory_path() / ("bloomshot-fuzz-store-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const std::string input = text(data, size);
    // The first byte picks the case: the input as prefs.json, as the backup beside a damaged
    // prefs.json, or as both.
    const int which = size > 0 ? data[0] % 3 : 0;
    // A text opening with '{' (123) gives 123 % 3 = 0 and is written as prefs.json alone; a
    // leading newline (10) gives 1 and a leading space (32) gives 2. The byte stays part of the
    // input. Each stream is a temporary, so its file is closed before the store opens the folder.
    if (which != 1)
        std::ofstream(dir / "prefs.json", std::ios::binary) << input;
    if (which == 1)
        std::ofstream(dir / "prefs.json", std::ios::binary) << "{";
    if (which != 0)
        std::ofstream(dir / "prefs.json.bak", std::ios::binary) << input;

    std::string why;
    nlohmann::json expected;  // the values the input holds, when it is a store
    // Loading from memory first tells what the folder must yield; the snapshot is taken now,
    // before open changes the loaded values.
    const bool isStore = PlayerPrefs::loadText(input, why);
    if (isStore)
        expected = PlayerPrefs::snapshot();
    try {
        PlayerPrefs::open(dir.string());
    } catch (const std::exception& e) {
        broken(kName, std::string("exception escaped open: ") + e.what());
    }
    check(PlayerPrefs::problem().empty(), kName, "a writable folder refused");
    if (isStore)
        check(PlayerPrefs::snapshot() == expected, kName, "open loaded other values than the file holds");
    else
        check(PlayerPrefs::snapshot().empty(), kName, "a damaged store loaded values");
    // In case 1 the damaged prefs.json holds the brace and not the input, so only the other cases
    // are compared. Copying an empty file sets failbit on ss and not on kept, so an empty input
    // still compares correctly.
    if (which != 1 && !isStore) {
        std::ifstream kept(dir / "prefs.json.damaged", std::ios::binary);
        std::stringstream ss;
        ss << kept.rdbuf();
        check(kept && ss.str() == input, kName, "a damaged prefs.json was not kept aside whole");
    }
    PlayerPrefs::setInt("FuzzCheck", 1);
    check(PlayerPrefs::save(), kName, "save failed in a writable folder");
    PlayerPrefs::open(dir.string());
    check(PlayerPrefs::getInt("FuzzCheck") == 1, kName, "a saved value did not load back");
    if (isStore) {
        nlohmann::json again = PlayerPrefs::snapshot();
        // The input may hold a FuzzCheck of its own, which setInt has overwritten, so the key is
        // left out on both sides.
        again.erase("FuzzCheck");
        expected.erase("FuzzCheck");
        check(again == expected, kName, "the values did not survive a save");
    }
    PlayerPrefs::close();
    fs::remove_all(dir, ec);
}

void FuzzTargets::script(const uint8_t* data, size_t size) {
    constexpr const char* kName = "script";
    quietLog();
    try {
        const InputScript s = InputScript::parse(text(data, size), "fuzz.txt");
        for (const ScriptCommand& c : s.commands()) {
            check(c.line >= 1, kName, "a command without its line");
            // NaN and infinity both fail here, and a command that uses no point must still carry
            // finite values.
            check(std::isfinite(c.x) && std::isfinite(c.y), kName, "a point that is not finite");
            check(std::isfinite(c.seconds) && c.seconds >= 0, kName, "a time that is negative or not finite");
        }
    } catch (const InputScriptError&) {
    } catch (const std::exception& e) {
        broken(kName, std::string("exception escaped the parser: ") + e.what());
    }
}

void FuzzTargets::record(const uint8_t* data, size_t size) {
    constexpr const char* kName = "record";
    try {
        std::string why;
        // Refusal comes back as an empty optional with a reason, so there is no error type to let
        // through here.
        const std::optional<Record> r = Record::decode(text(data, size), why);
        if (!r) {
            check(!why.empty(), kName, "a refusal without its reason");
            return;
        }
        for (const Record::Frame& f : r->frames) check(f.dt >= 0 && f.dt <= 1, kName, "a time step outside 0..1 s");
        const std::optional<Record> again = Record::decode(r->encode(), why);
        check(again.has_value(), kName, "a record that does not read back once written");
        // Equal frame counts are settled first, since the loop below indexes both lists with one
        // i.
        check(again->frames.size() == r->frames.size() && again->store == r->store && again->seed == r->seed, kName,
              "a record that reads back otherwise");
        for (size_t i = 0; i < r->frames.size(); ++i)
            check(again->frames[i].dt == r->frames[i].dt && again->frames[i].events == r->frames[i].events, kName,
                  "a frame that reads back otherwise");
    } catch (const std::exception& e) {
        broken(kName, std::string("exception escaped the reader: ") + e.what());
    }
}

}  // namespace bs
