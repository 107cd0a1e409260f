/*
 * Measures what a filter does to a pure sine and checks the gain against a range. Each table row
 * holds a maker instead of a filter, so each measurement begins with fresh filter state. GainAt
 * then feeds the sine through and compares the power of output and input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/OnePole.h"

namespace lh::synth {
namespace {

constexpr double kRate = 44100;

// The filter's steady gain for a sine of this frequency, after it has settled.
double GainAt(const std::function<float(float)>& filter, double frequency) {
    double in = 0;
    double out = 0;
    for (int i = 0; i < 44100; ++i) {
        const auto x = static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / kRate));
        const float y = filter(x);
        // The first half second is fed to the filter but not counted, so its start-up swing does
        // not distort the result.
        if (i < 22050) continue;
        in += static_cast<double>(x) * x;
        out += static_cast<double>(y) * y;
    }
    // Both sums cover the same samples, so the count cancels and the root of their ratio is the
    // gain in amplitude.
    return std::sqrt(out / in);
}

struct Response {
    std::string name;
    std::function<std::function<float(float)>()> make;
    double frequency;
    double low;
    double high;
};

void PrintTo(const Response& r, std::ostream* out) {
    *out << r.name;
}

template <class Filter>
std::function<std::function<float(float)>()> Make(Filter filter) {
    // The inner lambda owns a copy of the filter and is mutable so that Process may change it; the
    // captured original stays untouched for the next call.
    return [filter] { return [f = filter](float x) mutable { return f.Process(x); }; };
}

std::function<std::function<float(float)>()> OnePoleLow(double cutoff) {
    return
        [cutoff] { return [f = OnePole(kRate, cutoff)](float x) mutable { return f.LowPass(x); }; };
}

class FilterResponseTest : public ::testing::TestWithParam<Response> {};

TEST_P(FilterResponseTest, PassesAndStopsTheRightBands) {
    const Response& r = GetParam();
    const double gain = GainAt(r.make(), r.frequency);
    EXPECT_GE(gain, r.low);
    EXPECT_LE(gain, r.high);
}

// At the cutoff, half power means an amplitude of 1 / sqrt(2), about 0.707, inside 0.68 to 0.73. A
// lift of 6 dB is 10^(6/20), about 1.995, inside 1.95 to 2.05.
INSTANTIATE_TEST_SUITE_P(
    Synth, FilterResponseTest,
    ::testing::Values(
        Response{"LowPassPassesBelow", Make(Biquad::LowPass(kRate, 1000)), 100, 0.97, 1.03},
        Response{"LowPassAtCutoffIsHalfPower", Make(Biquad::LowPass(kRate, 1000)), 1000, 0.68,
                 0.73},
        Response{"LowPassStopsAbove", Make(Biquad::LowPass(kRate, 1000)), 10000, 0.0, 0.02},
        Response{"HighPassStopsBelow", Make(Biquad::HighPass(kRate, 2000)), 100, 0.0, 0.01},
        Response{"HighPassPassesAbove", Make(Biquad::HighPass(kRate, 2000)), 12000, 0.97, 1.03},
        Response{"BandPassPeaksAtCentre", Make(Biquad::BandPass(kRate, 3000, 2)), 3000, 0.97, 1.03},
        Response{"BandPassStopsFarOff", Make(Biquad::BandPass(kRate, 3000, 2)), 200, 0.0, 0.05},
        Response{"PeakLiftsTheCentre", Make(Biquad::Peak(kRate, 1200, 1, 6)), 1200, 1.95, 2.05},
        Response{"PeakLeavesTheRest", Make(Biquad::Peak(kRate, 1200, 1, 6)), 60, 0.97, 1.05},
        Response{"OnePoleAtCutoff", OnePoleLow(500), 500, 0.66, 0.76},
        Response{"OnePoleStopsFarAbove", OnePoleLow(100), 10000, 0.0, 0.03}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace lh::synth
