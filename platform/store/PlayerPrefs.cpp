#include "platform/store/PlayerPrefs.h"

#include "platform/core/Numbers.h"

#include "platform/core/Log.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// The page mirrors the store's folder to the browser's storage (IndexedDB). Waits for that
// write (the page is built with Asyncify) and gives nullptr when it is done, else why not, in a
// malloc'd string.
EM_ASYNC_JS(char*, bsMirrorStore, (), {
    var why = await window.bloomshotStore.write();
    return why ? allocateUTF8(String(why)) : 0;
});
// Whether there is a page with a mirror. Without one (a game in a worker) nothing is waited
// for: a wait would hand the stack back to the caller of main as if the game had ended.
EM_JS(int, bsHasMirror, (), { return typeof window !== 'undefined' && window.bloomshotStore ? 1 : 0; });
#endif
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <variant>
#include <algorithm>
#include <vector>

namespace bs {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

constexpr int kFileVersion = 1;
// A settings file is a few kilobytes; anything far bigger is not ours and is not read whole.
constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
// A file full of bad entries should not flood the log.
constexpr int kMaxSkipLines = 20;
// A store nests three deep; far deeper text is not ours, and is refused before the parser
// spends memory on it.
constexpr int kMaxDepth = 64;

const char* const kMainName = "prefs.json";
const char* const kBakName = "prefs.json.bak";
const char* const kDamagedName = "prefs.json.damaged";
const char* const kBakDamagedName = "prefs.json.bak.damaged";
// Temporary files carry their writer's process id and a random tag, so that two games on one
// folder never write, rename or remove each other's half-written files.
const char* const kTmpPrefix = "prefs.json.tmp-";
const char* const kBakTmpPrefix = "prefs.json.bak.tmp-";

struct Store {
    Values values;
    fs::path folder;  // empty: in memory only
    bool dirty = false;
    // prefs.json on disk is one we loaded or wrote; only such a file may become the .bak.
    bool diskGood = false;
    std::string problem;  // why a folder that was asked for is not used
    std::string saveFailure;  // why the first save that failed since open() failed
    bool held = false;        // writes are held back (a replay of stored play)
    bool thrownAway = false;  // the folder goes at exit: writes do not wait for the disk
};

// "<pid>-<random>": this process's part of every temporary name. Made again after a fork, so
// that a child never shares its parent's names.
const std::string& writerTag() {
    static pid_t owner = 0;
    static std::string tag;
    if (owner != ::getpid()) {
        owner = ::getpid();
        std::random_device rd;
        tag = std::to_string(owner) + "-" + std::to_string(rd());
    }
    return tag;
}

Store& store() {
    static Store s;
    return s;
}

// Keys and values in log lines, quoted and escaped; invalid UTF-8 shows as U+FFFD so the
// log itself stays valid text.
std::string quoted(const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }

// Parser messages quote raw input bytes; keep them short and plain ASCII.
std::string plainAscii(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (out.size() >= 200) {
            out += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        out += (u >= 0x20 && u < 0x7f) ? c : '?';
    }
    return out;
}

std::string errnoText(int err) { return std::strerror(err); }

bool validUtf8(const std::string& s) {
    bool ascii = true;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            ascii = false;
    if (ascii)
        return true;
    // Use the writer's own check so that whatever is accepted here can always be saved.
    try {
        (void)Json(s).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index())
        return false;
    // Bitwise for floats: 0 and -0 are different values on disk.
    if (const auto* fa = std::get_if<float>(&a))
        return numbers::bits(*fa) == numbers::bits(std::get<float>(b));
    return a == b;
}

int truncToInt(float f) {
    constexpr float kLimit = 2147483648.0f;  // 2^31, exact as a float
    if (f >= kLimit)
        return std::numeric_limits<int>::max();
    if (f < -kLimit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// The JSON number for a float: its shortest decimal form ("0.1" rather than
// 0.10000000149011612) when that reads back as the very same float, else the exact value.
double floatToJson(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    const std::string text = numbers::shortest(f);
    double d = 0.0;
    const char* next = nullptr;
    if (numbers::parseDouble(text.data(), text.data() + text.size(), d, next) == std::errc() &&
        numbers::bits(static_cast<float>(d)) == numbers::bits(f))
        return d;
    return static_cast<double>(f);
}

Json plainJson(const Value& v) {
    if (const auto* i = std::get_if<int>(&v))
        return *i;
    if (const auto* f = std::get_if<float>(&v))
        return floatToJson(*f);
    return std::get<std::string>(v);
}

Json fileJson(const Values& values) {
    Json entries = Json::object();
    for (const auto& [key, v] : values) {
        const char* tag = std::holds_alternative<int>(v) ? "i" : std::holds_alternative<float>(v) ? "f" : "s";
        entries[key] = Json{{tag, plainJson(v)}};
    }
    return Json{{"version", kFileVersion}, {"values", std::move(entries)}};
}

// The whole of `text` as a number, if it is one.
std::optional<double> numberText(const std::string& text) {
    double d = 0.0;
    const char* next = nullptr;
    const char* end = text.data() + text.size();
    if (text.empty() || numbers::parseDouble(text.data(), end, d, next) != std::errc() || next != end ||
        !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<int> wholeInt(double d) {
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

// An entry's value. One written in another form than its type's ({"i": 5000.0}, {"i": "2"},
// {"f": "0.5"}, {"s": 7}) is taken as the value it plainly means, and `repaired` says so.
std::optional<Value> entryValue(const Json& entry, std::string& why, bool& repaired) {
    repaired = false;
    if (!entry.is_object() || entry.size() != 1) {
        why = "expected {\"i\": int}, {\"f\": float} or {\"s\": string}";
        return std::nullopt;
    }
    const std::string& tag = entry.begin().key();
    const Json& v = entry.begin().value();
    if (tag == "i") {
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
                return Value(static_cast<int>(v.get<uint64_t>()));
        } else if (v.is_number_integer()) {
            const auto n = v.get<int64_t>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                return Value(static_cast<int>(n));
        } else {
            std::optional<double> d;
            if (v.is_number_float()) d = v.get<double>();
            else if (v.is_string()) d = numberText(v.get<std::string>());
            if (!d) {
                why = "\"i\" is not a whole number";
                return std::nullopt;
            }
            if (const std::optional<int> i = wholeInt(*d)) {
                repaired = true;
                return Value(*i);
            }
            why = std::trunc(*d) != *d ? "\"i\" is not a whole number" : "\"i\" is outside the int range";
            return std::nullopt;
        }
        why = "\"i\" is outside the int range";
        return std::nullopt;
    }
    if (tag == "f") {
        std::optional<double> d;
        if (v.is_number()) d = v.get<double>();
        else if (v.is_string() && (d = numberText(v.get<std::string>()))) repaired = true;
        if (!d) {
            why = "\"f\" is not a number";
            return std::nullopt;
        }
        const auto f = static_cast<float>(*d);
        if (!std::isfinite(f)) {
            why = "\"f\" is outside the float range";
            return std::nullopt;
        }
        return Value(f);
    }
    if (tag == "s") {
        if (v.is_number()) {
            repaired = true;
            return Value(v.is_number_float() ? numbers::shortest(static_cast<float>(v.get<double>())) : v.dump());
        }
        if (!v.is_string()) {
            why = "\"s\" is not a string";
            return std::nullopt;
        }
        return Value(v.get<std::string>());
    }
    why = "unknown type " + quoted(tag);
    return std::nullopt;
}

struct ReadResult {
    bool ok = false;
    bool unreadable = false;           // the bytes could not be read at all (permissions, I/O)
    std::string why;                   // when not ok
    Values values;                     // when ok
    std::vector<std::string> skipped;  // entries left out of, or taken otherwise from, a good file
};

bool readWholeFile(const fs::path& file, std::string& out, std::string& why, bool& unreadable) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (ec) {
        why = ec.message();
        unreadable = true;
        return false;
    }
    // fopen succeeds on a folder, so check the kind first.
    if (!fs::is_regular_file(status)) {
        why = "not a regular file";
        return false;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        why = errnoText(errno);
        unreadable = true;
        return false;
    }
    char buf[16384];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, n);
        if (out.size() > kMaxFileBytes) {
            std::fclose(f);
            why = "larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
            return false;
        }
    }
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) {
        why = "read error: " + errnoText(err);
        unreadable = true;
        return false;
    }
    return true;
}

ReadResult decodeDocument(const Json& doc) {
    ReadResult r;
    if (!doc.is_object()) {
        r.why = "the top level is not an object";
        return r;
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        r.why = "no \"version\" number";
        return r;
    }
    if (*version != kFileVersion) {
        r.why = "unknown version " + version->dump();
        return r;
    }
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        r.why = "no \"values\" object";
        return r;
    }
    for (const auto& [key, entry] : values->items()) {
        std::string why;
        bool repaired = false;
        if (auto v = entryValue(entry, why, repaired)) {
            if (repaired)
                r.skipped.push_back("entry " + quoted(key) + " taken as " + plainJson(*v).dump() + " from " +
                                    plainAscii(entry.dump()));
            r.values.emplace(key, std::move(*v));
        } else {
            r.skipped.push_back("entry " + quoted(key) + " skipped: " + why);
        }
    }
    r.ok = true;
    return r;
}

// Deeper nesting than kMaxDepth anywhere outside strings.
bool nestedTooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The text of a store file, checked entry by entry. Never throws: whatever the bytes are, the
// result is a store or a reason why there is none.
ReadResult decodeStore(const std::string& text) {
    ReadResult r;
    if (nestedTooDeep(text)) {
        r.why = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return r;
    }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const std::bad_alloc&) {
        r.why = "too big to read in the memory there is";
        return r;
    } catch (const Json::exception& e) {
        // Parse errors, but also numbers beyond a double ("1e400"), which the parser reports
        // as out of range.
        std::string what = e.what();
        // Drop the "[json.exception.parse_error.101] " tag; the rest says where and why.
        if (const auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        r.why = "not valid JSON: " + plainAscii(what);
        return r;
    }
    try {
        return decodeDocument(doc);
    } catch (const std::exception& e) {
        // Any shape the checks below did not foresee is damage too, never a crash.
        r.why = std::string("unexpected content: ") + plainAscii(e.what());
        return r;
    }
}

ReadResult readStore(const fs::path& file) {
    ReadResult r;
    // Running out of memory on a store's text is damage like any other: the file is kept
    // aside, so that the next start does not fail on it again.
    try {
        std::string text;
        if (!readWholeFile(file, text, r.why, r.unreadable))
            return r;
        return decodeStore(text);
    } catch (const std::bad_alloc&) {
        r = ReadResult{};
        r.why = "too big to read in the memory there is";
        return r;
    }
}
void logSkipped(const fs::path& file, const std::vector<std::string>& skipped) {
    const int n = static_cast<int>(skipped.size());
    for (int i = 0; i < n && i < kMaxSkipLines; ++i)
        Log::warning("prefs: " + file.string() + ": " + skipped[i]);
    if (n > kMaxSkipLines)
        Log::warning("prefs: " + file.string() + ": " + std::to_string(n - kMaxSkipLines) + " more entries skipped");
}

// Damaged copies kept besides the first one: the newest this many.
constexpr int kNewestDamagedKept = 9;

// Moves a damaged file out of the way under a name no earlier damaged copy uses. The first
// copy ("NAME") stays for good and the newest few ("NAME.2", "NAME.3", ...) with it; older
// numbered copies go, so a store damaged at every start neither fills the folder nor
// overwrites a copy.
bool keepAside(const fs::path& file, const char* damagedName, fs::path& target, std::string& why) {
    const fs::path dir = file.parent_path();
    const std::string base = damagedName;
    target = dir / base;
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
        std::vector<long long> numbers;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.size() <= base.size() + 1 || name.compare(0, base.size() + 1, base + ".") != 0) continue;
            const std::string digits = name.substr(base.size() + 1);
            if (digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
            numbers.push_back(std::stoll(digits));
        }
        std::sort(numbers.begin(), numbers.end());
        for (size_t i = 0; i + kNewestDamagedKept <= numbers.size(); ++i) {
            std::error_code rm;
            fs::remove_all(dir / (base + "." + std::to_string(numbers[i])), rm);
        }
        target = dir / (base + "." + std::to_string(numbers.empty() ? 2 : numbers.back() + 1));
    }
    ec.clear();
    fs::rename(file, target, ec);
    if (ec)
        why = ec.message();
    return !ec;
}

// The next save writes the store without what the reader skipped or took otherwise: a copy
// of the file as it was is kept first, under a damaged name.
void keepCopyIfSkipped(const fs::path& file, const ReadResult& r, const char* damagedName) {
    if (r.skipped.empty())
        return;
    logSkipped(file, r.skipped);
    // Copied to a temporary name of ours (removed by a later start if this one dies), which
    // then goes aside like a damaged file.
    const fs::path copy = file.parent_path() / (kTmpPrefix + writerTag());
    std::error_code ec;
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
    fs::path target;
    std::string why = ec ? ec.message() : std::string();
    if (!ec && keepAside(copy, damagedName, target, why)) {
        Log::warning("prefs: kept " + file.string() + " as it was in " + target.filename().string());
        return;
    }
    fs::remove(copy, ec);
    Log::warning("prefs: could not keep a copy of " + file.string() + " (" + why + ")");
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Writes `text` to `file` and makes sure it reached the disk before anything points at it.
bool writeDurably(const fs::path& file, const std::string& text, std::string& why) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        why = "cannot create " + file.string() + ": " + errnoText(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
              (store().thrownAway || ::fsync(::fileno(f)) == 0);
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        why = "cannot write " + file.string() + ": " + errnoText(err);
        std::error_code ec;
        fs::remove(file, ec);
    }
    return ok;
}

#ifdef __EMSCRIPTEN__
// Has the page write the folder to the browser's storage and waits for it; false with why not.
bool mirrorToBrowser(std::string& why) {
    if (!bsHasMirror())
        return true;
    char* failed = bsMirrorStore();
    if (!failed)
        return true;
    why = std::string("the browser's storage cannot be written (") + failed + ")";
    std::free(failed);
    return false;
}
#endif

// The rename is only durable once the folder's own entry list is on disk.
bool syncFolder(const fs::path& dir, std::string& why) {
#ifdef __EMSCRIPTEN__
    // In the browser the folder lives in memory; save() has the page mirror it.
    (void)dir;
    (void)why;
    return true;
#endif
    if (store().thrownAway)
        return true;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        why = errnoText(errno);
        return false;
    }
    // Some file systems cannot sync a folder at all; there is nothing more to do on those.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int err = errno;
    ::close(fd);
    if (!ok)
        why = errnoText(err);
    return ok;
}

// Makes prefs.json.bak the current prefs.json in one step: the old file is linked (or copied
// where links are not supported) to a temporary name of ours, which is then renamed over the
// backup. A kill at any moment leaves the old backup or the new one, never none.
bool backUp(const fs::path& main, const fs::path& bak, std::string& why) {
    const fs::path tmp = main.parent_path() / (kBakTmpPrefix + writerTag());
    std::error_code ec;
    fs::remove(tmp, ec);
    if (::link(main.c_str(), tmp.c_str()) != 0) {
        fs::copy_file(main, tmp, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            why = ec.message();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, bak, ec);
    if (ec) {
        why = ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// The writer's process id in a temporary name of ours, 0 when the name is not one.
pid_t writerOf(const std::string& name) {
    std::string rest;
    if (name.rfind(kTmpPrefix, 0) == 0)
        rest = name.substr(std::strlen(kTmpPrefix));
    else if (name.rfind(kBakTmpPrefix, 0) == 0)
        rest = name.substr(std::strlen(kBakTmpPrefix));
    else
        return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || end == rest.data() || *end != '-' || pid <= 0)
        return 0;
    return static_cast<pid_t>(pid);
}

// Temporary files whose writer no longer runs were left by a save that was cut short: the
// store they were meant for is still whole, so they only take room. A running writer's file
// is never touched, whatever its age.
void removeDeadWritersFiles(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t pid = writerOf(name);
        if (pid == 0 || pid == ::getpid())
            continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code rmEc;
        if (fs::remove(it->path(), rmEc))
            Log::info("prefs: removed " + it->path().string() + " left by an interrupted save");
    }
}

// Can this process create files in the folder? Tried with a file of its own, removed at once.
bool writable(const fs::path& dir, std::string& why) {
    const fs::path probe = dir / (kTmpPrefix + writerTag());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        why = errnoText(errno);
        return false;
    }
    const bool ok = ::write(fd, "{}", 2) == 2;
    const int err = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!ok)
        why = errnoText(err);
    return ok;
}

const Value* find(const std::string& key) {
    const auto& values = store().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

void put(const std::string& key, Value v) {
    if (!validUtf8(key)) {
        Log::warning("prefs: key " + quoted(key) + " is not valid UTF-8; value not stored");
        return;
    }
    auto& s = store();
    const auto it = s.values.find(key);
    if (it != s.values.end() && sameValue(it->second, v))
        return;
    s.values.insert_or_assign(key, std::move(v));
    s.dirty = true;
}

}  // namespace

void PlayerPrefs::open(const std::string& folder) {
    Store& s = store();
    s = Store{};
    if (folder.empty()) {
        Log::warning("prefs: no folder given; settings stay in memory only");
        return;
    }
    const fs::path dir(folder);
    // A folder that cannot hold the store leaves the values in memory; the caller says so once
    // (a headless run fails, a player is told), so nothing is logged here.
    auto inMemory = [&s](const std::string& why) {
        s.folder.clear();
        s.problem = why;
    };
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::error_code kindEc;
    if (ec || !fs::is_directory(dir, kindEc)) {
        inMemory("cannot use folder " + dir.string() + " (" + (ec ? ec.message() : "not a folder") + ")");
        return;
    }
    std::string why;
    if (!writable(dir, why)) {
        inMemory("cannot write in folder " + dir.string() + " (" + why + ")");
        return;
    }
    s.folder = dir;
    const fs::path main = dir / kMainName;
    const fs::path bak = dir / kBakName;
    removeDeadWritersFiles(dir);

    if (!present(main)) {
        // Either a first run, or a damaged file was kept aside and no save followed yet.
        if (!present(bak))
            return;
        ReadResult fromBak = readStore(bak);
        if (fromBak.ok) {
            Log::warning("prefs: " + main.string() + " is missing; loaded the last good copy " + kBakName);
            keepCopyIfSkipped(bak, fromBak, kBakDamagedName);
            s.values = std::move(fromBak.values);
        } else if (fromBak.unreadable) {
            inMemory("cannot read " + bak.string() + " (" + fromBak.why + ")");
            return;
        } else {
            fs::path keptAs;
            std::string keepWhy;
            std::string line =
                "prefs: " + main.string() + " is missing and " + kBakName + " is unusable (" + fromBak.why + "); ";
            line += keepAside(bak, kBakDamagedName, keptAs, keepWhy) ? "kept it as " + keptAs.filename().string()
                                                                     : "could not keep it aside (" + keepWhy + ")";
            Log::warning(line + "; starting empty");
        }
        s.dirty = true;
        return;
    }

    ReadResult fromMain = readStore(main);
    if (fromMain.ok) {
        keepCopyIfSkipped(main, fromMain, kDamagedName);
        s.values = std::move(fromMain.values);
        s.diskGood = true;
        return;
    }
    if (fromMain.unreadable) {
        // Not damage: the bytes may be fine, this process just cannot see them. Saving would
        // replace a store that may hold the player's progress.
        inMemory("cannot read " + main.string() + " (" + fromMain.why + ")");
        return;
    }

    // Damaged: keep the bytes for whoever wants to look at them, load the last good copy.
    std::string line = "prefs: " + main.string() + " is unusable (" + fromMain.why + "); ";
    fs::path keptAs;
    std::string keepWhy;
    if (keepAside(main, kDamagedName, keptAs, keepWhy))
        line += "kept it as " + keptAs.filename().string();
    else
        line += "could not keep it aside (" + keepWhy + "), the next save replaces it";
    if (!present(bak)) {
        line += "; no " + std::string(kBakName) + ", starting empty";
    } else if (ReadResult fromBak = readStore(bak); fromBak.ok) {
        line += "; loaded the last good copy " + std::string(kBakName);
        s.values = std::move(fromBak.values);
        Log::warning(line);
        keepCopyIfSkipped(bak, fromBak, kBakDamagedName);
        s.dirty = true;
        return;
    } else {
        line += "; " + std::string(kBakName) + " is unusable too (" + fromBak.why + ")";
        if (!fromBak.unreadable) {
            fs::path bakKept;
            line += keepAside(bak, kBakDamagedName, bakKept, keepWhy) ? ", kept it as " + bakKept.filename().string()
                                                                      : ", could not keep it aside (" + keepWhy + ")";
        }
        line += ", starting empty";
    }
    Log::warning(line);
    s.dirty = true;
}

void PlayerPrefs::openDefault() {
    char* path = SDL_GetPrefPath("Bloomshot", "Bloomshot");
    if (!path) {
        store() = Store{};
        store().problem = std::string("no per-user data folder (") + SDL_GetError() + ")";
        return;
    }
    const std::string folder(path);
    SDL_free(path);
    open(folder);
}

void PlayerPrefs::close() { store() = Store{}; }

int PlayerPrefs::getInt(const std::string& key, int def) {
    const Value* v = find(key);
    if (!v)
        return def;
    if (const auto* i = std::get_if<int>(v))
        return *i;
    if (const auto* f = std::get_if<float>(v))
        return truncToInt(*f);
    return def;
}

float PlayerPrefs::getFloat(const std::string& key, float def) {
    const Value* v = find(key);
    if (!v)
        return def;
    if (const auto* f = std::get_if<float>(v))
        return *f;
    if (const auto* i = std::get_if<int>(v))
        return static_cast<float>(*i);
    return def;
}

std::string PlayerPrefs::getString(const std::string& key, const std::string& def) {
    const Value* v = find(key);
    if (!v)
        return def;
    if (const auto* str = std::get_if<std::string>(v))
        return *str;
    return def;
}

void PlayerPrefs::setInt(const std::string& key, int value) { put(key, value); }

void PlayerPrefs::setFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; a 0 keeps the file readable.
    if (!std::isfinite(value)) {
        Log::warning("prefs: " + quoted(key) + " set to a non-finite float; stored as 0");
        value = 0.0f;
    }
    put(key, value);
}

void PlayerPrefs::setString(const std::string& key, const std::string& value) {
    if (!validUtf8(value)) {
        Log::warning("prefs: value for " + quoted(key) + " is not valid UTF-8; not stored");
        return;
    }
    put(key, value);
}

bool PlayerPrefs::hasKey(const std::string& key) { return find(key) != nullptr; }

void PlayerPrefs::deleteKey(const std::string& key) {
    if (store().values.erase(key) > 0)
        store().dirty = true;
}

void PlayerPrefs::deleteAll() {
    auto& s = store();
    if (s.values.empty())
        return;
    s.values.clear();
    s.dirty = true;
}

namespace {
// One save of an open store; false with the reason when nothing was written.
bool writeStore(Store& s, std::string& why) {
    const fs::path main = s.folder / kMainName;
    const fs::path tmp = s.folder / (kTmpPrefix + writerTag());
    const fs::path bak = s.folder / kBakName;

    std::string text;
    try {
        text = fileJson(s.values).dump(2) + "\n";
    } catch (const std::exception& e) {
        why = std::string("cannot encode the store: ") + e.what();
        return false;
    }
    if (!writeDurably(tmp, text, why))
        return false;
    std::error_code ec;
    std::string bakWhy;
    if (s.diskGood && fs::is_regular_file(fs::symlink_status(main, ec)) && !backUp(main, bak, bakWhy))
        Log::warning("prefs: cannot keep " + bak.string() + " (" + bakWhy + "); saving without a backup");
    fs::rename(tmp, main, ec);
    if (ec) {
        why = "cannot replace " + main.string() + " (" + ec.message() + ")";
        fs::remove(tmp, ec);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The folder is in memory: the save counts once the browser's storage has it.
    if (!mirrorToBrowser(why))
        return false;
#endif
    s.dirty = false;
    s.diskGood = true;
    // The new file is in place either way; only its survival of a power cut is in doubt.
    std::string syncWhy;
    if (!syncFolder(s.folder, syncWhy))
        Log::warning("prefs: saved, but cannot sync folder " + s.folder.string() + " (" + syncWhy + ")");
    return true;
}
}  // namespace

bool PlayerPrefs::save() {
    Store& s = store();
    if (s.held)
        return true;
    if (s.folder.empty()) {
        Log::debug("prefs: not saved, the store is in memory only");
        return false;
    }
    std::string why;
    if (writeStore(s, why))
        return true;
    Log::warning("prefs: not saved, " + why);
    if (s.saveFailure.empty())
        s.saveFailure = why;
    return false;
}

const std::string& PlayerPrefs::saveFailure() { return store().saveFailure; }

bool PlayerPrefs::loadText(const std::string& text, std::string& why) {
    Store& s = store();
    s = Store{};
    ReadResult r = decodeStore(text);
    if (!r.ok) {
        why = r.why;
        return false;
    }
    s.values = std::move(r.values);
    return true;
}

std::string PlayerPrefs::text() { return fileJson(store().values).dump(2) + "\n"; }

const std::string& PlayerPrefs::problem() { return store().problem; }

nlohmann::json PlayerPrefs::snapshot() {
    Json out = Json::object();
    for (const auto& [key, v] : store().values)
        out[key] = plainJson(v);
    return out;
}

std::string PlayerPrefs::filePath() {
    const auto& s = store();
    return s.folder.empty() ? std::string() : (s.folder / kMainName).string();
}

bool PlayerPrefs::dirty() { return store().dirty; }

void PlayerPrefs::holdWrites(bool on) { store().held = on; }
void PlayerPrefs::setThrownAway(bool on) { store().thrownAway = on; }

bool PlayerPrefs::copyTo(const std::string& folder) {
    Store& s = store();
    if (s.folder.empty())
        return false;
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (ec)
        return false;
    fs::copy(s.folder, folder, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return false;
    s.folder = folder;
    return true;
}
bool PlayerPrefs::writesHeld() { return store().held; }

bool PlayerPrefs::replaceValues(const std::string& text, std::string& why) {
    ReadResult r = decodeStore(text);
    if (!r.ok) {
        why = r.why;
        return false;
    }
    Store& s = store();
    s.values = std::move(r.values);
    s.dirty = true;
    return true;
}

bool PlayerPrefs::writeFile(const std::string& name, const std::string& bytes) {
    Store& s = store();
    if (s.held)
        return true;
    if (s.folder.empty())
        return false;
    // The temporary name is one of the store's own, so an interrupted write is cleared away
    // by the next start like an interrupted save.
    const fs::path file = s.folder / name;
    const fs::path tmp = s.folder / (kTmpPrefix + writerTag() + "-" + name);
    std::string why;
    if (!writeDurably(tmp, bytes, why)) {
        Log::warning("prefs: " + name + " not written, " + why);
        return false;
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) {
        Log::warning("prefs: " + name + " not written, cannot replace " + file.string() + " (" + ec.message() + ")");
        fs::remove(tmp, ec);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The folder is in memory: the file counts once the browser's storage has it.
    if (!mirrorToBrowser(why)) {
        Log::warning("prefs: " + name + " not written, " + why);
        return false;
    }
#endif
    if (!syncFolder(s.folder, why))
        Log::warning("prefs: wrote " + name + ", but cannot sync folder " + s.folder.string() + " (" + why + ")");
    return true;
}

std::optional<std::string> PlayerPrefs::readFile(const std::string& name) {
    const Store& s = store();
    if (s.folder.empty())
        return std::nullopt;
    std::string out, why;
    bool unreadable = false;
    if (!readWholeFile(s.folder / name, out, why, unreadable))
        return std::nullopt;
    return out;
}

void PlayerPrefs::removeFile(const std::string& name) {
    const Store& s = store();
    if (s.folder.empty() || s.held)
        return;
    std::error_code ec;
    fs::remove(s.folder / name, ec);
#ifdef __EMSCRIPTEN__
    // Gone from the browser's storage too, or it would be back after a reload.
    std::string why;
    if (!ec && !mirrorToBrowser(why))
        Log::warning("prefs: " + name + " removed, but " + why);
#endif
}

}  // namespace bs
