#pragma once

#include <vector>

namespace lh::synth {

// Every built-in clip is synthesised at this rate.
inline constexpr int kSampleRate = 44100;

// The game's sounds, made from oscillators, noise and filters. Clips marked as loops repeat
// without a seam.

// Six-cylinder diesel at idle and pulling hard; loops, pitched with rpm by the game.
std::vector<float> EngineIdle();
std::vector<float> EngineLoad();
// Exhaust brake and retarder whine over a low rumble; loops.
std::vector<float> Retarder();

// Air horn of three trumpets, held as long as the loop plays.
std::vector<float> Horn();
// Reversing beeper, one beep and its pause; loops.
std::vector<float> ReverseBeep();

// A dashboard switch flicked once.
std::vector<float> Switch();
// The flasher relay closing and opening: one blink; loops.
std::vector<float> IndicatorTick();
// One sweep of the wipers there and back, with the thump at each end; loops.
std::vector<float> Wipers();

// Service brake hisses, short and long, and the parking-brake release.
std::vector<float> AirBrake1();
std::vector<float> AirBrake2();
std::vector<float> BrakeRelease();

// Rain on the cab; loops.
std::vector<float> Rain();
// A strike close by and a distant roll.
std::vector<float> Thunder1();
std::vector<float> Thunder2();

// A calm four-bar piece for the pause screen; loops.
std::vector<float> PauseMusic();

}  // namespace lh::synth
