/*
 * Joins the trailer to the truck in one pass. CoupleTrailer first collects the parts it needs,
 * then hides the coupling hints, sets up the joint, moves the trailer to the truck's connect point
 * and hands it to the physics. After that it matches the lamps, stores the coupling and lets the
 * dashboard, the control scheme and the camera look the trailer up again. Both bodies are brought
 * to rest last, so the pair starts without leftover motion.
 */
#include "vehicle/controls/TrailerCoupling.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "drive/RouteNavigation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/Trailer.h"
#include "platform/kits/vehicle/VehicleCamera.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "profile/Prefs.h"
#include "vehicle/controls/CameraMouseOrbit.h"
#include "vehicle/controls/MobileButtons.h"
#include "vehicle/controls/RegisteredCall.h"

namespace lh {

namespace {

void Hide(GameObject* object) {
    if (object) object->SetActive(false);
}

void Show(GameObject* object) {
    if (object) object->SetActive(true);
}

// Clears the velocities while the body sleeps, then wakes it so the physics acts on it again.
void Settle(Rigidbody& body) {
    body.Sleep();
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
    body.WakeUp();
}

// The route of the current job shows, and its progress counts, from the coupling on.
void ShowRoute(World& world) {
    GameObject* camera = world.FindWithTag("MainCamera");
    if (auto* route = camera ? camera->GetComponent<RouteNavigation>() : nullptr)
        route->SetNavigation(false, true);
}

void Rebind(World& world, GameObject& trailer) {
    GameObject* dashboard = world.Find("UI/DashBoard");
    CallRegistered(FindRegistered(dashboard, "DashboardButtons"), "SetButtons");
    if (GameObject* controls = world.Find("UI/Controls")) {
        if (auto* buttons = controls->GetComponent<MobileButtons>()) buttons->SetController();
    }
    CallRegistered(FindRegistered(dashboard, "DashboardInputs"), "SetLabels");
    if (GameObject* camera = world.FindWithTag("MainCamera")) {
        if (auto* orbit = camera->GetComponent<CameraMouseOrbit>()) orbit->SetTrailer();
        if (auto* follow = camera->GetComponent<VehicleCamera>())
            follow->SetTrailer(trailer.GetComponent<Trailer>());
    }
}

}  // namespace

bool CoupleTrailer(Engine& engine, CarController& car) {
    World& world = engine.world();
    GameObject* trailer = world.FindWithTag("Trailer");
    if (!trailer) return false;
    GameObject& truck = car.gameObject();
    auto* truckBody = truck.GetComponent<Rigidbody>();
    auto* trailerBody = trailer->GetComponent<Rigidbody>();
    auto* joint = trailer->GetComponent<ConfigurableJoint>();
    GameObject* truckPoint = truck.Find("Static/ConnectPoint");
    GameObject* trailerPoint = trailer->Find("Static/ConnectPoint");
    // The last refusal: from here on the coupling runs through to the end and returns true.
    if (!truckBody || !trailerBody || !joint || !truckPoint || !trailerPoint) return false;

    if (GameObject* controls = world.Find("UI/Controls")) Hide(controls->Find("ConnectTrailer"));
    // The connect points lie inside these groups; hiding does not destroy them, so their
    // transforms still serve below.
    Hide(truck.Find("Static"));
    Hide(trailer->Find("Static"));
    Hide(world.Find("Truck/Arrow"));

    // The truck takes the trailer's rotation only while the joint is set up, so the two are joined
    // in line; its own rotation returns afterwards.
    const glm::quat truckRotation = truck.transform().rotation();
    truck.transform().SetRotation(trailer->transform().rotation());
    joint->connectedBody = truckBody;
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = HitchOnTruck(truckPoint->transform().localPosition(),
                                          trailerPoint->transform().localPosition(), joint->anchor);
    truck.transform().SetRotation(truckRotation);

    const glm::vec3 pin = trailerPoint->transform().localPosition();
    const float heading = trailer->transform().eulerAngles().y;
    // The half turn makes the offset point backwards along the trailer, which puts its origin
    // pin.z behind the truck's point. At heading 180 the turn is zero and the offset is pin.z
    // along world z.
    const glm::quat turn = glm::angleAxis(glm::radians(heading - 180.0f), glm::vec3(0, 1, 0));
    trailer->transform().SetPosition(truckPoint->transform().position() +
                                     turn * glm::vec3(0.0f, std::abs(pin.y), pin.z));
    // Released only once it stands in place.
    trailerBody->SetKinematic(false);

    ShowRoute(world);
    if (car.lowBeamHeadlightsOn() || car.highBeamHeadlightsOn())
        Show(trailer->Find("Chassis/Lights/Brake"));
    if (car.direction() != 1) Show(trailer->Find("Chassis/Lights/Reverse"));

    // Must precede Rebind: DashboardButtons::SetButtons accepts the tagged trailer only when this
    // flag is set.
    Prefs::SetIsTrailerContacted(true);
    if (auto* kit = trailer->GetComponent<Trailer>()) {
        kit->SetConnected(true);
        kit->SetCarController(&car);
    }
    Rebind(world, *trailer);
    Settle(*truckBody);
    Settle(*trailerBody);
    return true;
}

}  // namespace lh
