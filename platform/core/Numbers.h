#pragma once
/// Locale-independent number text. The desktop uses std::from_chars / std::to_chars; the
/// browser build's C++ library has no floating-point forms of them, so it reads and writes
/// through the C library instead (the game never changes the C locale).
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace bs::numbers {

/// Reads a float from the whole of [begin, end): std::errc() on success, invalid_argument when
/// the text is not one number, result_out_of_range when it is too large for a float. `next`
/// is where reading stopped.
std::errc parseFloat(const char* begin, const char* end, float& out, const char*& next);
/// Same for a double.
std::errc parseDouble(const char* begin, const char* end, double& out, const char*& next);
/// The shortest decimal text that reads back as the very same float.
std::string shortest(float f);
/// The bits of a float, to compare floats exactly (0 and -0 differ).
inline uint32_t bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace bs::numbers
