/*
 * Sets up the trailer's fifth wheel joint and runs its wheels in each physics step. Awake finds
 * the body and joint and reads the ground mask, Start gathers the wheels, and FixedUpdate gives
 * each wheel the shared body data with its own brake limit. The wheel list holds plain pointers,
 * so RefreshWheels has to run again when wheels are added or removed.
 */
#include "platform/kits/vehicle/Trailer.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleSettings.h"
#include "platform/kits/vehicle/VehicleWheel.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lh {

void Trailer::SetCarController(CarController* controller) {
    carController_ = controller;
    for (VehicleWheel* wheel : wheels_)
        wheel->SetCarController(controller);
}

// A joint alone is not enough: it must have a connected body and be formed. The connected_ flag is
// kept apart and plays no part here.
bool Trailer::hitched() const {
    const ConfigurableJoint* joint = joint_.get();
    return joint && joint->connectedBody && joint->formed();
}

void Trailer::RefreshWheels() {
    wheels_.clear();
    Rigidbody* body = body_.get();
    for (VehicleWheel* wheel : gameObject().GetComponentsInChildren<VehicleWheel>()) {
        // A wheel under a nested Rigidbody belongs to that body; simulating it here would push the
        // wrong one.
        if (wheel->gameObject().GetComponentInParent<Rigidbody>() != body) continue;
        // With no truck set, a wheel keeps whatever binding it already has.
        if (carController_) wheel->SetCarController(carController_.get());
        wheels_.push_back(wheel);
    }
}

void Trailer::Awake() {
    body_ = GetComponent<Rigidbody>();
    joint_ = GetComponent<ConfigurableJoint>();
    if (ConfigurableJoint* joint = joint_.get()) {
        joint->xMotion = joint->yMotion = joint->zMotion = JointMotion::Locked;
        joint->angularXMotion = JointMotion::Limited;
        joint->lowAngularXLimit = -pitchLimit;
        joint->highAngularXLimit = pitchLimit;
        joint->angularYMotion = JointMotion::Free;
        joint->angularZMotion = JointMotion::Limited;
        joint->angularZLimit = rollLimit;
        joint->enableCollision = false;
    }
    const auto mask = VehicleSettingsOf(engine()).GroundMask(engine().settings());
    if (mask) {
        groundMask_ = mask.value();
    } else {
        engine().log().Error(
            fmt::format("Trailer on '{}': {}", gameObject().name(), mask.error().message));
    }
}

void Trailer::Start() {
    RefreshWheels();
}

void Trailer::FixedUpdate() {
    Rigidbody* body = body_.get();
    PhysicsWorld* world = engine().Get<PhysicsWorld>();
    const auto dt = static_cast<float>(engine().clock().FixedDeltaTime());
    if (!body || !world || body->isKinematic() || !(dt > 0)) return;
    const bool alone = !hitched();
    // Built once before the loop, so the wheels share one centre of mass for the step.
    const WheelBody on{*world, *body, body->worldCenterOfMass(), groundMask_, rollInfluence, dt};
    for (VehicleWheel* wheel : wheels_) {
        const CarController* bound = wheel->carController();
        // The wheel's own binding goes before the trailer's. Standing alone, or with neither set,
        // there is no truck: brake pressure is 0 and the parking brake is fully on.
        const CarController* truck = alone ? nullptr : bound ? bound : carController_.get();
        const float pressure = truck ? truck->brakePressure() : 0.0f;
        const float parking = truck ? truck->handbrakeInput() : 1.0f;
        WheelCommand command;
        command.brakeLimit = wheel->BrakeLimit(pressure, parking);
        wheel->Simulate(on, command);
    }
}

void Trailer::Fields(FieldReader& fields) {
    fields("minCameraDistance", minCameraDistance)("pitchLimit", pitchLimit)(
        "rollLimit", rollLimit)("rollInfluence", rollInfluence)("connected", connected_)(
        "carController", carController_);
}

glm::vec3 HitchOnTruck(const glm::vec3& truckPoint, const glm::vec3& trailerPoint,
                       const glm::vec3& jointAnchor) {
    // With both coupling points at height 0 and the anchor at 1.2, the joint sits 1.2 up on the
    // truck. The zero x keeps it on the truck's centre line even if its point is marked off to one
    // side.
    return {0.0f, truckPoint.y + jointAnchor.y - trailerPoint.y, truckPoint.z};
}

}  // namespace lh
