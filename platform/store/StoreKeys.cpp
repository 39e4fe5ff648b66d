/*
 * Builds the numbered store keys; the level in a stars key is zero-padded to three digits, other
 * numbers are not.
 */
#include "platform/store/StoreKeys.h"

#include <cstdio>

namespace bs {

std::string StoreKeys::stars(int level) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount", level);
    return buf;
}

std::string StoreKeys::score(int level) { return "Score" + std::to_string(level); }

std::string StoreKeys::numbered(int n) { return "Key" + std::to_string(n); }

}  // namespace bs
