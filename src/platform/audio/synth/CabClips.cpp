#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/ClipRecipes.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Level.h"
#include "platform/audio/synth/Loop.h"
#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/OneShot.h"
#include "platform/audio/synth/Wavetable.h"

namespace lh::synth {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// A small mechanical impact: a burst of noise for the hit, a bright ring for the part that
// was struck and a duller ring for the housing around it.
struct Click {
    double ring;
    double ringDecay;
    double body;
    double bodyDecay;
    double level;
};

// Noise for the impact bursts, band-passed around where plastic and metal parts are loudest.
std::vector<float> ImpactNoise(std::size_t count, std::uint64_t seed, double centre) {
    Noise random(seed);
    auto band = Biquad::BandPass(kSampleRate, centre, 1.5);
    std::vector<float> noise(count);
    for (float& sample : noise)
        sample = band.Process(random.White());
    return noise;
}

template <class Clip>
void AddClick(Clip& clip, const std::vector<float>& noise, double at, const Click& c) {
    const auto offset = static_cast<std::size_t>(at * kSampleRate);
    clip.AddEvent(at, 0.06, [&](double t) {
        const auto index = (offset + static_cast<std::size_t>(t * kSampleRate)) % noise.size();
        const double hit = 1.5 * noise[index] * AttackDecay(t, 0.0001, 0.0006);
        const double ring = 0.5 * std::sin(kTau * c.ring * t) * AttackDecay(t, 0.0002, c.ringDecay);
        const double body = 0.4 * std::sin(kTau * c.body * t) * AttackDecay(t, 0.0005, c.bodyDecay);
        return c.level * (hit + ring + body);
    });
}

}  // namespace

std::vector<float> Switch() {
    OneShot sound(kSampleRate, 0.08);
    const auto noise = ImpactNoise(sound.size(), 41, 3500);
    // The rocker leaves its detent, then the contact snaps home.
    AddClick(sound, noise, 0.001, {1900, 0.005, 430, 0.010, 0.7});
    AddClick(sound, noise, 0.019, {2350, 0.004, 520, 0.008, 1.0});
    sound.FadeOut(0.015);
    NormalizePeak(sound.samples(), 0.6f);
    return std::move(sound.samples());
}

std::vector<float> IndicatorTick() {
    // About 85 blinks a minute; the relay closes as the lamps light and opens halfway.
    Loop sound(kSampleRate, 0.7);
    const auto noise = ImpactNoise(sound.size(), 42, 3000);
    AddClick(sound, noise, 0.001, {2600, 0.004, 760, 0.010, 1.0});
    AddClick(sound, noise, 0.351, {1750, 0.005, 540, 0.012, 0.65});
    NormalizePeak(sound.samples(), 0.5f);
    return std::move(sound.samples());
}

std::vector<float> Wipers() {
    Loop sound(kSampleRate, 1.2);
    Noise random(43);
    Loop rubber(kSampleRate, sound.seconds());
    for (std::size_t i = 0; i < rubber.size(); ++i)
        rubber[i] = random.White();
    auto swishBand = Biquad::BandPass(kSampleRate, 1500, 0.7);
    auto swishTop = Biquad::LowPass(kSampleRate, 4000, 0.7);
    rubber.FilterRound([&](float x) { return swishTop.Process(swishBand.Process(x)); });

    // The blades sweep out and back; the swish swells mid-stroke where they move fastest.
    const double strokes[][2] = {{0.03, 0.55}, {0.63, 0.55}};
    for (const auto& stroke : strokes) {
        const auto start = static_cast<std::size_t>(stroke[0] * kSampleRate);
        sound.AddEvent(stroke[0], stroke[1], [&](double t) {
            const auto index = (start + static_cast<std::size_t>(t * kSampleRate)) % rubber.size();
            return 0.45 * Bump(t, stroke[1]) * rubber[index];
        });
    }
    // The linkage knocks as it turns at each end of the sweep.
    for (double at : {0.002, 0.602}) {
        sound.AddEvent(at, 0.2, [](double t) {
            return 0.9 * std::sin(kTau * 72 * t) * AttackDecay(t, 0.002, 0.03) +
                   0.25 * std::sin(kTau * 190 * t) * AttackDecay(t, 0.001, 0.012);
        });
    }
    // The motor hums under it all.
    const Wavetable motor{1.0, 0.5, 0.25, 0.1};
    const double hum = sound.Fit(100);
    for (std::size_t i = 0; i < sound.size(); ++i)
        sound[i] += static_cast<float>(0.04 * motor.At(hum * sound.TimeOf(i)));
    NormalizePeak(sound.samples(), 0.5f);
    return std::move(sound.samples());
}

}  // namespace lh::synth
