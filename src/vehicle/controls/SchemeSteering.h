#pragma once

namespace lh {

// The steering of the touch schemes, one frame at a time.

// How fast a held steering button turns the wheel, per second of fixed step, at a
// sensitivity (-0.5..0.5 in the settings).
float ButtonSteerRate(float sensitivity);

// One steering button's value 0..1: up by rate while held, down a little faster when let go.
float StepSteerButton(float value, bool held, float rate, float fixedStep);

// The tilt steering value -1..1 eased towards the device's sideways tilt (in g), amplified
// more the further the device leans; a tilt under 0.02 g steers nothing.
float StepTilt(float value, float tiltX, float sensitivity, float frameSeconds);

}  // namespace lh
