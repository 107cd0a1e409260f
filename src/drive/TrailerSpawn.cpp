/*
 * Creates the current job's trailer from its template, either hitched to the truck or parked at a
 * spawn point, as the saved game says. Spawn looks up the template, the rig and, for a parked
 * trailer, the markers, then instantiates, sets shaders and the job label, and hands over to
 * Couple or Park. Those two put the \"Static\" nodes and the trailer body's kinematic flag into
 * opposite states. Lookups go through SceneLookup, so they also work while the scene is being
 * switched on.
 */
#include "drive/TrailerSpawn.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>

#include "drive/FollowTarget.h"
#include "drive/LookAtTarget.h"
#include "drive/SceneLookup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/Trailer.h"
#include "platform/kits/vehicle/VehicleCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "profile/RigTools.h"

namespace lh {

namespace {

// A truck closer than this to the trailer's spot would stand inside the trailer.
constexpr float kSpotClearance = 7.0f;

// Builds a path such as \"Areas/SpawnPoints/<city>/TrailerSpawn\"; the result is null when the
// scene has no such marker.
GameObject* Marker(World& world, std::string_view city, std::string_view kind) {
    return SceneLookup::Find(world, fmt::format("Areas/SpawnPoints/{}/{}", city, kind));
}

void SetShaderOfFirstMaterial(GameObject& object, const std::string& shader) {
    auto* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) return;
    if (Material* material = renderer->sharedMaterial()) material->SetShader(shader);
}

void SetLayerBelow(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SetLayerBelow(*object.GetChild(i), layer);
    }
}

// The box starts inside out, so the first point merged into it sets both corners.
struct Bounds {
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};
};

// The world-axis box around a box collider, as physics bounds are given.
Bounds WorldBounds(const BoxCollider& box) {
    const Transform& place = box.transform();
    const glm::vec3 half = box.size() * 0.5f;
    Bounds bounds;
    // The three low bits of the counter choose the side on each axis: corner 5 is binary 101 and
    // gives the signs (+1, -1, +1).
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        // Corners are transformed one by one so that the collider's rotation and scale count. For
        // a turned box the result is larger than the box: a 2 by 2 square turned by 45 degrees
        // spans about 2.83.
        const glm::vec3 world = place.TransformPoint(box.center() + half * sign);
        bounds.low = glm::min(bounds.low, world);
        bounds.high = glm::max(bounds.high, world);
    }
    return bounds;
}

bool InsideBoxBounds(const BoxCollider& box, glm::vec3 point) {
    const Bounds bounds = WorldBounds(box);
    return glm::all(glm::greaterThanEqual(point, bounds.low)) &&
           glm::all(glm::lessThanEqual(point, bounds.high));
}

// At scene start the truck's colliders have not joined physics yet, so its own "PlayerTraffic"
// box is measured directly as well.
bool TruckStandsOnSpot(Engine& engine, const GameObject& truck, glm::vec3 spot) {
    if (const GameObject* own = truck.Find("PlayerTraffic")) {
        if (const auto* box = own->GetComponent<BoxCollider>()) {
            const Bounds bounds = WorldBounds(*box);
            // Clamping the spot to the bounds gives the nearest point of the box, or the spot
            // itself when it lies inside. With bounds from x = 0 to 3 and a spot at x = 9, level
            // on the other axes, the distance is 6 and the spot counts as taken.
            if (glm::distance(glm::clamp(spot, bounds.low, bounds.high), spot) <= kSpotClearance) {
                return true;
            }
        }
    }
    auto* physics = engine.Get<PhysicsWorld>();
    if (!physics) return false;
    // Transforms moved since the last physics step must reach the colliders before the query, or
    // it would test old positions.
    physics->SyncTransforms();
    for (Collider* collider :
         physics->OverlapSphere(spot, kSpotClearance, kAllLayers, QueryTriggers::Collide)) {
        if (collider->gameObject().name() == "PlayerTraffic") return true;
    }
    return false;
}

// The orbit camera mode belongs to the cab controls; it is reached by its registered name so
// that the trailer can be restored with or without it.
void TellOrbitCamera(Engine& engine, GameObject* camera) {
    const ComponentType* type = engine.registry().Find("CameraMouseOrbit");
    // A missing camera or an unregistered type is a normal case and leaves nothing to tell.
    if (!camera || !type) return;
    const auto setTrailer = type->methods.find("SetTrailer");
    if (setTrailer == type->methods.end()) return;
    for (std::size_t i = 0; i < camera->componentCount(); ++i) {
        Component& component = camera->GetComponentAt(i);
        // Components are matched by type name, because the class itself is not included here.
        if (component.typeName() == type->name) setTrailer->second.call(component, {});
    }
}

void SetStaticActive(GameObject& object, bool active) {
    if (GameObject* fixed = object.Find("Static")) fixed->SetActive(active);
}

// Joins the trailer to the truck's body and places it behind. The checks come before the first
// change, so an error leaves truck and trailer as they were passed in.
Status Couple(Engine& engine, GameObject& truck, GameObject& trailer, bool rememberRotation,
              VehicleCamera* camera) {
    GameObject* truckPoint = truck.Find("Static/ConnectPoint");
    GameObject* trailerPoint = trailer.Find("Static/ConnectPoint");
    auto* joint = trailer.GetComponent<ConfigurableJoint>();
    auto* body = trailer.GetComponent<Rigidbody>();
    auto* car = truck.GetComponentInChildren<CarController>(true);
    auto* truckBody = car ? car->GetComponent<Rigidbody>() : nullptr;
    if (!truckPoint || !trailerPoint)
        return Error{"a coupling point 'Static/ConnectPoint' is missing"};
    if (!joint || !body || !truckBody) return Error{"the trailer or the truck cannot be hitched"};

    // The \"Static\" nodes are off while the two are hitched; Park switches them on again.
    SetStaticActive(truck, false);
    SetStaticActive(trailer, false);

    Transform& truckPose = truck.transform();
    const glm::quat truckRotation = truckPose.rotation();
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat saved = Prefs::LastTrailerRotation();
    // The identity rotation stands for \"nothing saved\", so the trailer then lines up with the
    // truck.
    const glm::quat rotation = saved != identity && rememberRotation ? saved : truckRotation;

    const glm::vec3 anchor = HitchOnTruck(truckPoint->transform().localPosition(),
                                          trailerPoint->transform().localPosition(), joint->anchor);
    // The truck holds the trailer's intended rotation only while the joint is connected, and gets
    // its own back before its coupling point is read for placing the trailer.
    truckPose.SetRotation(rotation);
    // With automatic configuration on, the anchor assigned below could be replaced by a computed
    // one.
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedBody = truckBody;
    joint->connectedAnchor = anchor;
    truckPose.SetRotation(truckRotation);

    // The kingpin goes onto the fifth wheel, whatever height the trailer's origin has.
    const glm::vec3 own = trailerPoint->transform().localPosition();
    trailer.transform().SetRotation(rotation);
    // The trailer's origin is found by stepping back from the truck's coupling point; the sideways
    // offset is left out. With no rotation, a truck point at (10, 1.2, 20) and a trailer point at
    // (0, 1, 4) put the origin at (10, 0.2, 16).
    trailer.transform().SetPosition(truckPoint->transform().position() -
                                    rotation * glm::vec3(0.0f, own.y, own.z));

    // The body is released to physics once the trailer stands in place.
    body->SetKinematic(false);
    joint->connectedAnchor = anchor;
    if (auto* kit = trailer.GetComponent<Trailer>()) {
        kit->SetCarController(car);
        kit->SetConnected(true);
        if (camera) camera->SetTrailer(kit);
    }
    TellOrbitCamera(engine, camera ? &camera->gameObject() : nullptr);
    return {};
}

void Park(Engine& engine, GameObject& truck, GameObject& trailer, GameObject& spot) {
    // A kinematic body is not moved by gravity or collisions, so the parked trailer stays on its
    // spot.
    if (auto* body = trailer.GetComponent<Rigidbody>()) body->SetKinematic(true);
    trailer.transform().SetPosition(spot.transform().position());
    trailer.transform().SetRotation(spot.transform().rotation());
    SetStaticActive(truck, true);
    SetStaticActive(trailer, true);

    World& world = engine.world();
    GameObject* yard =
        SceneLookup::Find(world, fmt::format("Areas/DeliverAreas/{}", Prefs::Job::From()));
    const auto* box = yard ? yard->GetComponent<BoxCollider>() : nullptr;
    // The arrow is not needed when the truck is already in the yard where the job starts. The test
    // uses the yard's world-axis bounds, height included.
    if (box && InsideBoxBounds(*box, truck.transform().position())) return;
    GameObject* rig = SceneLookup::Find(world, "Truck");
    GameObject* arrow = rig ? rig->Find("Arrow") : nullptr;
    if (!arrow) return;
    // The arrow turns towards the trailer while its position follows the cab; both targets are set
    // before it is shown.
    if (auto* look = arrow->GetComponent<LookAtTarget>()) look->target = &trailer;
    if (auto* follow = arrow->GetComponent<FollowTarget>())
        follow->target = truck.Find("Chassis/Head");
    arrow->SetActive(true);
}

}  // namespace

Result<TrailerSpawn::Spawned> TrailerSpawn::Spawn(Engine& engine, GameObject& truck,
                                                  bool rememberRotation, VehicleCamera* camera) {
    World& world = engine.world();
    const std::string name = Prefs::Job::Name();
    const std::string templateName = fmt::format("Trailer/{}", name);
    const bool coupled = Prefs::IsTrailerContacted();
    if (!engine.resources().HasTemplate(templateName)) {
        return Error{fmt::format("no trailer template '{}'", templateName)};
    }
    GameObject* rig = SceneLookup::Find(world, "Truck");
    if (!rig) return Error{"no object 'Truck' to put the trailer under"};

    // Everything a waiting trailer needs is looked up before anything is created.
    GameObject* spot = nullptr;
    // A coupled trailer takes its place from the truck, so it needs no marker. The spot stays null
    // then, and only the Park branch dereferences it.
    if (!coupled) {
        spot = Marker(world, Prefs::Job::From(), "TrailerSpawn");
        if (!spot) return Error{fmt::format("no trailer spawn point for '{}'", Prefs::Job::From())};
        // The truck is moved to its own city's bay before the trailer appears, so that the two do
        // not overlap.
        if (TruckStandsOnSpot(engine, truck, spot->transform().position())) {
            GameObject* bay = Marker(world, Prefs::CurrentCity(), "TruckSpawn");
            if (!bay) {
                return Error{fmt::format("no truck spawn point for '{}'", Prefs::CurrentCity())};
            }
            truck.transform().SetPosition(bay->transform().position());
            truck.transform().SetRotation(bay->transform().rotation());
        }
    }

    GameObject* trailer = engine.Instantiate(templateName, rig);
    if (!trailer) return Error{fmt::format("the trailer template '{}' is broken", templateName)};
    // The object carries the bare job name, without the \"Trailer/\" prefix of the template.
    trailer->SetName(name);

    const std::string shader = Prefs::Quality() == "Low" ? "Mobile/Diffuse" : "Standard";
    if (GameObject* body = trailer->Find("Chassis/Body")) {
        SetShaderOfFirstMaterial(*body, shader);
        // Only the body and its direct children get the shader; deeper parts keep theirs.
        for (std::size_t i = 0; i < body->childCount(); ++i) {
            SetShaderOfFirstMaterial(*body->GetChild(i), shader);
        }
    }

    if (GameObject* label = SceneLookup::Find(world, "UI/DashBoard/BottomBg/CurrentJob")) {
        if (auto* text = label->GetComponent<Text>()) {
            text->text = fmt::format("To: {}, {}", Prefs::Job::To(),
                                     RigTools::MoneyStr(Prefs::Job::Reward()));
        }
    }

    if (coupled) {
        if (Status hitched = Couple(engine, truck, *trailer, rememberRotation, camera); !hitched) {
            // A trailer that could not be hitched is removed, so a failed call leaves no loose one
            // behind.
            world.Destroy(*trailer);
            return Error{hitched.message()};
        }
    } else {
        Park(engine, truck, *trailer, *spot);
    }

    // In cab mode the trailer's chassis and wheels go to the \"Default\" layer, provided an object
    // tagged \"Trailer\" is found switched on.
    if (camera && camera->mode() == VehicleCamera::kCabMode &&
        SceneLookup::FindWithTag(world, "Trailer")) {
        const int standard = engine.settings().NameToLayer("Default");
        GameObject* shadow = trailer->Find("Chassis/Shadow");
        // The shadow is off while the layers change and ends up on, whatever state the template
        // gave it.
        if (shadow) shadow->SetActive(false);
        if (GameObject* chassis = trailer->Find("Chassis")) SetLayerBelow(*chassis, standard);
        if (shadow) shadow->SetActive(true);
        if (GameObject* wheels = trailer->Find("Wheel Models")) SetLayerBelow(*wheels, standard);
    }
    return Spawned{trailer, coupled};
}

}  // namespace lh
