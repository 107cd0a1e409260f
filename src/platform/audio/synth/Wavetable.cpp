/*
 * Fills the table with one cycle by summing sines, harmonic k + 1 making k + 1 turns across it.
 */
#include "platform/audio/synth/Wavetable.h"

#include <cmath>
#include <numbers>

namespace lh::synth {

Wavetable::Wavetable(std::initializer_list<double> harmonics)
    : Wavetable(std::vector<double>(harmonics)) {}

Wavetable::Wavetable(const std::vector<double>& harmonics) : table_(kSize + 1) {
    // The extra entry at kSize closes the cycle, giving interpolation from index 4095 a right-hand
    // neighbour.
    for (int i = 0; i <= kSize; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kSize;
        double value = 0;
        for (std::size_t k = 0; k < harmonics.size(); ++k)
            value += harmonics[k] * std::sin(static_cast<double>(k + 1) * angle);
        table_[i] = static_cast<float>(value);
    }
}

}  // namespace lh::synth
