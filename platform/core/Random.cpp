/*
 * Expands a 64-bit seed into four 32-bit words of state and draws every number from that one
 * stream. Each draw advances the state, so adding or removing a call shifts all later results for
 * the same seed.
 */
#include "platform/core/Random.h"

namespace Engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    _seed = seed;
    std::uint64_t x = seed;
    for (int i = 0; i < 4; i += 2) {
        // SplitMix is one-to-one and its input differs between the two passes, so at most one
        // output is 0. The state is thus never all zero, which the generator could not leave.
        const std::uint64_t v = SplitMix(x);
        _state[i] = static_cast<std::uint32_t>(v);
        _state[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting, since b - a can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-shift maps 32 random bits onto the span without modulo bias worth noticing here.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    // For example, Range(0, 10) with a draw of 2^31 picks 5.
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(pick));
}

} // namespace Engine
