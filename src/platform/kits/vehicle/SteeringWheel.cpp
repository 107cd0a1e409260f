/*
 * Follows one finger around the centre of the object's screen rectangle and turns its movement
 * into a wheel angle. Update tracks the holding finger or looks for a new one, springs the angle
 * back if none holds, and lets Show write the result to the transform. finger_ says which touch
 * holds the wheel, while fingerAngle_ is the reference for the next frame's difference.
 */
#include "platform/kits/vehicle/SteeringWheel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace lh {

namespace {

// The turn from one angle to another the short way round, degrees.
float Turn(float from, float to) {
    // fmod keeps the sign of its first argument, hence the lift by 360 below. From 170 to -170:
    // -340 + 180 = -160, lifted to 200, gives a turn of 20.
    float turn = std::fmod(to - from + 180.0f, 360.0f);
    if (turn < 0) turn += 360.0f;
    return turn - 180.0f;
}

}  // namespace

float SteeringWheel::value() const {
    return maximumAngle_ > 0 ? std::clamp(angle_ / maximumAngle_, -1.0f, 1.0f) : 0.0f;
}

// The floor of one degree keeps the division in value() valid, and an angle beyond a new, smaller
// limit is pulled in at once.
void SteeringWheel::SetMaximumAngle(float degrees) {
    maximumAngle_ = std::max(degrees, 1.0f);
    angle_ = std::clamp(angle_, -maximumAngle_, maximumAngle_);
}

void SteeringWheel::SetScreenSizeFactor(float factor) {
    screenSizeFactor_ = factor > 0 ? factor : 1.0f;
}

void SteeringWheel::ApplySettings(float sensitivity, float screenSizeFactor) {
    // A negative sensitivity widens the turn: with 200 authored, 0.5 leaves 100 degrees and -0.5
    // gives 350.
    const float narrowing = sensitivity > 0 ? sensitivity * 200.0f : sensitivity * 300.0f;
    SetMaximumAngle(authoredMaximumAngle - narrowing);
    SetScreenSizeFactor(screenSizeFactor);
}

void SteeringWheel::Awake() {
    SetMaximumAngle(authoredMaximumAngle);
}

void SteeringWheel::Update() {
    const Input* input = engine().Get<Input>();
    if (!input) return;
    const glm::vec2 center = ScreenRect(gameObject(), engine().screen()).center();
    // Touches are in rendered pixels, so the zone shrinks with the screen: 15 at factor 1.5
    // becomes 10.
    const float dead = deadZone / screenSizeFactor_;
    const auto around = [center](glm::vec2 position) {
        const glm::vec2 offset = position - center;
        return glm::degrees(std::atan2(offset.y, offset.x));
    };

    if (finger_) {
        const Touch* held = nullptr;
        for (const Touch& touch : input->touches()) {
            if (touch.fingerId == *finger_) held = &touch;
        }
        // A touch missing from the list counts as lifted too. The spring-back below then starts in
        // this same frame.
        if (!held || held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled) {
            finger_.reset();
        } else if (glm::length(held->position - center) > dead) {
            const float now = around(held->position);
            // Screen angles run anticlockwise; the wheel turns right clockwise.
            if (fingerAngle_) {
                // Adding up small differences lets the wheel pass 180 degrees without a jump where
                // atan2 wraps round.
                angle_ =
                    std::clamp(angle_ - Turn(*fingerAngle_, now), -maximumAngle_, maximumAngle_);
            }
            fingerAngle_ = now;
        } else {
            // Back out of the dead zone the finger takes hold afresh, without a jump.
            fingerAngle_.reset();
        }
    } else {
        const Rect area = ScreenRect(gameObject(), engine().screen());
        for (const Touch& touch : input->touches()) {
            // Only a touch that begins on the wheel takes it; a finger sliding in from elsewhere
            // is ignored.
            if (touch.phase != TouchPhase::Began || !area.Contains(touch.position)) continue;
            finger_ = touch.fingerId;
            fingerAngle_.reset();
            if (glm::length(touch.position - center) > dead) fingerAngle_ = around(touch.position);
            break;
        }
    }
    if (!finger_) {
        const float back = releaseSpeed * static_cast<float>(engine().clock().UnscaledDeltaTime());
        // The step is limited by the angle itself, so the wheel stops at 0: at 3 degrees with a
        // step of 6, it turns back 3.
        angle_ -= std::clamp(angle_, -back, back);
    }
    Show();
}

void SteeringWheel::OnDisable() {
    finger_.reset();
    fingerAngle_.reset();
    angle_ = 0.0f;
    Show();
}

void SteeringWheel::Show() {
    transform().SetLocalRotation(glm::angleAxis(glm::radians(-angle_), glm::vec3(0, 0, 1)));
}

void SteeringWheel::Fields(FieldReader& fields) {
    fields("maximumAngle", authoredMaximumAngle)("releaseSpeed", releaseSpeed)("deadZone",
                                                                               deadZone);
}

}  // namespace lh
