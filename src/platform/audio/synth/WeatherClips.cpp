/*
 * Synthesises looping rain and two one-shot thunderclaps from seeded noise. Rain lays filtered
 * noise into a ring and scatters short decaying tones over it, while both thunders hand a Storm of
 * settings to one routine that shapes noise with envelopes. Each clip draws from a single
 * generator, so the order of the draws is part of the sound: adding, removing or moving one
 * changes everything drawn after it.
 */
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/ClipRecipes.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Level.h"
#include "platform/audio/synth/Loop.h"
#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/OneShot.h"

namespace lh::synth {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Cut-offs are in Hz and times in seconds. The crack's level is relative to a rumble whose peak is
// 1.
struct Storm {
    double seconds;
    std::uint64_t seed;
    // The strike: how sharp (the band of its noise) and how long its burst lasts.
    double crackLowCut;
    double crackHighCut;
    double crackAttack;
    double crackDecay;
    int crackles;  // branch discharges in the first half second
    // The roll: its low band, the number of swells and the span they spread over.
    double rumbleCut;
    int swells;
    double swellSpan;
    double rise;   // seconds for the roll to build
    double decay;  // time constant of its fading
    double crackLevel;
};

// Noise through a chain of filters, peak-normalised to 1.
template <class... Filters>
std::vector<float> FilteredNoise(std::size_t count, Noise& random, Filters... filters) {
    // The filters come by value, so their state belongs to this one buffer. Exactly count numbers
    // are drawn from the shared generator.
    std::vector<float> noise(count);
    for (float& sample : noise) {
        float value = random.White();
        ((value = filters.Process(value)), ...);
        sample = value;
    }
    // A narrow band keeps little of the noise's level. Bringing each result to the same peak lets
    // the mixing levels mean the same whatever the cut-offs are.
    NormalizePeak(noise, 1.0f);
    return noise;
}

// Here crack and roll hold envelopes, not sound: events add up in them, and they are multiplied by
// the noise buffers at the end.
std::vector<float> Synthesise(const Storm& s) {
    OneShot strike(kSampleRate, s.seconds);
    Noise random(s.seed);
    const auto crackNoise =
        FilteredNoise(strike.size(), random, Biquad::HighPass(kSampleRate, s.crackLowCut),
                      Biquad::LowPass(kSampleRate, s.crackHighCut));
    OneShot crack(kSampleRate, s.seconds);
    crack.AddEvent(0.02, 1.5,
                   [&](double t) { return AttackDecay(t, s.crackAttack, s.crackDecay); });
    for (int k = 0; k < s.crackles; ++k) {
        // The product of two uniform draws crowds the crackles towards the strike: they fall
        // between 0.02 and 0.52 s, but at 0.145 s on average.
        const double at = 0.02 + 0.5 * random.Unit() * random.Unit();
        const double level = 0.8 * random.Unit() * std::exp(-at / 0.25);
        const double length = random.Between(0.003, 0.02);
        // The event runs six times the decay it is given, so the tail has time to die away before
        // it is cut.
        crack.AddEvent(at, length * 6,
                       [&](double t) { return level * AttackDecay(t, 0.0005, length); });
    }

    // The roll is echoes off the ground and clouds: low noise in swells that overlap and fade.
    const auto low = FilteredNoise(strike.size(), random, Biquad::LowPass(kSampleRate, s.rumbleCut),
                                   Biquad::LowPass(kSampleRate, s.rumbleCut));
    // A single filter at a higher cut-off leaves more upper content than the doubled one above,
    // and gives the rumble some grain.
    const auto mid = FilteredNoise(strike.size(), random, Biquad::LowPass(kSampleRate, 320));
    OneShot roll(kSampleRate, s.seconds);
    roll.AddEvent(0.02, s.seconds,
                  [&](double t) { return SmoothStep(t / s.rise) * std::exp(-t / s.decay); });
    // Swells add to the steady roll, so the envelope can pass 1; the rumble is normalised after
    // the multiplication.
    for (int k = 0; k < s.swells; ++k) {
        const double at = 0.1 + s.swellSpan * random.Unit();
        const double width = random.Between(0.5, 1.5);
        const double level = random.Between(0.4, 1.0) * std::exp(-at / s.decay);
        roll.AddEvent(at, width, [&](double t) { return level * Bump(t, width); });
    }

    std::vector<float> rumble(strike.size());
    for (std::size_t i = 0; i < strike.size(); ++i)
        rumble[i] = roll[i] * (low[i] + 0.3f * mid[i]);
    // This has to come before the mix, because crackLevel is measured against a rumble peaking at
    // 1.
    NormalizePeak(rumble, 1.0f);
    for (std::size_t i = 0; i < strike.size(); ++i)
        strike[i] = static_cast<float>(s.crackLevel * crack[i] * crackNoise[i] + rumble[i]);
    // The roll has not died out by the end: with 6.5 s and a decay of 2.2 its exponential is still
    // at about 0.05, which would click if cut.
    strike.FadeOut(0.8);
    return std::move(strike.samples());
}

}  // namespace

std::vector<float> Rain() {
    Loop sound(kSampleRate, 4.0);
    Noise random(61);
    // Bed and body are separate rings so that each can be filtered on its own. The drops are added
    // to the mix later and stay unfiltered.
    Loop bed(kSampleRate, sound.seconds());
    Loop body(kSampleRate, sound.seconds());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        bed[i] = random.White();
        body[i] = random.White();
    }
    auto bedLow = Biquad::HighPass(kSampleRate, 500);
    auto bedHigh = Biquad::LowPass(kSampleRate, 6500);
    bed.FilterRound([&](float x) { return bedHigh.Process(bedLow.Process(x)); });
    auto bodyBand = Biquad::LowPass(kSampleRate, 900);
    body.FilterRound([&](float x) { return bodyBand.Process(x); });
    // At 0.5 Hz the four seconds hold two whole cycles, so the gusts, which move the gain between
    // 0.88 and 1.12, join up at the seam.
    const double swell = sound.Fit(0.5);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double gust = 1.0 + 0.12 * std::sin(kTau * swell * sound.TimeOf(i));
        sound[i] = static_cast<float>(gust * (0.22 * bed[i] + 0.18 * body[i]));
    }

    // Drops on the glass: many small bright ticks, a few loud ones.
    for (int k = 0; k < 880; ++k) {
        // A drop may start right at the end, as its remainder wraps to the start.
        const double at = sound.seconds() * random.Unit();
        const double u = random.Unit();
        // Cubing keeps most drops quiet: u = 0.5 gives about 0.10 and u = 0.9 about 0.37, with a
        // ceiling of 0.49.
        const double level = 0.04 + 0.45 * u * u * u;
        const double pitch = random.Between(2500, 7500);
        const double decay = random.Between(0.0008, 0.003);
        sound.AddEvent(at, decay * 6, [&](double t) {
            return level * std::sin(kTau * pitch * t) * AttackDecay(t, 0.0002, decay);
        });
    }
    // Heavier drops falling from the trees onto the cab roof.
    for (int k = 0; k < 48; ++k) {
        const double at = sound.seconds() * random.Unit();
        const double level = random.Between(0.25, 0.55);
        const double pitch = random.Between(700, 1400);
        // A fixed 240 Hz tone with a slower decay sits under the random pitch and gives the knock
        // its weight.
        sound.AddEvent(at, 0.06, [&](double t) {
            return level * (std::sin(kTau * pitch * t) * AttackDecay(t, 0.0003, 0.006) +
                            0.6 * std::sin(kTau * 240 * t) * AttackDecay(t, 0.001, 0.01));
        });
    }
    // The crossing depends on the finished waveform, so this waits until every drop is in.
    sound.StartAtZeroCrossing();
    NormalizePeak(sound.samples(), 0.5f);
    return std::move(sound.samples());
}

// A sharp strike: a 2 ms attack, a wide noise band, crackles, and a crack set above the rumble.
std::vector<float> Thunder1() {
    auto samples = Synthesise({.seconds = 6.5,
                               .seed = 62,
                               .crackLowCut = 150,
                               .crackHighCut = 12000,
                               .crackAttack = 0.002,
                               .crackDecay = 0.07,
                               .crackles = 26,
                               .rumbleCut = 110,
                               .swells = 8,
                               .swellSpan = 3.5,
                               .rise = 0.25,
                               .decay = 2.2,
                               .crackLevel = 1.1});
    // Crack and rumble are summed without a limit and can pass 1 together, so the final peak is
    // set here.
    NormalizePeak(samples, 0.95f);
    return samples;
}

// A dull, slow one: the crack takes 0.12 s to rise, stays below 700 Hz, has no crackles and sits
// under a longer roll.
std::vector<float> Thunder2() {
    auto samples = Synthesise({.seconds = 8.0,
                               .seed = 63,
                               .crackLowCut = 80,
                               .crackHighCut = 700,
                               .crackAttack = 0.12,
                               .crackDecay = 0.35,
                               .crackles = 0,
                               .rumbleCut = 75,
                               .swells = 11,
                               .swellSpan = 5.5,
                               .rise = 0.8,
                               .decay = 3.5,
                               .crackLevel = 0.45});
    NormalizePeak(samples, 0.8f);
    return samples;
}

}  // namespace lh::synth
