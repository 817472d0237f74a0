#pragma once
#include <cstdint>

namespace Engine {

// The one random source of a run. Its own generator (xoshiro128**) and mappings, so that a seed
// gives the same numbers with every compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t SeedValue() const { return _seed; }

    // A float in [a, b], both ends included; the bounds may come in either order.
    float Range(float a, float b);
    // An int in [a, b), b excluded; returns a when the range is empty.
    int Range(int a, int b);
    // A float in [0, 1].
    float Value();
    std::uint32_t NextUInt();

private:
    std::uint64_t _seed = 1;
    std::uint32_t _state[4] = {};
};

} // namespace Engine
