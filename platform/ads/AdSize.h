#pragma once
/// Banner sizes and positions the advertising SDK knows.
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace bs {

enum class AdSize { Banner, LeaderBoard, MediumRectangle, SmartBanner, IabBanner };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// The size in density-independent pixels (SmartBanner: width 0, the full screen width).
Vector2 adSizeDp(AdSize s);
const char* toString(AdSize s);
const char* toString(AdPosition p);
std::optional<AdSize> adSizeFromString(std::string_view name);
std::optional<AdPosition> adPositionFromString(std::string_view name);

}  // namespace bs
