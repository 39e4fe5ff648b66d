/*
 * Turns text into floating-point values and floats into text that reads back identically. The
 * route is fixed at compile time: charconv, or strtod and snprintf where an older libc++ is in
 * use. Both routes report results through the same error codes and stop position.
 */
#include "platform/core/Numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bs::numbers {

namespace {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 16000
#define BS_FLOAT_CHARCONV 0
#else
#define BS_FLOAT_CHARCONV 1
#endif

#if !BS_FLOAT_CHARCONV
template <typename T>
std::errc parseWithC(const char* begin, const char* end, T& out, const char*& next) {
    // strtod needs a terminated string and accepts forms from_chars refuses (spaces, "0x",
    // a leading '+'); refuse those first so both paths read the same texts.
    next = begin;
    if (begin == end || *begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '+') return std::errc::invalid_argument;
    std::string text(begin, end);
    const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
    // "0x1F" reads as 0 with `next` left on the x, since hexadecimal is not accepted.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        out = 0;
        next = begin + (digits - text.c_str()) + 1;
        return std::errc();
    }
    char* stop = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return std::errc::invalid_argument;
    next = begin + (stop - text.c_str());
    // ERANGE also covers values too small to represent, so only an infinite result counts as too
    // large.
    if (errno == ERANGE && std::isinf(v)) return std::errc::result_out_of_range;
    // 1e39 is finite as a double but too large for a float, so it is caught before the cast.
    if (sizeof(T) == sizeof(float) && std::isfinite(v) && std::fabs(v) > 3.4028235677973366e38)
        return std::errc::result_out_of_range;
    out = static_cast<T>(v);
    return std::errc();
}
#endif

template <typename T>
std::errc parse(const char* begin, const char* end, T& out, const char*& next) {
#if BS_FLOAT_CHARCONV
    const auto r = std::from_chars(begin, end, out);
    next = r.ptr;
    return r.ec;
#else
    return parseWithC(begin, end, out, next);
#endif
}
}  // namespace

// Success only means a number was found at the start: "1.5abc" gives 1.5 with `next` on the a.
// Compare `next` with `end` to require the whole text.
std::errc parseFloat(const char* begin, const char* end, float& out, const char*& next) {
    return parse(begin, end, out, next);
}
std::errc parseDouble(const char* begin, const char* end, double& out, const char*& next) {
    return parse(begin, end, out, next);
}

std::string shortest(float f) {
    char buf[64];
#if BS_FLOAT_CHARCONV
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminator, so the length comes from r.ptr.
    return std::string(buf, r.ptr);
#else
    // Stops at the fewest digits that restore the same bits; 0.1f already matches at one. Nine are
    // enough for any finite float.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
        if (bits(std::strtof(buf, nullptr)) == bits(f)) break;
    }
    return buf;
#endif
}

}  // namespace bs::numbers
