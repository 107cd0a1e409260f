#pragma once

namespace lh {

// Raw SDL axis readings (-32768..32767) to the ranges the game reads.

// Around its centre a worn stick never quite reads zero; inside this fraction of its travel it
// does, and outside the travel is stretched so the stick still reaches 1 without a jump.
inline constexpr float kStickDeadZone = 0.1f;
// Triggers and pedals rest against a stop, so they need only a little slack.
inline constexpr float kPedalDeadZone = 0.03f;

// A gamepad stick axis: -1..1.
float StickValue(int raw);
// A gamepad trigger, which SDL reports as 0..32767: 0..1.
float TriggerValue(int raw);
// A steering wheel's rotation: -1..1 with no dead zone, since a wheel's centre is exact and
// small corrections matter.
float WheelValue(int raw);
// A pedal: 0 at rest, 1 pressed all the way. Pedals differ in which end of the axis they rest
// at (or the middle, for those on half an axis), so rest is the reading the device reported
// before the player touched it, and pressing moves the reading away from it.
float PedalValue(int raw, int rest);

}  // namespace lh
