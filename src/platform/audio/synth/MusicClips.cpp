/*
 * Renders four bars of music at 84 beats a minute into one seamless loop. For each bar an
 * arpeggio, a held pad and a bass are added to the same ring, each note being a wavetable tone
 * shaped by an envelope that its part shares. Notes running past the last bar wrap into the first.
 * The echo goes round the ring once all the notes are in it, and the peak is set last.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/synth/ClipRecipes.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Level.h"
#include "platform/audio/synth/Loop.h"
#include "platform/audio/synth/OnePole.h"
#include "platform/audio/synth/Sampled.h"
#include "platform/audio/synth/Wavetable.h"

namespace lh::synth {

namespace {

// Note 69 is 440 Hz and twelve notes double it, so note 60 gives 440 * 2^(-9/12), about 261.6 Hz.
double NoteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

struct Chord {
    int bass;
    std::array<int, 4> tones;
};

// A soft echo round the loop, so that the last bar's echoes fall into the first.
void EchoRound(Loop& loop, std::size_t delay, float feedback, float mix) {
    const std::vector<float> dry = loop.samples();
    std::vector<float> wet(loop.size());
    OnePole dull(loop.rate(), 2500);
    const std::size_t n = loop.size();
    // The first pass starts with wet empty, so its opening samples lack the echoes of the end. The
    // second finds those echoes, and the filter's state, left by the first.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            // Stepping back past the start lands near the end. The delay must not exceed the
            // loop's length, or this unsigned index would underflow.
            const std::size_t from = i >= delay ? i - delay : i + n - delay;
            wet[i] = dull.LowPass(dry[from] + feedback * wet[from]);
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        loop[i] = dry[i] + mix * wet[i];
}

}  // namespace

std::vector<float> PauseMusic() {
    constexpr double kBeat = 60.0 / 84.0;
    constexpr int kBeatsPerBar = 4;
    // I - vi - IV - V in C: it settles, and the last bar leads back to the first.
    const std::array<Chord, 4> bars{{{48, {60, 64, 67, 71}},
                                     {45, {57, 60, 64, 67}},
                                     {41, {57, 60, 64, 65}},
                                     {43, {55, 59, 62, 64}}}};
    Loop sound(kSampleRate, kBeat * kBeatsPerBar * static_cast<double>(bars.size()));

    const Wavetable pluck{1.0, 0.25, 0.08, 0.05};
    const Wavetable pad{1.0, 0.12, 0.05};
    const Wavetable bass{1.0, 0.22, 0.04};
    // Eighth notes up the chord and back, an octave reached at the top.
    constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 4, 3, 2, 1};
    // Every note of a part shares its envelope, so each is worked out once.
    constexpr double kPluckLength = 1.6;
    const Sampled pluckEnvelope(kPluckLength, [](double t) {
        return AttackDecay(t, 0.006, 0.45) * SmoothStep((kPluckLength - t) / 0.2);
    });
    // A bar lasts about 2.86 s, so each pad's 0.9 s release overlaps the next pad's 0.7 s rise and
    // leaves no gap in the harmony.
    constexpr double kPadLength = kBeat * kBeatsPerBar + 0.9;
    const Sampled padEnvelope(kPadLength, [](double t) {
        return SmoothStep(t / 0.7) * SmoothStep((kPadLength - t) / 0.9);
    });
    constexpr double kBassLength = 2 * kBeat;
    const Sampled bassEnvelope(kBassLength, [](double t) {
        return AttackDecay(t, 0.01, 0.9) * SmoothStep((kBassLength - t) / 0.15);
    });

    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Chord& chord = bars[b];
        const double barStart = static_cast<double>(b) * kBeat * kBeatsPerBar;
        for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
            const int index = kArpeggio[step];
            // Index 4 is the lowest tone an octave up: in the first bar 60 becomes 72, and the
            // next line lifts the whole part by another 12.
            const int note = index < 4 ? chord.tones[index] : chord.tones[0] + 12;
            const double pitch = NoteFrequency(note + 12);
            const double level = step == 0 ? 0.2 : 0.15;
            sound.AddEvent(
                barStart + static_cast<double>(step) * kBeat / 2, kPluckLength,
                [&](double t) { return level * pluckEnvelope.At(t) * pluck.At(pitch * t); });
        }
        std::array<double, 4> padPitches{};
        std::transform(chord.tones.begin(), chord.tones.end(), padPitches.begin(), NoteFrequency);
        sound.AddEvent(barStart, kPadLength, [&](double t) {
            double chordValue = 0;
            for (double pitch : padPitches)
                chordValue += pad.At(pitch * t);
            return 0.05 * padEnvelope.At(t) * chordValue;
        });
        const double bassPitch = NoteFrequency(chord.bass);
        // Notes on beats 0 and 2 last two beats each, which fills the bar.
        for (int beat : {0, 2}) {
            sound.AddEvent(barStart + beat * kBeat, kBassLength, [&](double t) {
                return 0.28 * bassEnvelope.At(t) * bass.At(bassPitch * t);
            });
        }
    }
    // A dotted-eighth echo, as a little room around the piano.
    EchoRound(sound, static_cast<std::size_t>(0.75 * kBeat * kSampleRate), 0.3f, 0.25f);
    NormalizePeak(sound.samples(), 0.6f);
    return std::move(sound.samples());
}

}  // namespace lh::synth
