/*
 * Keeps the current language in one shared state and answers text, plural and number requests from
 * it. set() loads a catalog from the folder, so setFolder() has to come before it for languages
 * other than English. A failed switch ends in English, not in the language spoken before. Lookups
 * fall back to the English strings passed in, and generation() tells holders of translated text
 * that a switch has happened.
 */
#include "platform/text/Language.h"

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/text/Catalog.h"

namespace bs {

namespace {

// English is the state with code "en" and no catalog; set() changes both together.
struct State {
    std::string folder;
    std::string code = "en";
    std::unique_ptr<Catalog> catalog;
    uint64_t generation = 0;
};

// Built on first use, so it is ready even for a call made during static initialisation.
State& state() {
    static State s;
    return s;
}

constexpr size_t kMostBytes = 4 << 20;  // a catalog of a few hundred texts is tens of KB

/// The catalog file's bytes; empty with a reason when it is not a readable regular file.
bool readCatalog(const std::string& path, std::string& bytes, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = "no catalog " + path;
        return false;
    }
    // Directories and devices are refused here, and the size limit is checked before anything is
    // read into memory.
    if (!S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMostBytes) {
        why = path + " is not a catalog file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // A failed open sets the fail flag without the end-of-file flag, which is what this test
    // catches. An empty file passes and is then refused by Catalog::parse as too short.
    if (!in.good() && !in.eof()) {
        why = "cannot read " + path;
        return false;
    }
    bytes = s.str();
    return true;
}

// Brings locale spellings to one form for comparing: "pt-BR" and "pt_BR" both become "pt_br".
std::string lower(std::string_view s) {
    std::string out;
    for (char c : s) out += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const std::vector<Language::Info>& Language::all() {
    // Groups of three digits as each language's readers expect them; French and Russian use
    // a narrow no-break space.
    static const std::vector<Info> langs = {
        {"en", "English", ","},         {"es", "Español", "."},          {"pt_BR", "Português (Brasil)", "."},
        {"fr", "Français", "\u202f"},   {"de", "Deutsch", "."},          {"it", "Italiano", "."},
        {"ru", "Русский", "\u202f"},    {"tr", "Türkçe", "."},
    };
    return langs;
}

const Language::Info* Language::info(std::string_view code) {
    for (const Info& i : all())
        if (code == i.code) return &i;
    return nullptr;
}

// Does not reload anything: the new folder counts from the next set().
void Language::setFolder(const std::string& folder) { state().folder = folder; }
const std::string& Language::folder() { return state().folder; }
const std::string& Language::current() { return state().code; }
uint64_t Language::generation() { return state().generation; }

bool Language::set(const std::string& code) {
    State& s = state();
    // The generation moves only if another language was spoken, so asking for English twice causes
    // no needless redoing of texts.
    auto english = [&] {
        if (s.code != "en" || s.catalog) ++s.generation;
        s.code = "en";
        s.catalog.reset();
    };
    if (!info(code)) {
        Log::warning("language '" + code + "' is not one of the game's; speaking English");
        english();
        return false;
    }
    if (code == "en") {
        english();
        return true;
    }
    std::string bytes, why;
    const std::string path = s.folder + "/" + code + ".mo";
    std::optional<Catalog> c;
    if (readCatalog(path, bytes, why)) c = Catalog::parse(bytes, why);
    if (!c) {
        Log::warning("language " + code + ": " + why + "; speaking English");
        english();
        return false;
    }
    // Destroys the previous catalog, and with it the strings that text() returned references to.
    s.catalog = std::make_unique<Catalog>(std::move(*c));
    s.code = code;
    ++s.generation;
    return true;
}

// Each locale is tried in full and then by language before the next one is looked at. "de-AT"
// finds no "de_at" but matches "de", and {"es-MX", "fr"} gives "es" although "fr" would match
// exactly.
std::string Language::pick(const std::vector<std::string>& preferred) {
    for (const std::string& p : preferred) {
        const std::string want = lower(p);
        for (const Info& i : all())
            if (want == lower(i.code)) return i.code;
        const std::string base = want.substr(0, want.find('_'));
        for (const Info& i : all()) {
            const std::string have = lower(i.code);
            if (base == have.substr(0, have.find('_'))) return i.code;
        }
    }
    return "en";
}

// The result refers either into the catalog or to the argument itself, so keep it no longer than
// the next set() or the life of `english`; do not bind it when passing a temporary.
const std::string& Language::text(const std::string& english) {
    const State& s = state();
    if (s.catalog)
        if (const std::string* t = s.catalog->find(english)) return *t;
    return english;
}

std::string Language::plural(const std::string& one, const std::string& many, long long n) {
    const State& s = state();
    const unsigned long count = static_cast<unsigned long>(n < 0 ? -n : n);
    const std::string* form = s.catalog ? s.catalog->plural(one, count) : nullptr;
    // Without a translated form the English rule decides: a count of 1 takes `one`, 0 and the rest
    // take `many`.
    std::string out = form ? *form : (count == 1 ? one : many);
    // Just the first "%d" is replaced, and a form without one is returned as it is.
    if (const size_t at = out.find("%d"); at != std::string::npos) out.replace(at, 2, number(n));
    return out;
}

std::string Language::number(long long n) {
    const Info* i = info(current());
    const std::string sep = i ? i->thousands : ",";
    const bool negative = n < 0;
    // Digits of the magnitude without overflow at the most negative value.
    unsigned long long m = negative ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string digits = std::to_string(m);
    std::string out;
    // The first group takes the digits left over by threes: 1234567 has seven, so it starts with
    // "1" and German gives "1.234.567". Six digits divide evenly and start with a full group of
    // three.
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out = digits.substr(0, lead);
    for (size_t at = lead; at < digits.size(); at += 3) out += sep + digits.substr(at, 3);
    return negative ? "-" + out : out;
}

}  // namespace bs
