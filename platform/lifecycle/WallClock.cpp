/*
 * Gives the time in whole seconds and converts between that count and ISO 8601 text by integer
 * arithmetic alone. now() answers from g_fixed when it holds a value and from the system clock
 * otherwise; set(), advance() and clear() change just that variable. toIso() splits the count into
 * days and the rest of a day, and parseIso() goes the other way, checking form and ranges before
 * it calls daysFromCivil().
 */
#include "platform/lifecycle/WallClock.h"

#include <chrono>
#include <cstdio>

namespace bs {

namespace {
std::optional<std::int64_t> g_fixed;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithms),
// so that no time-zone or locale setting of the machine takes part.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February count to the year before and a leap day
    // comes last.
    y -= m <= 2;
    // Integer division rounds towards zero; the shift by 399 makes it round down for negative
    // years, which keeps yoe in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 24 December gives (153 * 9 + 2) / 5 + 23 = 298.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 comes to era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 10 and 11 are January and February, and the year below
    // gets its 1 back.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

bool isLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysIn(std::int64_t y, unsigned m) {
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `n` digits at `pos`.
bool digits(const std::string& s, size_t& pos, int n, int& out) {
    // On failure pos stays where it was, but out may already be overwritten.
    if (pos + static_cast<size_t>(n) > s.size())
        return false;
    out = 0;
    for (int i = 0; i < n; ++i) {
        char c = s[pos + static_cast<size_t>(i)];
        if (c < '0' || c > '9')
            return false;
        out = out * 10 + (c - '0');
    }
    pos += static_cast<size_t>(n);
    return true;
}

bool expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c)
        return false;
    ++pos;
    return true;
}
}  // namespace

std::int64_t WallClock::now() {
    if (g_fixed)
        return *g_fixed;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::set(std::int64_t secondsSinceEpoch) { g_fixed = secondsSinceEpoch; }
// Without a fixed time this freezes the clock at the system time plus `seconds`.
void WallClock::advance(std::int64_t seconds) { g_fixed = now() + seconds; }
void WallClock::clear() { g_fixed.reset(); }

std::string WallClock::toIso(std::int64_t t) {
    // Rounds down before 1970 too: -1 gives day -1 and rest 86399, which prints as
    // 1969-12-31T23:59:59Z.
    std::int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    std::int64_t rest = t - days * 86400;
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    civilFromDays(days, y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d,
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return buf;
}

std::optional<std::int64_t> WallClock::parseIso(const std::string& s) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!digits(s, pos, 4, y) || !expect(s, pos, '-') || !digits(s, pos, 2, mo) || !expect(s, pos, '-') ||
        !digits(s, pos, 2, d) || !expect(s, pos, 'T') || !digits(s, pos, 2, h) || !expect(s, pos, ':') ||
        !digits(s, pos, 2, mi) || !expect(s, pos, ':') || !digits(s, pos, 2, se))
        return std::nullopt;
    // The month is tested before daysIn() uses it as an array index, so this order must stay.
    if (mo < 1 || mo > 12 || d < 1 || d > static_cast<int>(daysIn(y, static_cast<unsigned>(mo))) || h > 23 || mi > 59 ||
        se > 59)
        return std::nullopt;
    // A fraction needs at least one digit and is dropped, not rounded.
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
            ++pos;
        if (pos == start)
            return std::nullopt;
    }
    int offset = 0;
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos] == '-' ? -1 : 1;
        ++pos;
        int oh = 0, om = 0;
        if (!digits(s, pos, 2, oh) || !expect(s, pos, ':') || !digits(s, pos, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        // Local time is ahead of UTC by this much, so it is subtracted at the end: 10:05:00+02:00
        // becomes 08:05:00Z.
        offset = sign * (oh * 3600 + om * 60);
    } else {
        return std::nullopt;  // a date without its zone is not safe to read
    }
    if (pos != s.size())
        return std::nullopt;
    return daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + se -
           offset;
}

}  // namespace bs
