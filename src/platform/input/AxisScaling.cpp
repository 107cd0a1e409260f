/*
 * Turns raw device readings into game ranges by normalizing, cutting a dead zone and stretching
 * what remains.
 */
#include "platform/input/AxisScaling.h"

#include <algorithm>
#include <cmath>

namespace lh {

namespace {

constexpr float kAxisMax = 32767.0f;

// value 0..1 with the first deadZone of it cut and the rest stretched back to 0..1.
float AfterDeadZone(float value, float deadZone) {
    if (value <= deadZone) return 0.0f;
    return std::min((value - deadZone) / (1.0f - deadZone), 1.0f);
}

float Unit(int raw) {
    // The negative side has one step more, so -32768 gives slightly below -1 and is clamped.
    return std::clamp(static_cast<float>(raw) / kAxisMax, -1.0f, 1.0f);
}

}  // namespace

float StickValue(int raw) {
    const float value = Unit(raw);
    return std::copysign(AfterDeadZone(std::abs(value), kStickDeadZone), value);
}

float TriggerValue(int raw) {
    return AfterDeadZone(std::max(Unit(raw), 0.0f), kPedalDeadZone);
}

float WheelValue(int raw) {
    return Unit(raw);
}

float PedalValue(int raw, int rest) {
    // The longer way from rest is full travel: resting at -32768 gives 65535, so a raw 0 is about
    // 0.5 pressed, or 0.485 after the dead zone.
    const int travel = std::max(32767 - rest, rest + 32768);
    const float pressed = static_cast<float>(std::abs(raw - rest)) / static_cast<float>(travel);
    return AfterDeadZone(pressed, kPedalDeadZone);
}

}  // namespace lh
