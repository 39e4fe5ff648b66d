/*
 * Converts the banner enums to dimensions and names, and names back to enums. Both name tables are
 * indexed by the enumerators' numeric values, so either direction works only while the tables keep
 * the order of the enums in the header.
 */
#include "platform/ads/AdSize.h"

#include <array>

namespace bs {

namespace {
constexpr std::array<const char*, 5> kSizes = {"Banner", "LeaderBoard", "MediumRectangle", "SmartBanner", "IabBanner"};
// "Center" comes last because AdPosition::Center has the value 6.
constexpr std::array<const char*, 7> kPositions = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                                   "BottomLeft", "BottomRight", "Center"};
}  // namespace

Vector2 adSizeDp(AdSize s) {
    switch (s) {
        case AdSize::Banner:
            return {320, 50};
        case AdSize::LeaderBoard:
            return {728, 90};
        case AdSize::MediumRectangle:
            return {300, 250};
        case AdSize::SmartBanner:
            return {0, 50};
        case AdSize::IabBanner:
            return {468, 60};
    }
    // Reached only with a value outside the enum.
    return {320, 50};
}

const char* toString(AdSize s) { return kSizes[static_cast<size_t>(s)]; }
const char* toString(AdPosition p) { return kPositions[static_cast<size_t>(p)]; }

// The match is exact, case included: "SmartBanner" is found at i = 3 and becomes
// AdSize::SmartBanner, while "smartbanner" gives nullopt.
std::optional<AdSize> adSizeFromString(std::string_view name) {
    for (size_t i = 0; i < kSizes.size(); ++i)
        if (name == kSizes[i])
            return static_cast<AdSize>(i);
    return std::nullopt;
}

std::optional<AdPosition> adPositionFromString(std::string_view name) {
    for (size_t i = 0; i < kPositions.size(); ++i)
        if (name == kPositions[i])
            return static_cast<AdPosition>(i);
    return std::nullopt;
}

}  // namespace bs
