#pragma once
/// The language the game speaks now: which languages it has, the catalog of the current one
/// (loaded from "<folder>/<code>.mo"; English needs none), and its way of writing numbers.
/// Player-visible texts go through tr() and trn() (platform/text/Tr.h); log lines, dump fields
/// and object names stay English.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

class Language {
public:
    struct Info {
        const char* code;       ///< "de", "pt_BR", ...
        const char* name;       ///< in the language itself: "Deutsch"
        const char* thousands;  ///< between groups of three digits (UTF-8)
    };
    /// The game's languages, English first.
    static const std::vector<Info>& all();
    static const Info* info(std::string_view code);

    /// Where the compiled catalogs are.
    static void setFolder(const std::string& folder);
    static const std::string& folder();
    /// Speaks `code` from now on; false (and English) when the game has no such language or
    /// its catalog cannot be read, with one log line.
    static bool set(const std::string& code);
    static const std::string& current();
    /// Counts the switches, so that whatever keeps translated text knows when to redo it.
    static uint64_t generation();

    /// The game's language for a list of preferred locales, best first ("de-AT", "pt_BR",
    /// "en-US"; as the system or the browser gives them): the first the game has, by its
    /// whole code, then by its language alone; English when none fits.
    static std::string pick(const std::vector<std::string>& preferred);

    /// `english` in the current language; itself when the catalog lacks it.
    static const std::string& text(const std::string& english);
    /// The form for `n` of an entry with these English forms; "%d" in it becomes the number.
    static std::string plural(const std::string& one, const std::string& many, long long n);
    /// A whole number written the language's way: "12,450", "12.450", "12 450".
    static std::string number(long long n);
};

}  // namespace bs
