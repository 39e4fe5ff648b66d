#pragma once
/// The game's single seeded random generator: a headless run with the same seed, input
/// script and level plays the same frames.
#include <cstdint>
#include <random>

namespace bs {

class Random {
public:
    static void seed(uint64_t s);
    /// Whole number from `minInclusive` to `maxInclusive`, both ends included.
    static int range(int minInclusive, int maxInclusive);
    /// Float uniformly in [minInclusive, maxInclusive].
    static float rangeF(float minInclusive, float maxInclusive);
    /// Float uniformly in [0, 1].
    static float value();
    static std::mt19937_64& engine();
};

}  // namespace bs
