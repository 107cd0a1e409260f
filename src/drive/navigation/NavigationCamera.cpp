/*
 * Keeps the map camera behind and above the truck and draws its picture by hand from a timed
 * coroutine. Start takes the camera, looks for the truck, fills in a missing marker mesh or
 * material and launches Rendering, which alternates Follow with a wait of shortWait. Follow
 * repeats the truck search while target is empty, so the truck may appear after Start.
 */
#include "drive/navigation/NavigationCamera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "drive/Init.h"
#include "drive/navigation/RouteLine.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lh {

namespace {

// Multiplied by the step's seconds to give the fraction of the remaining angle turned: at 1/60 s,
// 0.25 per picture. From 1/15 s upwards the fraction is clamped to 1 and the camera takes the
// truck's heading at once.
constexpr float kTurnRate = 15.0f;
constexpr float kMarkerLift = 4.0f;  // metres over the truck, clear of the cab
constexpr float kMarkerLength = 14.0f;
const Color kMarkerColor{1.0f, 0.55f, 0.05f, 1.0f};

// Towards target by the fraction f of the shorter way round, in degrees.
float LerpAngle(float from, float to, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    // From 350 to 10 the difference is -340, which becomes 20, so the turn passes through 360
    // instead of going back round.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * f;
}

}  // namespace

void NavigationCamera::Fields(FieldReader& fields) {
    fields("navShader", navShader)("distance", distance)("height", height)("shortWait", shortWait)(
        "marker", marker);
}

void NavigationCamera::Start() {
    cam = GetComponent<Camera>();
    if (cam && !navShader.empty()) cam->SetReplacementShader(navShader);
    if (!target) target = FindTruck();
    if (marker) {
        // Only an empty filter or material list is filled, so a marker authored with its own look
        // keeps it.
        if (auto* filter = marker->GetComponent<MeshFilter>(); filter && filter->meshName().empty())
            filter->SetMesh(BuildMapArrow(kMarkerLength));
        if (auto* renderer = marker->GetComponent<MeshRenderer>();
            renderer && renderer->sharedMaterials().empty()) {
            auto paint = std::make_shared<Material>("Navigation/Marker", "Unlit");
            paint->SetColor(kMarkerColor);
            renderer->SetSharedMaterial(std::move(paint));
        }
    }
    StartCoroutine(Rendering());
}

GameObject* NavigationCamera::FindTruck() const {
    World& world = engine().world();
    if (GameObject* main = world.FindWithTag("MainCamera")) {
        // The controller's truck wins; without one, the first car in root order that is not AI
        // driven is taken.
        if (auto* init = main->GetComponent<Init>(); init && init->truck) return init->truck.get();
    }
    Scene* scene = world.currentScene();
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        for (CarController* car : scene->GetRoot(i)->GetComponentsInChildren<CarController>()) {
            if (!car->aiDriven()) return &car->gameObject();
        }
    }
    return nullptr;
}

Sequence NavigationCamera::Rendering() {
    while (true) {
        Follow(static_cast<float>(engine().clock().DeltaTime()));
        co_await WaitForSeconds(shortWait);
    }
}

void NavigationCamera::Follow(float dt) {
    if (!target) target = FindTruck();
    if (target) {
        const Transform& truck = target->transform();
        Transform& self = transform();
        currentRotationAngle =
            LerpAngle(self.eulerAngles().y, truck.eulerAngles().y, dt * kTurnRate);
        const glm::quat heading = Transform::FromEuler(glm::vec3(0.0f, currentRotationAngle, 0.0f));
        const glm::vec3 at = truck.position();
        // With the defaults, a truck at the origin and heading 0, this is (0, 70, -80).
        self.SetPosition(at + glm::vec3(0.0f, height, 0.0f) -
                         heading * glm::vec3(0.0f, 0.0f, 1.0f) * distance);
        const glm::vec3 look = at - self.position();
        // With distance and height both 0 the camera sits on the truck, and normalizing a zero
        // vector would give NaN.
        if (glm::length(look) > 1e-4f)
            self.SetRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
        if (marker) {
            // The marker takes the truck's own yaw, not the smoothed one of the camera.
            marker->transform().SetPosition(at + glm::vec3(0.0f, kMarkerLift, 0.0f));
            marker->transform().SetRotation(
                Transform::FromEuler(glm::vec3(0.0f, truck.eulerAngles().y, 0.0f)));
        }
    }
    if (cam) cam->Render();
}

}  // namespace lh
