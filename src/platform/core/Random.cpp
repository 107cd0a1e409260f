/*
 * Expands one seed into four state words and draws every number from them through NextBits. The
 * derived draws use its high bits, 32 for integers and 24 for floats, so the order and kind of
 * calls decide what a seeded run produces.
 */
#include "platform/core/Random.h"

namespace lh {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// k must lie in 1 to 63, since a shift by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    for (auto& word : state_) {
        // SplitMix advances seed by reference, so each word comes out of a different step.
        word = SplitMix(seed);
    }
}

std::uint64_t Random::NextBits() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, because max - min can overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift with rejection: unbiased for every span.
    // The span of two ints is below 2^32, so 32 random bits suffice.
    const std::uint64_t threshold = ((1ull << 32) - span) % span;
    for (;;) {
        const std::uint64_t bits = NextBits() >> 32;
        const std::uint64_t product = bits * span;
        // For a span of 6 the threshold is 4: bits = 0 gives product 0 and is redrawn, bits = 1
        // gives 6 and yields min.
        if ((product & 0xffffffffull) >= threshold) {
            return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
        }
    }
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    const float value = min + (max - min) * Value();
    // Rounding in the sum can land just above max.
    return value > max ? max : value;
}

}  // namespace lh
