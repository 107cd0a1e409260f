/*
 * Builds the air-brake sounds from filtered noise. Each recipe fills in a Hiss, Synthesise renders
 * it sample by sample, and the recipe then scales the result to its own peak. Scaling comes last
 * so that the peak holds for the finished mix, including the thump that one recipe adds.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/ClipRecipes.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Level.h"
#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/OneShot.h"

namespace lh::synth {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Air escaping from a valve: noise whose band slides down as the pressure falls.
struct Hiss {
    // Length of the clip, and also the time the band takes to travel from startCentre to
    // endCentre.
    double seconds;
    std::uint64_t seed;
    double attack;
    double hold;
    // Time constant of the fall, not its length: the level drops to about 37% after each such
    // span.
    double decay;
    double startCentre;  // band centre at the start of the hiss, Hz
    double endCentre;    // and at the end
    double q;
    double flutter;  // depth of the valve's chatter, 0 for a clean hiss
};

// One stream of white noise feeds two filters: a moving band-pass for the body of the hiss and a
// fixed high-pass for the opening rush.
OneShot Synthesise(const Hiss& h) {
    OneShot sound(kSampleRate, h.seconds);
    Noise random(h.seed);
    auto band = Biquad::BandPass(kSampleRate, h.startCentre, h.q);
    auto edge = Biquad::HighPass(kSampleRate, 6500, 0.7);
    // Working out new coefficients takes a pow, a sine and a cosine, so it is done every 64
    // samples, about 1.5 ms, which is fine enough for a smooth slide.
    constexpr std::size_t kRetuneEvery = 64;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = sound.TimeOf(i);
        const double progress = t / h.seconds;
        if (i % kRetuneEvery == 0) {
            // Moves by equal ratios in equal times, as pitch is heard, so both centres must be
            // above 0. Halfway from 5200 to 3200 Hz the centre is about 4079, not 4200.
            const double centre = h.startCentre * std::pow(h.endCentre / h.startCentre, progress);
            band.Retune(Biquad::BandPass(kSampleRate, centre, h.q));
        }
        const double envelope = AttackHoldDecay(t, h.attack, h.hold, h.decay);
        // With flutter 0.3 the factor first swings between 0.7 and 1, 23 times a second, and the
        // swing dies away with a time constant of 0.4 s.
        const double chatter =
            1.0 - h.flutter * (0.5 + 0.5 * std::sin(kTau * 23 * t)) * std::exp(-t / 0.4);
        const float white = random.White();
        // A thin top edge at the very start: the first rush through the open valve.
        const double rush = edge.Process(white) * AttackDecay(t, 0.002, 0.05);
        sound[i] = static_cast<float>(envelope * chatter * band.Process(white) + 0.4 * rush);
    }
    // The exponential tail does not reach 0 by itself: with AirBrake1's numbers it is still near
    // 0.7% at 0.9 s, and a cut there could click.
    sound.FadeOut(0.05);
    return sound;
}

}  // namespace

std::vector<float> AirBrake1() {
    OneShot sound = Synthesise({.seconds = 0.9,
                                .seed = 51,
                                .attack = 0.008,
                                .hold = 0.04,
                                .decay = 0.17,
                                .startCentre = 5200,
                                .endCentre = 3200,
                                .q = 0.8,
                                .flutter = 0.0});
    NormalizePeak(sound.samples(), 0.7f);
    // samples() refers to a member of sound, so without the move the return would copy the whole
    // buffer.
    return std::move(sound.samples());
}

std::vector<float> AirBrake2() {
    OneShot sound = Synthesise({.seconds = 1.6,
                                .seed = 52,
                                .attack = 0.015,
                                .hold = 0.08,
                                .decay = 0.33,
                                .startCentre = 4400,
                                .endCentre = 1900,
                                .q = 0.7,
                                .flutter = 0.3});
    // The relay valve clunks open before the air goes.
    sound.AddEvent(0.0, 0.25, [](double t) {
        // A low thud with a shorter, higher knock on top. The slower decay is 0.025 s, so next to
        // nothing is left when the event ends at 0.25 s.
        return 0.5 * std::sin(kTau * 88 * t) * AttackDecay(t, 0.002, 0.025) +
               0.2 * std::sin(kTau * 420 * t) * AttackDecay(t, 0.0005, 0.006);
    });
    NormalizePeak(sound.samples(), 0.75f);
    return std::move(sound.samples());
}

// Here the band climbs from 4600 to 5600 Hz, and the higher q makes it narrower than in the brake
// hisses.
std::vector<float> BrakeRelease() {
    OneShot sound = Synthesise({.seconds = 0.4,
                                .seed = 53,
                                .attack = 0.004,
                                .hold = 0.03,
                                .decay = 0.07,
                                .startCentre = 4600,
                                .endCentre = 5600,
                                .q = 1.4,
                                .flutter = 0.0});
    NormalizePeak(sound.samples(), 0.6f);
    return std::move(sound.samples());
}

}  // namespace lh::synth
