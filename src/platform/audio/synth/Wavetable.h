#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace lh::synth {

// One cycle of a waveform built from harmonic amplitudes, read with linear interpolation: a
// tone of any pitch for the price of a table lookup. Every harmonic starts at phase 0, so a
// tone starts at 0 and a whole number of cycles ends where it began.
class Wavetable {
  public:
    // harmonics[k] is the amplitude of harmonic k + 1.
    explicit Wavetable(std::initializer_list<double> harmonics);
    Wavetable(const std::vector<double>& harmonics);

    // The waveform at phase cycles (any real number). Inline: tones call it per sample.
    float At(double phase) const {
        // Truncation rather than std::floor, which is a library call on plain x86-64.
        double whole = static_cast<double>(static_cast<std::int64_t>(phase));
        if (whole > phase) whole -= 1;
        const double position = (phase - whole) * kSize;
        const int index = static_cast<int>(position);
        const auto fraction = static_cast<float>(position - index);
        return table_[index] + fraction * (table_[index + 1] - table_[index]);
    }

  private:
    static constexpr int kSize = 4096;
    std::vector<float> table_;
};

}  // namespace lh::synth
