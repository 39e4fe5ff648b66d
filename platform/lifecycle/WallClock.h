#pragma once
/// The calendar clock: seconds since 1970-01-01 00:00 UTC. Game code uses it only where real
/// time matters across runs (the time the player was away); everything else runs on game
/// time. Tests set it instead of waiting. Dates are stored as ISO 8601 text in UTC,
/// "2026-12-24T08:05:00Z".
#include <cstdint>
#include <optional>
#include <string>

namespace bs {

class WallClock {
public:
    /// Now: the system clock, or the time a test set.
    static std::int64_t now();
    /// Holds the clock at `secondsSinceEpoch` until clear(); advance() moves it on.
    static void set(std::int64_t secondsSinceEpoch);
    static void advance(std::int64_t seconds);
    /// Back to the system clock.
    static void clear();

    /// "YYYY-MM-DDTHH:MM:SSZ".
    static std::string toIso(std::int64_t secondsSinceEpoch);
    /// Reads the form toIso writes (also with fractional seconds, or an offset "+HH:MM" /
    /// "-HH:MM" instead of "Z"); nothing for any other text or an impossible date.
    static std::optional<std::int64_t> parseIso(const std::string& text);
};

}  // namespace bs
