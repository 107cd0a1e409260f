/*
 * Turns touches and the mouse wheel into a position and field of view for the map camera rig.
 * Press and Release, bound in Awake to the Pressable on this object, gate the finger gestures,
 * while the wheel needs no press. Pan, Wheel and the pinch change m_orbitX, m_orbitY and distance
 * without limits. SetOrbit then clamps the three and writes them to the rig and its camera, so it
 * has to run after them.
 */
#include "jobs/OrbitMap.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Pressable.h"

namespace lh {
namespace {

// A touch that ended or was cancelled can still be in the frame's list; leaving it out lets the
// finger that stays down pan alone.
bool IsDown(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

bool IsMoving(const Touch& touch) {
    return touch.phase == TouchPhase::Moved;
}

// The wheel as an axis that reads a tenth per notch, the scale the zoom factor is made for.
constexpr float kWheelAxisPerNotch = 0.1f;

}  // namespace

void OrbitMap::Fields(FieldReader& fields) {
    fields("MinD", MinD)("MaxD", MaxD)("MinX", MinX)("MaxX", MaxX)("MinY", MinY)("MaxY", MaxY);
    fields("horizontalSpeed", horizontalSpeed)("verticalSpeed", verticalSpeed);
    fields("distanceSpeed", distanceSpeed)("NavCam", NavCam)("home", home);
}

void OrbitMap::Awake() {
    if (auto* area = GetComponent<Pressable>()) {
        // The listener holds a Ref and looks the map up on each press, so it does nothing once the
        // Ref is null.
        area->onPressed.AddListener([self = Ref<OrbitMap>(this)] {
            if (OrbitMap* map = self.get()) map->Press();
        });
        area->onReleased.AddListener([self = Ref<OrbitMap>(this)] {
            if (OrbitMap* map = self.get()) map->Release();
        });
    }
    ShowWholeMap();
}

void OrbitMap::ShowWholeMap() {
    CentreOn({home.x, home.y}, home.z);
}

void OrbitMap::CentreOn(glm::vec2 orbit, float fieldOfView) {
    m_orbitX = orbit.x;
    m_orbitY = orbit.y;
    distance = fieldOfView;
    SetOrbit();
}

// Distance is clamped first because the position limits depend on it: z runs from 0 at MaxD to 100
// at MinD. With the default fields, home's 70 degrees gives z = 40, so x may range over 510 to
// 1200 and y over -1580 to -925. Home's y of -1065 fits only through that widening, as at z = 0
// the upper limit is -1245.
void OrbitMap::SetOrbit() {
    distance = std::clamp(distance, MinD, MaxD);
    const float z = MaxD > MinD ? (MaxD - distance) / (MaxD - MinD) * 100.0f : 0.0f;
    // std::clamp requires the lower bound not to exceed the upper one; std::min keeps that true
    // even for limits authored the wrong way round.
    m_orbitX = std::clamp(m_orbitX, std::min(MinX - 7.0f * z, MaxX), MaxX);
    m_orbitY = std::clamp(m_orbitY, std::min(MinY - 2.0f * z, MaxY + 8.0f * z), MaxY + 8.0f * z);
    if (!NavCam) NavCam = engine().world().Find("Assets/MenuNavigation/NavRig/NavCam");
    GameObject* rig = NavCam.get();
    if (!rig) return;
    const glm::vec3 at = rig->transform().localPosition();
    rig->transform().SetLocalPosition({m_orbitX, m_orbitY, at.z});
    if (GameObject* lens = rig->Find("MenuNavCam")) {
        if (Camera* camera = lens->GetComponent<Camera>()) camera->fieldOfView = distance;
    }
}

// Subtracting makes the map follow the finger: at speed 20, a drag of 10 to the right moves the
// rig 20 to the left.
void OrbitMap::Pan(glm::vec2 delta) {
    m_orbitX -= delta.x * horizontalSpeed * 0.1f;
    m_orbitY -= delta.y * verticalSpeed * 0.1f;
}

void OrbitMap::Wheel(const Input& input) {
    const float notches = input.mouseScrollDelta();
    if (notches == 0.0f) return;
    // Turned over the job list beside the map the wheel scrolls the list, not the map.
    if (!ScreenRect(gameObject(), engine().screen()).Contains(input.mouseScrollPosition())) return;
    // One notch gives a factor of 1, so the default speed takes 50 degrees off; from 70 that is
    // 20, which SetOrbit raises to MinD, 40.
    zoomFactor = notches * kWheelAxisPerNotch * 10.0f;
    distance -= zoomFactor * distanceSpeed;
}

void OrbitMap::Update() {
    const Input* input = engine().Get<Input>();
    if (input) Wheel(*input);
    if (clicked && input) {
        // Three or more fingers match neither branch and leave the view as it is.
        std::vector<Touch> down;
        for (const Touch& touch : input->touches()) {
            if (IsDown(touch)) down.push_back(touch);
        }
        if (down.size() == 1 && IsMoving(down[0])) {
            Pan(down[0].deltaPosition);
        } else if (down.size() == 2) {
            const Touch& a = down[0];
            const Touch& b = down[1];
            if (IsMoving(a) && IsMoving(b)) {
                const float before =
                    glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
                // Spreading the fingers makes the factor negative and zooms in: from 200 apart to
                // 250 it is -50, which takes 30 degrees off.
                zoomFactor = before - glm::length(a.position - b.position);
                distance += zoomFactor * 0.6f;
            } else if (IsMoving(a)) {
                Pan(a.deltaPosition);
            } else if (IsMoving(b)) {
                Pan(b.deltaPosition);
            }
        }
    }
    SetOrbit();
    // A map camera left disabled draws only while its view is on screen, not behind the
    // driving.
    if (GameObject* rig = NavCam.get()) {
        if (GameObject* lens = rig->Find("MenuNavCam")) {
            if (Camera* camera = lens->GetComponent<Camera>(); camera && !camera->enabled()) {
                camera->Render();
            }
        }
    }
}

}  // namespace lh
