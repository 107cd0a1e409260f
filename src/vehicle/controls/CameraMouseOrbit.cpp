/*
 * Places the vehicle camera on a sphere behind the truck. Each Step lets Gestures move the wanted
 * angles and distance, clamps them, and then eases the shown values towards them, so input is
 * never applied to the camera directly. The angles are added to a heading that itself trails the
 * target's, which keeps a chosen side view while the truck turns. A coupled trailer adds an extra
 * distance that depends on the viewing angle. Initialize has to run before the first Step, since
 * it sets the starting values and the scaled drag speeds.
 */
#include "vehicle/controls/CameraMouseOrbit.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/Trailer.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/UiRaycast.h"
#include "profile/Prefs.h"
#include "vehicle/controls/PlayerRig.h"

namespace lh {

namespace {

// The clamp makes a long frame land on the target instead of overshooting: a factor of dt * 10
// with dt = 0.2 counts as 1, not 2.
float Lerp(float from, float to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}

// Degrees the short way round, as headings blend.
float LerpAngle(float from, float to, float factor) {
    // From 350 to 10 the raw difference is -340, which becomes a turn of +20. The result may leave
    // 0 to 360 (here up to 370); the next call's fmod copes with that.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return from + turn * std::clamp(factor, 0.0f, 1.0f);
}

float Heading(const Transform& transform) {
    return transform.eulerAngles().y;
}

bool Moved(const Touch& touch) {
    return touch.phase == TouchPhase::Moved;
}

}  // namespace

// The angle is folded to 0 to 180 off the trailer's axis, so 330 and -30 both count as 30. With a
// minimum of 15, 0 degrees gives p = 20 and 12 metres, 30 degrees gives p = 58.3 and 6.25, and
// from about 51.4 degrees p stays at 100 and gives 0.
float CameraMouseOrbit::TrailerDistance(float viewMinusTrailerDegrees, float minimum) {
    float a = viewMinusTrailerDegrees;
    if (a > 360.0f || a < 0.0f) a = std::fmod(std::abs(a), 360.0f);
    const float offAxis = a > 180.0f ? 360.0f - a : a;
    const float p = std::clamp(offAxis / 180.0f * 350.0f, 20.0f, 100.0f);
    return minimum - p * minimum / 100.0f;
}

void CameraMouseOrbit::SetTrailer() {
    GameObject* coupled = FindCoupledTrailer(engine().world());
    if (!coupled) {
        trailer = nullptr;
        isTrailerAttached = false;
        // Step recomputes this only with a trailer attached, so without the reset the camera would
        // stay pulled back after uncoupling.
        _distance = 0.0f;
        return;
    }
    trailer = coupled;
    isTrailerAttached = true;
    if (const Trailer* kit = coupled->GetComponent<Trailer>())
        trailerMinDistance = static_cast<float>(kit->minCameraDistance);
    // The same 0.8 share that TrailerDistance gives for a view along the trailer; a trailer
    // without the Trailer component keeps the previous trailerMinDistance.
    _distance = trailerMinDistance - trailerMinDistance * 20.0f / 100.0f;
}

void CameraMouseOrbit::Initialize(Transform& /*self*/) {
    if (!orbitArea) {
        if (GameObject* area = engine().world().Find("UI/Controls/OrbitArea"))
            orbitArea = area->GetComponent<Pressable>();
    }
    // Step keeps overwriting minVerticalAngle, so the configured limit is saved here as the base
    // it is worked out from.
    orjYlimit = minVerticalAngle;
    // Must come before m_orbitDistance is set, which adds the _distance found here.
    SetTrailer();
    m_orbitDistance = distance + (isTrailerAttached ? _distance : 0.0f);
    m_orbitX = 0.0f;
    m_orbitY = 15.0f;
    x = 0.0f;
    y = 15.0f;
    if (CarController* truck = FindDrivenTruck(engine().world()))
        wantedYawRotationAngle = Heading(truck->transform());
    _horizontalSpeed = horizontalSpeed * Prefs::Resolution();
    _verticalSpeed = verticalSpeed * Prefs::Resolution();
}

void CameraMouseOrbit::Gestures() {
    const Input* input = engine().Get<Input>();
    if (!orbitArea || !input) return;
    // The wheel zooms only where a drag would orbit: over a panel or a button it is theirs.
    if (const float notches = input->mouseScrollDelta(); notches != 0.0f) {
        const GameObject* under =
            RaycastUi(engine().world(), engine().screen(), input->mouseScrollPosition());
        if (under == &orbitArea->gameObject()) distance -= notches * kWheelMetres;
    }
    // The wheel is handled above this test because it needs no press; drags and pinches do.
    if (!orbitArea->isPressed()) return;
    std::vector<Touch> down;
    for (const Touch& touch : input->touches()) {
        // Fingers just lifted can still be in the list and would turn a drag into a pinch.
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            down.push_back(touch);
    }
    const auto drag = [this](const Touch& touch) {
        // With a scaled speed of 5, a drag of 10 units turns the view by 10 * 5 * 0.065 = 3.25
        // degrees.
        m_orbitX += touch.deltaPosition.x * _horizontalSpeed * 0.065f;
        m_orbitY -= touch.deltaPosition.y * _verticalSpeed * 0.065f;
    };
    if (down.size() == 1) {
        if (Moved(down[0])) drag(down[0]);
    } else if (down.size() >= 2) {
        const Touch& first = down[0];
        const Touch& second = down[1];
        if (Moved(first) && Moved(second)) {
            // Subtracting the deltas gives where the fingers were before this move. Spreading them
            // from 100 to 140 apart changes distance by (100 - 140) * 0.1 = -4, which brings the
            // camera closer.
            const float before = glm::length((first.position - first.deltaPosition) -
                                             (second.position - second.deltaPosition));
            const float now = glm::length(first.position - second.position);
            distance += (before - now) * 0.1f;
        } else if (Moved(first)) {
            drag(first);
        } else if (Moved(second)) {
            drag(second);
        }
    }
}

void CameraMouseOrbit::Step(Transform& self, Transform& target, glm::vec3 /*targetOffset*/,
                            float /*tilt*/, float dt) {
    if (!orbit) return;
    Gestures();
    // Gestures adds without limits, so the clamps must follow it; otherwise a drag past the end
    // would pile up and have to be undone before the view moved back.
    m_orbitY = std::clamp(m_orbitY, minVerticalAngle, maxVerticalAngle);
    distance = std::clamp(distance, minDistance, maxDistance);
    x = Lerp(x, m_orbitX, dt * 10.0f);
    y = Lerp(y, m_orbitY, dt * 10.0f);

    if (isTrailerAttached && trailer) {
        // Uses the camera's rotation from the previous frame, as the new one is set further down.
        _distance =
            TrailerDistance(self.localEulerAngles().y - trailer->transform().localEulerAngles().y,
                            trailerMinDistance);
    }
    m_orbitDistance = Lerp(m_orbitDistance, distance + _distance, distanceDamping * 3.0f * dt);
    // The farther the camera, the higher its lowest pitch: a base of -20 with distance 10 and 12
    // extra for the trailer heads for -20 + 22 * 0.45 = -10.1.
    minVerticalAngle = Lerp(minVerticalAngle, orjYlimit + (distance + _distance) * 0.45f,
                            dt * distanceSpeed * 10.0f);
    wantedYawRotationAngle = LerpAngle(wantedYawRotationAngle, Heading(target), orbitDamping * dt);
    CurrentRotation = Transform::FromEuler(glm::vec3(y, wantedYawRotationAngle + x, 0.0f));
    // The shown rotation eases towards CurrentRotation while the position below uses
    // CurrentRotation itself, so the view direction trails the camera's movement a little.
    self.SetRotation(
        glm::slerp(self.rotation(), CurrentRotation, std::clamp(dt * 7.0f, 0.0f, 1.0f)));
    self.SetPosition(target.position() + CurrentRotation * glm::vec3(0.0f, 1.2f, -m_orbitDistance));
}

// Only the settings are listed; the running angles and distances are set by Initialize.
void CameraMouseOrbit::Fields(FieldReader& fields) {
    fields("distance", distance)("minVerticalAngle", minVerticalAngle)(
        "maxVerticalAngle", maxVerticalAngle)("horizontalSpeed", horizontalSpeed)(
        "verticalSpeed", verticalSpeed)("orbitDamping", orbitDamping)("minDistance", minDistance)(
        "maxDistance", maxDistance)("distanceSpeed", distanceSpeed)(
        "distanceDamping", distanceDamping)("trailerMinDistance", trailerMinDistance)("orbitArea",
                                                                                      orbitArea);
}

}  // namespace lh
