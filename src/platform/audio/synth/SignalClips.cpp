#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/ClipRecipes.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Level.h"
#include "platform/audio/synth/Loop.h"
#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/Wavetable.h"

namespace lh::synth {

namespace {

// A reed driven by air: every harmonic present, falling off slowly, up to where the horn's
// bell stops carrying them.
Wavetable TrumpetWave(double fundamental) {
    std::vector<double> harmonics;
    for (int n = 1; n * fundamental < 7000; ++n)
        harmonics.push_back(1.0 / std::pow(n, 0.9));
    return Wavetable(harmonics);
}

}  // namespace

std::vector<float> Horn() {
    Loop sound(kSampleRate, 1.0);
    // Three trumpets a little off a minor chord: the beating between their harmonics is the
    // horn's blare.
    // They start at odd phases so that their waves never line up into one sharp edge.
    struct Trumpet {
        double frequency;
        double level;
        double phase;
    };
    const std::array<Trumpet, 3> trumpets{
        {{sound.Fit(222), 1.0, 0.0}, {sound.Fit(263), 0.85, 0.37}, {sound.Fit(331), 0.7, 0.71}}};
    for (const auto& [frequency, level, phase] : trumpets) {
        const Wavetable wave = TrumpetWave(frequency);
        for (std::size_t i = 0; i < sound.size(); ++i)
            sound[i] += static_cast<float>(level * wave.At(phase + frequency * sound.TimeOf(i)));
    }
    Noise random(31);
    Loop breath(kSampleRate, sound.seconds());
    for (std::size_t i = 0; i < breath.size(); ++i)
        breath[i] = random.White();
    auto hiss = Biquad::HighPass(kSampleRate, 3000);
    breath.FilterRound([&](float x) { return hiss.Process(x); });
    for (std::size_t i = 0; i < sound.size(); ++i)
        sound[i] += 0.08f * breath[i];

    auto bell = Biquad::Peak(kSampleRate, 1200, 0.9, 6);
    auto top = Biquad::LowPass(kSampleRate, 5200, 0.7);
    sound.FilterRound([&](float x) { return top.Process(bell.Process(x)); });
    sound.StartAtZeroCrossing();
    NormalizePeak(sound.samples(), 0.85f);
    return std::move(sound.samples());
}

std::vector<float> ReverseBeep() {
    Loop sound(kSampleRate, 1.0);
    // A piezo beeper: nearly square, so odd harmonics, and sharp-edged but not clicking.
    const Wavetable piezo{1.0, 0.0, 0.3, 0.0, 0.12, 0.0, 0.05};
    const double pitch = 1100;
    sound.AddEvent(0.0, 0.5, [&](double t) {
        const double gate = SmoothStep(t / 0.004) * SmoothStep((0.5 - t) / 0.006);
        return gate * piezo.At(pitch * t);
    });
    auto ring = Biquad::Peak(kSampleRate, 2200, 2.0, 4);
    sound.FilterRound([&](float x) { return ring.Process(x); });
    NormalizePeak(sound.samples(), 0.6f);
    return std::move(sound.samples());
}

}  // namespace lh::synth
