/*
 * Turns a run into bytes and back, and hashes level files. encode() writes text header lines, the
 * store's text, then a body of tagged entries in which a frame's events come before the entry with
 * its time step. decode() reads the same layout through Reader, whose ok flag keeps the first
 * short read, so one check can cover several reads. Both sides carry the last time step and the
 * last unit count along in step, so a change to one has to be mirrored in the other.
 */
#include "app/Record.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>

#include "platform/core/TextResources.h"

#ifndef BLOOMSHOT_VERSION
#define BLOOMSHOT_VERSION "unknown"
#endif

namespace bs {

namespace {

constexpr const char* kMagic = "bloomshot-record 1";
// Time steps are counted in units of 10 microseconds; encode(), decode() and recordable() have to
// share this value.
constexpr double kUnitsPerSecond = 100000.0;
// Frames without events that share the last time step are written as one count.
constexpr char kFrameUnits = 'F', kFrameExact = 'D', kRepeat = 'R';
// A record is far below this; anything bigger is not one.
constexpr size_t kMaxEvents = 50'000'000;
// Nine hours of frames at 60 a second: far more than any game, little enough to hold.
constexpr size_t kMaxFrames = 2'000'000;

// Seven bits go into each byte, lowest first, and the high bit says that more follow: 300 becomes
// 0xAC 0x02, and anything below 128 takes one byte.
void putVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

// Folds the sign into the lowest bit so that small changes either way stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. Changes from -64 to 63 therefore fit in one varint byte.
uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

template <class T>
void putRaw(std::string& out, T v) {
    // The bytes go out in the machine's own order, and Reader::raw() copies them back the same
    // way.
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

void putText(std::string& out, const std::string& s) {
    putVarint(out, s.size());
    out += s;
}

// A cursor over a string it does not own, which has to outlive it. A read that fails clears ok and
// returns a zero or empty value; nothing here sets ok again, so callers may read several fields
// and test once. `at` does not pass the end of `in`, which the size checks rely on.
struct Reader {
    const std::string& in;
    size_t at;
    bool ok = true;
    bool more() const { return ok && at < in.size(); }
    uint8_t byte() {
        if (at >= in.size()) {
            ok = false;
            return 0;
        }
        return static_cast<uint8_t>(in[at++]);
    }
    uint64_t varint() {
        uint64_t v = 0;
        // Ten bytes at most, the last at shift 63. If the tenth still announces another byte, the
        // input counts as damaged.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = byte();
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        ok = false;
        return 0;
    }
    template <class T>
    T raw() {
        T v{};
        if (at + sizeof(T) > in.size()) {
            ok = false;
            return v;
        }
        std::memcpy(&v, in.data() + at, sizeof(T));
        at += sizeof(T);
        return v;
    }
    std::string text() {
        const uint64_t n = varint();
        // The length is compared with what is left rather than added to `at`, since a huge damaged
        // length could wrap the sum.
        if (!ok || n > in.size() - at) {
            ok = false;
            return {};
        }
        std::string s = in.substr(at, n);
        at += n;
        return s;
    }
    std::string line() {
        const size_t end = in.find('\n', at);
        if (end == std::string::npos) {
            ok = false;
            return {};
        }
        std::string s = in.substr(at, end - at);
        at = end + 1;
        return s;
    }
};

// The start value is a parameter so that a second text can be hashed on from the result of the
// first.
uint64_t fnv1a(const std::string& s, uint64_t h = 0xcbf29ce484222325ull) {
    for (unsigned char c : s)
        h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Hexadecimal floats, exactly as written (streams do not read them back everywhere).
double readDouble(std::istringstream& in) {
    std::string word;
    if (!(in >> word))
        return 0;
    char* end = nullptr;
    const double d = std::strtod(word.c_str(), &end);
    // The whole word has to be one finite number. Anything else fails the stream, so decode()'s
    // single v.fail() test covers these values as well as those read with >>.
    if (end == word.c_str() || *end != '\0' || !std::isfinite(d))
        in.setstate(std::ios::failbit);
    return d;
}

bool finiteEvent(const Record::Event& e) { return std::isfinite(e.x) && std::isfinite(e.y); }

}  // namespace

const std::string& Record::buildVersion() {
    static const std::string v = BLOOMSHOT_VERSION;
    return v;
}

std::string Record::levelFileHash(int n) {
    const std::string base = "Levels/" + std::to_string(n);
    auto level = TextResources::load(base);
    if (!level)
        return {};
    uint64_t h = fnv1a(*level);
    // The specials file is optional. Changing the start value keeps a level with specials apart
    // from a level whose own file simply has the same text at its end; even an empty specials file
    // changes the hash.
    if (auto specials = TextResources::load(base + ".specials"))
        h = fnv1a(*specials, h ^ 0x5bd1e995);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

double Record::recordable(double seconds) {
    // Written as a negated comparison so that NaN gives 0 too, like zero and negative times.
    if (!(seconds > 0))
        return 0;
    // For example, 0.0166667 seconds is 1666.67 units, rounds to 1667 and comes back as 0.01667.
    return std::round(seconds * kUnitsPerSecond) / kUnitsPerSecond;
}

std::string Record::encode() const {
    std::ostringstream head;
    head << kMagic << "\nversion " << version << "\nseed " << seed << "\nscene " << scene << "\nlevel " << level
         << "\nlevelhash " << (levelHash.empty() ? "-" : levelHash) << "\nscreen " << width << ' ' << height
         << "\nunlimited " << (unlimitedMoves ? 1 : 0) << "\nscore " << score << "\nads "
         << (liveAds ? "live " : "headless ") << adLoads << ' ' << adCover;
    // Hexadecimal floats keep every bit of the clocks, which decimal output at the default
    // precision would not. The pointer is written only together with the clock: without one,
    // decode() leaves the pointer at its defaults.
    if (clock)
        head << std::hexfloat << "\nclock " << clock->time << ' ' << clock->fixedTime << ' ' << clock->accum << ' '
             << std::defaultfloat << clock->frame << std::hexfloat << "\npointer " << pointer.x << ' ' << pointer.y
             << ' ' << std::defaultfloat << (pointerHeld ? 1 : 0);
    if (!randomState.empty())
        head << "\nrandom " << randomState;
    // This has to be the last header line, because decode() stops reading the header at it. The
    // text after it is taken by its byte count, so it may contain newlines or lines that look like
    // header keys.
    head << "\nstore " << store.size() << '\n';
    std::string out = head.str();
    out += store;
    out += "\nbody\n";
    // Not a valid time step, so the first frame is written in full and a repeat has a step to
    // refer to.
    double last = -1;
    int64_t lastUnits = 0;
    uint64_t repeats = 0;
    // Writes the pending repeats. It has to run before any other entry and once after the last
    // frame, or idle frames would move behind later ones or be lost.
    auto flush = [&] {
        if (repeats == 0)
            return;
        out += kRepeat;
        putVarint(out, repeats);
        repeats = 0;
    };
    for (const Frame& f : frames) {
        // Four frames without events that have the step of the frame before them become 'R' and
        // the count 4. The comparison is exact, so a replay gets the identical step.
        if (f.events.empty() && f.dt == last) {
            ++repeats;
            continue;
        }
        flush();
        for (const Event& e : f.events) {
            out += static_cast<char>(e.kind);
            switch (e.kind) {
                case Event::Kind::Pointer:
                case Event::Kind::Secondary:
                    out += static_cast<char>(e.down ? 1 : 0);
                    putRaw(out, e.x);
                    putRaw(out, e.y);
                    break;
                case Event::Kind::Move:
                    putRaw(out, e.x);
                    putRaw(out, e.y);
                    break;
                case Event::Kind::Key:
                    // A negative number is widened to 64 bits and takes ten bytes; the cast back
                    // to int in decode() restores it.
                    putVarint(out, static_cast<uint64_t>(e.a));
                    out += static_cast<char>(e.down ? 1 : 0);
                    break;
                case Event::Kind::Wheel:
                    putRaw(out, e.x);
                    break;
                case Event::Kind::Button:
                case Event::Kind::Call:
                    putText(out, e.text);
                    break;
                case Event::Kind::Resize:
                    putVarint(out, static_cast<uint64_t>(e.a));
                    putVarint(out, static_cast<uint64_t>(e.b));
                    break;
                case Event::Kind::Outcome:
                    putVarint(out, static_cast<uint64_t>(e.a));
                    putVarint(out, static_cast<uint64_t>(e.b));
                    out += static_cast<char>(e.down ? 1 : 0);
                    break;
                case Event::Kind::App:
                    putVarint(out, static_cast<uint64_t>(e.a));
                    break;
            }
        }
        const double units = f.dt * kUnitsPerSecond;
        // Units are used if the step is a whole number of them and dividing back gives the very
        // same double. 1/60 is 1666.67 units and goes out as eight raw bytes; a step of 1667 units
        // after one of 1666 is a change of 1, which zigzag turns into the single byte 2.
        if (units == std::round(units) && units < 1e9 && std::round(units) / kUnitsPerSecond == f.dt) {
            // A window's frame times differ by little from one frame to the next: the change is
            // kept, mostly in one byte.
            const auto u = static_cast<int64_t>(units);
            out += kFrameUnits;
            putVarint(out, zigzag(u - lastUnits));
            lastUnits = u;
        } else {
            // lastUnits stays as it is: decode() does not touch it for an exact step either, so
            // the next difference still starts from the same count.
            out += kFrameExact;
            putRaw(out, f.dt);
        }
        last = f.dt;
    }
    flush();
    return out;
}

std::optional<Record> Record::decode(const std::string& bytes, std::string& why) {
    Reader r{bytes, 0};
    if (r.line() != kMagic) {
        why = "not a bloomshot record";
        return std::nullopt;
    }
    Record rec;
    size_t storeBytes = 0;
    bool haveStore = false;
    while (r.ok && !haveStore) {
        const std::string line = r.line();
        if (!r.ok)
            break;
        const size_t sp = line.find(' ');
        // Without a space, substr(0, npos) makes the whole line the key, and the value is empty.
        const std::string key = line.substr(0, sp);
        const std::string value = sp == std::string::npos ? "" : line.substr(sp + 1);
        std::istringstream v(value);
        if (key == "version")
            rec.version = value;
        else if (key == "seed")
            v >> rec.seed;
        else if (key == "scene")
            rec.scene = value;
        else if (key == "level")
            v >> rec.level;
        else if (key == "levelhash")
            rec.levelHash = value == "-" ? "" : value;
        else if (key == "screen")
            v >> rec.width >> rec.height;
        else if (key == "unlimited")
            rec.unlimitedMoves = value == "1";
        else if (key == "score")
            v >> rec.score;
        else if (key == "ads") {
            std::string kind;
            v >> kind >> rec.adLoads >> rec.adCover;
            rec.liveAds = kind == "live";
        } else if (key == "clock") {
            Engine::Clock c;
            c.time = readDouble(v);
            c.fixedTime = readDouble(v);
            c.accum = readDouble(v);
            v >> c.frame;
            rec.clock = c;
        } else if (key == "pointer") {
            rec.pointer.x = static_cast<float>(readDouble(v));
            rec.pointer.y = static_cast<float>(readDouble(v));
            int held = 0;
            v >> held;
            rec.pointerHeld = held != 0;
        } else if (key == "random") {
            // The state is parsed into a throwaway generator just to check that it is well formed;
            // the text itself is what the record keeps.
            std::mt19937_64 probe;
            v >> probe;
            rec.randomState = value;
        } else if (key == "store") {
            v >> storeBytes;
            haveStore = true;
        }
        // A number that does not parse refuses the whole record. A key not listed above reads
        // nothing from v, so such a line is skipped, and a missing line leaves the field's
        // default.
        if (v.fail() && key != "version" && key != "scene" && key != "levelhash") {
            why = "bad header line '" + line.substr(0, 60) + "'";
            return std::nullopt;
        }
    }
    if (!r.ok || !haveStore || storeBytes > bytes.size() - r.at) {
        why = "the header is cut short";
        return std::nullopt;
    }
    rec.store = bytes.substr(r.at, storeBytes);
    r.at += storeBytes;
    // The first line() takes the newline that encode() puts right after the store, the second the
    // body marker. A wrong store length shows up here, since the cursor then does not stand on
    // that newline.
    if (r.line() != "" || r.line() != "body") {
        why = "the header is cut short";
        return std::nullopt;
    }
    if (rec.width < 1 || rec.height < 1 || rec.width > 8000 || rec.height > 8000 || rec.level < 0) {
        why = "bad screen size or level";
        return std::nullopt;
    }
    // Gathers events until a time step entry closes the frame.
    Frame cur;
    size_t events = 0;
    // The step that a body opening with a repeat entry would get.
    double last = 1.0 / 60.0;
    int64_t lastUnits = 0;
    while (r.more()) {
        const char tag = static_cast<char>(r.byte());
        // Counts every entry, time steps and repeats included, not events alone.
        if (++events > kMaxEvents) {
            why = "too many events";
            return std::nullopt;
        }
        Event e;
        e.kind = static_cast<Event::Kind>(tag);
        switch (tag) {
            case kFrameUnits:
            case kFrameExact:
                if (tag == kFrameUnits) {
                    // Wrapping on purpose: damaged bytes give a bad time step, refused below.
                    lastUnits = static_cast<int64_t>(static_cast<uint64_t>(lastUnits) +
                                                     static_cast<uint64_t>(unzigzag(r.varint())));
                    cur.dt = static_cast<double>(lastUnits) / kUnitsPerSecond;
                } else {
                    cur.dt = r.raw<double>();
                }
                // The negated form refuses NaN too. Clearing ok ends the loop after this frame,
                // and the record is then refused as damaged.
                if (!(cur.dt >= 0 && cur.dt <= 1.0))
                    r.ok = false;
                last = cur.dt;
                if (rec.frames.size() >= kMaxFrames) {
                    why = "too many frames";
                    return std::nullopt;
                }
                rec.frames.push_back(std::move(cur));
                // The moved-from frame is replaced, so the next one starts with no events.
                cur = Frame{};
                continue;
            case kRepeat: {
                const uint64_t n = r.varint();
                // The count is checked before the insert, so a few damaged bytes cannot ask for an
                // enormous allocation. frames.size() stays within kMaxFrames, so the subtraction
                // does not wrap.
                if (!r.ok || n > kMaxFrames - rec.frames.size()) {
                    why = "too many frames";
                    return std::nullopt;
                }
                rec.frames.insert(rec.frames.end(), n, Frame{last, {}});
                continue;
            }
            case 'P':
            case 'Q':
                e.down = r.byte() != 0;
                e.x = r.raw<float>();
                e.y = r.raw<float>();
                break;
            case 'M':
                e.x = r.raw<float>();
                e.y = r.raw<float>();
                break;
            case 'K':
                e.a = static_cast<int>(r.varint());
                e.down = r.byte() != 0;
                break;
            case 'W':
                e.x = r.raw<float>();
                break;
            case 'B':
            case 'C':
                e.text = r.text();
                break;
            case 'S':
                e.a = static_cast<int>(r.varint());
                e.b = static_cast<int>(r.varint());
                break;
            case 'O':
                e.a = static_cast<int>(r.varint());
                e.b = static_cast<int>(r.varint());
                e.down = r.byte() != 0;
                break;
            case 'A':
                e.a = static_cast<int>(r.varint());
                break;
            default:
                why = "unknown entry in the body";
                return std::nullopt;
        }
        if (!r.ok || !finiteEvent(e))
            break;
        cur.events.push_back(std::move(e));
    }
    if (!r.ok) {
        why = "the body is cut short or damaged";
        return std::nullopt;
    }
    // Events after the last whole frame were cut off by the write that ended the run.
    return rec;
}

}  // namespace bs
