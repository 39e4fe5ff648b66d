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

}  // namespace bs
