#pragma once
/// The two calls through which every player-visible text goes. The catalog's extraction
/// looks for them by name (keywords tr and trn:1,2), so the English source must be written
/// out at the call, not built from parts.
#include <string>

#include "platform/text/Language.h"

namespace bs {

/// The text in the player's language.
inline std::string tr(const char* english) { return Language::text(english); }
/// "1 move" / "5 moves" in the player's language: the form for `n`, "%d" replaced by the
/// number as the language writes it.
inline std::string trn(const char* one, const char* many, long long n) { return Language::plural(one, many, n); }
/// A looked-up text with its "%d" replaced by `n` as the language writes it:
/// fill(tr("Level %d"), 7).
inline std::string fill(std::string text, long long n) {
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, Language::number(n));
    return text;
}
/// A looked-up text with its "%s" replaced by `part` (itself a looked-up text).
inline std::string fill(std::string text, const std::string& part) {
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, part);
    return text;
}

}  // namespace bs
