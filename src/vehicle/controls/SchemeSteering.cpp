/*
 * Pure step functions for button and tilt steering: the caller keeps the value and passes it in
 * again next frame.
 */
#include "vehicle/controls/SchemeSteering.h"

#include <algorithm>
#include <cmath>

namespace lh {

float ButtonSteerRate(float sensitivity) {
    // Sensitivity 0 gives 0.255 + 0.2 = 0.455, so a released button falls back at 0.855.
    return (sensitivity + 0.51f) * 0.5f + 0.2f;
}

float StepSteerButton(float value, bool held, float rate, float fixedStep) {
    const float next = held ? value + rate * fixedStep : value - (rate + 0.4f) * fixedStep;
    return std::clamp(next, 0.0f, 1.0f);
}

float StepTilt(float value, float tiltX, float sensitivity, float frameSeconds) {
    const float tilt = (tiltX > -0.02f && tiltX < 0.02f) ? 0.0f : tiltX;
    const float wanted = tilt * (std::abs(tiltX) * 10.0f + (sensitivity + 0.51f) * 3.0f);
    const float factor = std::clamp(frameSeconds * 6.0f, 0.0f, 1.0f);
    return std::clamp(value + (wanted - value) * factor, -1.0f, 1.0f);
}

}  // namespace lh
