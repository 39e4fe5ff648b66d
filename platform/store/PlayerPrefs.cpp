#include "platform/store/PlayerPrefs.h"

#include "platform/core/Numbers.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <variant>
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

const char* const kMainName = "prefs.json";
const char* const kTmpName = "prefs.json.tmp";
const char* const kBakName = "prefs.json.bak";
const char* const kDamagedName = "prefs.json.damaged";

struct Store {
    Values values;
    fs::path folder;  // empty: in memory only
    bool dirty = false;
    // prefs.json on disk is one we loaded or wrote; only such a file may become the .bak.
    bool diskGood = false;
};

Store& store() {
    static Store s;
    return s;
}

// Keys and values in log lines, quoted and escaped; invalid UTF-8 shows as U+FFFD so the
// log itself stays valid text.
std::string quoted(const std::string& s) {
    return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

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
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (ascii) return true;
    // Use the writer's own check so that whatever is accepted here can always be saved.
    try {
        (void)Json(s).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats: 0 and -0 are different values on disk.
    if (const auto* fa = std::get_if<float>(&a))
        return numbers::bits(*fa) == numbers::bits(std::get<float>(b));
    return a == b;
}

int truncToInt(float f) {
    constexpr float kLimit = 2147483648.0f;  // 2^31, exact as a float
    if (f >= kLimit) return std::numeric_limits<int>::max();
    if (f < -kLimit) return std::numeric_limits<int>::min();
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
    if (const auto* i = std::get_if<int>(&v)) return *i;
    if (const auto* f = std::get_if<float>(&v)) return floatToJson(*f);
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

std::optional<Value> entryValue(const Json& entry, std::string& why) {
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
            why = "\"i\" is not a whole number";
            return std::nullopt;
        }
        why = "\"i\" is outside the int range";
        return std::nullopt;
    }
    if (tag == "f") {
        if (!v.is_number()) {
            why = "\"f\" is not a number";
            return std::nullopt;
        }
        const auto f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) {
            why = "\"f\" is outside the float range";
            return std::nullopt;
        }
        return Value(f);
    }
    if (tag == "s") {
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
    std::string why;                    // when not ok
    Values values;                      // when ok
    std::vector<std::string> skipped;   // entries left out of an otherwise good file
};

bool readWholeFile(const fs::path& file, std::string& out, std::string& why) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (ec) {
        why = ec.message();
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
        return false;
    }
    return true;
}

ReadResult readStore(const fs::path& file) {
    ReadResult r;
    std::string text;
    if (!readWholeFile(file, text, r.why)) return r;
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Drop the "[json.exception.parse_error.101] " tag; the rest says where and why.
        if (const auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        r.why = "not valid JSON: " + plainAscii(what);
        return r;
    }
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
        if (auto v = entryValue(entry, why))
            r.values.emplace(key, std::move(*v));
        else
            r.skipped.push_back("entry " + quoted(key) + " skipped: " + why);
    }
    r.ok = true;
    return r;
}

void logSkipped(const fs::path& file, const std::vector<std::string>& skipped) {
    const int n = static_cast<int>(skipped.size());
    for (int i = 0; i < n && i < kMaxSkipLines; ++i) Log::warning("prefs: " + file.string() + ": " + skipped[i]);
    if (n > kMaxSkipLines)
        Log::warning("prefs: " + file.string() + ": " + std::to_string(n - kMaxSkipLines) + " more entries skipped");
}

// Moves a damaged prefs.json out of the way under a name no earlier damaged copy uses.
bool keepAside(const fs::path& main, fs::path& target, std::string& why) {
    const fs::path dir = main.parent_path();
    target = dir / kDamagedName;
    std::error_code ec;
    for (int n = 2; n <= 100 && fs::symlink_status(target, ec).type() != fs::file_type::not_found; ++n)
        target = dir / (std::string(kDamagedName) + "." + std::to_string(n));
    fs::rename(main, target, ec);
    if (ec) why = ec.message();
    return !ec;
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
              ::fsync(::fileno(f)) == 0;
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

// The rename is only durable once the folder's own entry list is on disk.
bool syncFolder(const fs::path& dir, std::string& why) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        why = errnoText(errno);
        return false;
    }
    // Some file systems cannot sync a folder at all; there is nothing more to do on those.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int err = errno;
    ::close(fd);
    if (!ok) why = errnoText(err);
    return ok;
}

// Points prefs.json.bak at the current prefs.json: a hard link costs nothing; a copy where
// links are not supported.
bool backUp(const fs::path& main, const fs::path& bak, std::string& why) {
    std::error_code ec;
    fs::remove(bak, ec);
    if (::link(main.c_str(), bak.c_str()) == 0) return true;
    fs::copy_file(main, bak, fs::copy_options::overwrite_existing, ec);
    if (ec) why = ec.message();
    return !ec;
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
    if (it != s.values.end() && sameValue(it->second, v)) return;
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
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::error_code kindEc;
    if (ec || !fs::is_directory(dir, kindEc)) {
        const std::string why = ec ? ec.message() : "not a folder";
        Log::warning("prefs: cannot use folder " + dir.string() + " (" + why + "); settings stay in memory only");
        return;
    }
    s.folder = dir;
    const fs::path main = dir / kMainName;
    const fs::path tmp = dir / kTmpName;
    const fs::path bak = dir / kBakName;

    // A save that never reached its rename: prefs.json is still the whole old store.
    if (present(tmp)) {
        fs::remove(tmp, ec);
        if (ec)
            Log::warning("prefs: cannot remove " + tmp.string() + " left by an interrupted save (" + ec.message() + ")");
        else
            Log::info("prefs: removed " + tmp.string() + " left by an interrupted save");
    }

    if (!present(main)) {
        // Either a first run, or a damaged file was kept aside and no save followed yet.
        if (!present(bak)) return;
        ReadResult fromBak = readStore(bak);
        if (fromBak.ok) {
            Log::warning("prefs: " + main.string() + " is missing; loaded the last good copy " + kBakName);
            logSkipped(bak, fromBak.skipped);
            s.values = std::move(fromBak.values);
        } else {
            Log::warning("prefs: " + main.string() + " is missing and " + kBakName + " is unusable (" + fromBak.why +
                         "); starting empty");
        }
        s.dirty = true;
        return;
    }

    ReadResult fromMain = readStore(main);
    if (fromMain.ok) {
        logSkipped(main, fromMain.skipped);
        s.values = std::move(fromMain.values);
        s.diskGood = true;
        return;
    }

    // Damaged: keep the bytes for whoever wants to look at them, load the last good copy.
    std::string line = "prefs: " + main.string() + " is unusable (" + fromMain.why + "); ";
    fs::path keptAs;
    std::string keepWhy;
    if (keepAside(main, keptAs, keepWhy))
        line += "kept it as " + keptAs.filename().string();
    else
        line += "could not keep it aside (" + keepWhy + "), the next save replaces it";
    if (!present(bak)) {
        line += "; no " + std::string(kBakName) + ", starting empty";
    } else if (ReadResult fromBak = readStore(bak); fromBak.ok) {
        line += "; loaded the last good copy " + std::string(kBakName);
        s.values = std::move(fromBak.values);
        Log::warning(line);
        logSkipped(bak, fromBak.skipped);
        s.dirty = true;
        return;
    } else {
        line += "; " + std::string(kBakName) + " is unusable too (" + fromBak.why + "), starting empty";
    }
    Log::warning(line);
    s.dirty = true;
}

void PlayerPrefs::openDefault() {
    char* path = SDL_GetPrefPath("Bloomshot", "Bloomshot");
    if (!path) {
        store() = Store{};
        Log::warning(std::string("prefs: no per-user data folder (") + SDL_GetError() +
                     "); settings stay in memory only");
        return;
    }
    const std::string folder(path);
    SDL_free(path);
    open(folder);
}

void PlayerPrefs::close() { store() = Store{}; }

int PlayerPrefs::getInt(const std::string& key, int def) {
    const Value* v = find(key);
    if (!v) return def;
    if (const auto* i = std::get_if<int>(v)) return *i;
    if (const auto* f = std::get_if<float>(v)) return truncToInt(*f);
    return def;
}

float PlayerPrefs::getFloat(const std::string& key, float def) {
    const Value* v = find(key);
    if (!v) return def;
    if (const auto* f = std::get_if<float>(v)) return *f;
    if (const auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return def;
}

std::string PlayerPrefs::getString(const std::string& key, const std::string& def) {
    const Value* v = find(key);
    if (!v) return def;
    if (const auto* str = std::get_if<std::string>(v)) return *str;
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
    if (store().values.erase(key) > 0) store().dirty = true;
}

void PlayerPrefs::deleteAll() {
    auto& s = store();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool PlayerPrefs::save() {
    Store& s = store();
    if (s.folder.empty()) {
        Log::debug("prefs: not saved, the store is in memory only");
        return false;
    }
    const fs::path main = s.folder / kMainName;
    const fs::path tmp = s.folder / kTmpName;
    const fs::path bak = s.folder / kBakName;

    std::string text;
    try {
        text = fileJson(s.values).dump(2) + "\n";
    } catch (const std::exception& e) {
        Log::warning(std::string("prefs: not saved, cannot encode the store: ") + e.what());
        return false;
    }
    std::string why;
    if (!writeDurably(tmp, text, why)) {
        Log::warning("prefs: not saved, " + why);
        return false;
    }
    std::error_code ec;
    if (s.diskGood && fs::is_regular_file(fs::symlink_status(main, ec)) && !backUp(main, bak, why))
        Log::warning("prefs: cannot keep " + bak.string() + " (" + why + "); saving without a backup");
    fs::rename(tmp, main, ec);
    if (ec) {
        Log::warning("prefs: not saved, cannot replace " + main.string() + " (" + ec.message() + ")");
        fs::remove(tmp, ec);
        return false;
    }
    s.dirty = false;
    s.diskGood = true;
    // The new file is in place either way; only its survival of a power cut is in doubt.
    if (!syncFolder(s.folder, why))
        Log::warning("prefs: saved, but cannot sync folder " + s.folder.string() + " (" + why + ")");
    return true;
}

nlohmann::json PlayerPrefs::snapshot() {
    Json out = Json::object();
    for (const auto& [key, v] : store().values) out[key] = plainJson(v);
    return out;
}

std::string PlayerPrefs::filePath() {
    const auto& s = store();
    return s.folder.empty() ? std::string() : (s.folder / kMainName).string();
}

bool PlayerPrefs::dirty() { return store().dirty; }

}  // namespace bs
