/*
 * Renders the looping engine and retarder sounds by adding oscillators and shaped noise. For the
 * engine, a Diesel describes one running state, and Synthesise lays out its firings, adds noise
 * that follows them, filters the mix and sets its level. The retarder has no firings and mixes
 * steady noise with tones. Periodic parts are fitted to whole cycles of the loop, since a part
 * cycle would leave a jump where it repeats.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/ClipRecipes.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Level.h"
#include "platform/audio/synth/Loop.h"
#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/OnePole.h"
#include "platform/audio/synth/Sampled.h"
#include "platform/audio/synth/Wavetable.h"

namespace lh::synth {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr int kCylinders = 6;

// One ringing mode of the exhaust and block, excited by each firing.
struct Mode {
    // In Hz.
    double frequency;
    // Time constant in seconds.
    double decay;
    double amplitude;
};

struct Diesel {
    // Sets the loop length together with cycles, and so the firing rate.
    double rpm;
    int cycles;  // engine cycles in the loop
    std::uint64_t seed;
    std::array<Mode, 3> modes;
    double clatter;    // injector knock
    double roughness;  // combustion noise riding on the firings
    double hiss;       // intake air
    double whine;      // turbocharger
    double whineFrequency;
    double lowPass;
    // Loudest sample of the finished loop; the levels above only set the balance between the
    // parts.
    float peak;
};

// Three loops share one timeline: sound takes the ringing pulses, while knocks and firings hold
// envelopes that later shape the noise. All random values come from one generator in sequence, so
// adding or reordering a draw changes everything drawn after it.
std::vector<float> Synthesise(const Diesel& d) {
    // A four-stroke fires each cylinder once every two revolutions.
    Loop sound(kSampleRate, d.cycles * 120.0 / d.rpm);
    Loop knocks(kSampleRate, sound.seconds());
    Loop firings(kSampleRate, sound.seconds());
    // Taken from the loop's own length rather than from rpm, so that exactly d.cycles cycles fill
    // it.
    const double cycle = sound.seconds() / d.cycles;
    const double gap = cycle / kCylinders;
    Noise random(d.seed);

    // Cylinders differ a little in strength and timing; that unevenness is what makes a
    // diesel sound lumpy rather than like a buzzer.
    std::array<double, kCylinders> strength{};
    std::array<double, kCylinders> lag{};
    for (int c = 0; c < kCylinders; ++c) {
        strength[c] = random.Between(0.8, 1.2);
        // At most 4% of the gap either way, about 1.2 ms at idle, so firings keep their order.
        lag[c] = random.Between(-0.04, 0.04) * gap;
    }
    // Every firing rings the same way, only louder or softer.
    const Sampled pulse(0.09, [&](double t) {
        double value = 0;
        for (const Mode& mode : d.modes)
            value +=
                mode.amplitude * std::exp(-t / mode.decay) * std::sin(kTau * mode.frequency * t);
        return value * (1.0 - std::exp(-t / 0.0006));
    });
    const Sampled knock(0.03, [](double t) { return AttackDecay(t, 0.0004, 0.003); });
    const Sampled firing(0.08, [](double t) { return AttackDecay(t, 0.001, 0.012); });
    for (int n = 0; n < d.cycles * kCylinders; ++n) {
        const int c = n % kCylinders;
        const double at = n * gap + lag[c];
        // The cylinder's fixed strength varies by up to 10% from firing to firing, giving 0.72 to
        // 1.32 overall. One level drives all three events, so a strong firing also knocks and
        // roars louder.
        const double level = strength[c] * random.Between(0.9, 1.1);
        sound.AddEvent(at, pulse.seconds(), [&](double t) { return level * pulse.At(t); });
        knocks.AddEvent(at, knock.seconds(), [&](double t) { return level * knock.At(t); });
        firings.AddEvent(at, firing.seconds(), [&](double t) { return level * firing.At(t); });
    }

    Loop clatter(kSampleRate, sound.seconds());
    Loop rough(kSampleRate, sound.seconds());
    Loop air(kSampleRate, sound.seconds());
    // Each noise loop gets its own draws, so the three layers do not move together.
    for (std::size_t i = 0; i < sound.size(); ++i) {
        clatter[i] = random.White();
        rough[i] = random.White();
        air[i] = random.White();
    }
    auto clatterBand = Biquad::BandPass(kSampleRate, 2600, 1.2);
    clatter.FilterRound([&](float x) { return clatterBand.Process(x); });
    auto roughBand = Biquad::LowPass(kSampleRate, 420, 0.8);
    rough.FilterRound([&](float x) { return roughBand.Process(x); });
    auto airBand = Biquad::HighPass(kSampleRate, 2800, 0.7);
    air.FilterRound([&](float x) { return airBand.Process(x); });

    // Nudged to a whole number of cycles: 3100 Hz in the load loop becomes about 3100.2, which is
    // 3235 cycles.
    const double whine = sound.Fit(d.whineFrequency);
    const Wavetable turbo{1.0, 0.2};
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = sound.TimeOf(i);
        // Clatter is heard only during knocks, whereas the 0.35 keeps some roughness between
        // firings. Intake air and whine run on steadily.
        sound[i] += static_cast<float>(d.clatter * clatter[i] * knocks[i] +
                                       d.roughness * rough[i] * (0.35 + firings[i]) +
                                       d.hiss * air[i] + d.whine * turbo.At(whine * t));
    }
    auto body = Biquad::LowPass(kSampleRate, d.lowPass, 0.6);
    OnePole rumble(kSampleRate, 25);
    // The high-pass at 25 Hz takes out offset and slow drift before the low-pass dulls the whole
    // mix.
    sound.FilterRound([&](float x) { return body.Process(rumble.HighPass(x)); });
    sound.StartAtZeroCrossing();
    NormalizePeak(sound.samples(), d.peak);
    return std::move(sound.samples());
}

}  // namespace

// Five cycles last 5 * 120 / 650 = 0.923 s and hold 30 firings, 32.5 a second. With whine at 0 the
// whine frequency has no effect.
std::vector<float> EngineIdle() {
    return Synthesise({.rpm = 650,
                       .cycles = 5,
                       .seed = 11,
                       .modes = {{{95, 0.011, 1.0}, {240, 0.006, 0.45}, {610, 0.0025, 0.2}}},
                       .clatter = 0.35,
                       .roughness = 0.12,
                       .hiss = 0.004,
                       .whine = 0.0,
                       .whineFrequency = 1800,
                       .lowPass = 2200,
                       .peak = 0.7f});
}

// Ten cycles last 1.043 s and hold 60 firings, 57.5 a second. Twice the cycles keep the loop about
// as long as the idle one despite the higher speed.
std::vector<float> EngineLoad() {
    return Synthesise({.rpm = 1150,
                       .cycles = 10,
                       .seed = 12,
                       .modes = {{{110, 0.008, 1.0}, {310, 0.005, 0.7}, {880, 0.0022, 0.3}}},
                       .clatter = 0.3,
                       .roughness = 0.3,
                       .hiss = 0.025,
                       .whine = 0.012,
                       .whineFrequency = 3100,
                       .lowPass = 3800,
                       .peak = 0.8f});
}

std::vector<float> Retarder() {
    Loop sound(kSampleRate, 2.0);
    Noise random(21);
    Loop rumble(kSampleRate, sound.seconds());
    Loop air(kSampleRate, sound.seconds());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        rumble[i] = random.White();
        air[i] = random.White();
    }
    auto low = Biquad::LowPass(kSampleRate, 150, 0.9);
    rumble.FilterRound([&](float x) { return low.Process(x); });
    auto band = Biquad::BandPass(kSampleRate, 650, 1.5);
    air.FilterRound([&](float x) { return band.Process(x); });

    const Wavetable rotor{1.0, 0.35, 0.12, 0.05};
    // In 2 s these three make 830, 208 and 3 whole cycles, so Fit leaves them as they are; another
    // loop length could shift them.
    const double whine = sound.Fit(415);
    const double drone = sound.Fit(104);
    const double wobble = sound.Fit(1.5);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = sound.TimeOf(i);
        // Swings the whine's level between 0.85 and 1.15; the drone stays steady.
        const double sway = 1.0 + 0.15 * std::sin(kTau * wobble * t);
        sound[i] =
            static_cast<float>(1.6 * rumble[i] + 0.25 * air[i] + 0.22 * sway * rotor.At(whine * t) +
                               0.3 * rotor.At(drone * t));
    }
    sound.StartAtZeroCrossing();
    NormalizePeak(sound.samples(), 0.6f);
    return std::move(sound.samples());
}

}  // namespace lh::synth
