/*
 * Draws numbers from one shared Mersenne Twister, so each draw, including one made through
 * engine(), shifts all later results.
 */
#include "platform/core/Random.h"

namespace bs {

namespace {
std::mt19937_64& gen() {
    static std::mt19937_64 g{12345};
    return g;
}
}  // namespace

void Random::seed(uint64_t s) { gen().seed(s); }

int Random::range(int minInclusive, int maxInclusive) {
    // A reversed range returns without drawing, so the sequence does not advance.
    if (maxInclusive < minInclusive) return minInclusive;
    // Own mapping instead of uniform_int_distribution keeps sequences identical across
    // standard libraries.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
    // For 3 to 5 the span is 3, and the remainder 0 to 2 is added to 3.
    return minInclusive + static_cast<int>(gen()() % span);
}

// The top 53 bits are divided by 2^53 - 1, so 1 itself can occur.
float Random::value() { return static_cast<float>((gen()() >> 11) * (1.0 / 9007199254740991.0)); }

float Random::rangeF(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

std::mt19937_64& Random::engine() { return gen(); }

}  // namespace bs
