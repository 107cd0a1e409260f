#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lh::synth {

// A clip meant to repeat, built on a ring of samples: whatever runs past the end comes back in
// at the start, tones fit whole cycles, and filters run round the ring, so the last sample
// leads into the first as smoothly as any two neighbours do.
class Loop {
  public:
    Loop(double rate, double seconds);

    std::size_t size() const { return samples_.size(); }
    double rate() const { return rate_; }
    // The exact length, after rounding to whole samples.
    double seconds() const { return static_cast<double>(size()) / rate_; }
    double TimeOf(std::size_t index) const { return static_cast<double>(index) / rate_; }

    float& operator[](std::size_t index) { return samples_[index]; }
    std::vector<float>& samples() { return samples_; }

    // The frequency nearest to the wanted one that fits a whole number of cycles in the loop.
    double Fit(double frequency) const;

    // Adds shape(t) for t from 0 to length seconds, starting at start seconds; the part past
    // the end wraps round to the start.
    template <class Shape>
    void AddEvent(double start, double length, Shape shape);

    // Turns the ring so that it starts at its gentlest upward zero crossing: a loop that
    // starts there does not click when it starts playing.
    void StartAtZeroCrossing();

    // Runs a filter (float -> float) round the ring: one pass to settle its state at the
    // end, which is where the second, written pass starts from.
    template <class Filter>
    void FilterRound(Filter filter);

  private:
    double rate_;
    std::vector<float> samples_;
};

template <class Shape>
void Loop::AddEvent(double start, double length, Shape shape) {
    const auto first = static_cast<std::int64_t>(std::ceil(start * rate_));
    const double step = 1.0 / rate_;
    const auto count = static_cast<std::int64_t>(length * rate_);
    const auto n = static_cast<std::int64_t>(size());
    std::size_t at = static_cast<std::size_t>((first % n + n) % n);
    for (std::int64_t i = 0; i < count; ++i) {
        samples_[at] += static_cast<float>(shape(static_cast<double>(first + i) * step - start));
        if (++at == samples_.size()) at = 0;
    }
}

template <class Filter>
void Loop::FilterRound(Filter filter) {
    for (float sample : samples_)
        filter(sample);
    for (float& sample : samples_)
        sample = filter(sample);
}

}  // namespace lh::synth
