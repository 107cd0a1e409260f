#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lh::synth {

// A clip played once: events are cut at the end, which a short fade makes silent so that
// the clip does not end on a click.
class OneShot {
  public:
    OneShot(double rate, double seconds);

    std::size_t size() const { return samples_.size(); }
    double rate() const { return rate_; }
    double TimeOf(std::size_t index) const { return static_cast<double>(index) / rate_; }

    float& operator[](std::size_t index) { return samples_[index]; }
    std::vector<float>& samples() { return samples_; }

    // Adds shape(t) for t from 0 to length seconds, starting at start seconds.
    template <class Shape>
    void AddEvent(double start, double length, Shape shape);

    // Fades the last seconds out to silence.
    void FadeOut(double seconds);

  private:
    double rate_;
    std::vector<float> samples_;
};

template <class Shape>
void OneShot::AddEvent(double start, double length, Shape shape) {
    const auto first = static_cast<std::int64_t>(std::ceil(start * rate_));
    const double step = 1.0 / rate_;
    const auto end = std::min(static_cast<std::int64_t>(size()),
                              first + static_cast<std::int64_t>(length * rate_));
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i < end; ++i)
        samples_[static_cast<std::size_t>(i)] +=
            static_cast<float>(shape(static_cast<double>(i) * step - start));
}

}  // namespace lh::synth
