/*
 * Holds a vehicle up on ray-cast springs and moves it through tyre forces at the road. Simulate
 * runs once per physics step and leaves compression_, steerAngle_ and rpm_ behind; Update reads
 * them each frame to place the visible model. The body's velocity is read at the contact point,
 * and all forces go back to that same body.
 */
#include "platform/kits/vehicle/VehicleWheel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/GroundCast.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lh {

namespace {

// A tyre squashed past its travel meets the bump stop, this many times stiffer.
constexpr float kBumpStopFactor = 10.0f;
// One radian a second is about 9.55 turns a minute.
constexpr float kRadiansToRpm = 60.0f / (2.0f * std::numbers::pi_v<float>);

}  // namespace

// The two brakes add up: a wheel with both, at pressure 0.5 and parking 1, holds 8000 + 25000 =
// 33000 newtons with the default forces.
float VehicleWheel::BrakeLimit(float pressure, float parking) const {
    return (brake ? std::clamp(pressure, 0.0f, 1.0f) * brakeForce : 0.0f) +
           (handbrake ? std::clamp(parking, 0.0f, 1.0f) * handbrakeForce : 0.0f);
}

void VehicleWheel::Simulate(const WheelBody& on, const WheelCommand& command) {
    steerAngle_ = steer ? command.steerAngle : 0.0f;
    const Transform& own = transform();
    const glm::quat rotation = own.rotation();
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 mount = own.position();
    const float travel = std::max(suspensionDistance, 0.0f);
    const auto hit = CastGround(on.world, mount, -up, travel + radius, on.groundMask);
    if (!hit) {
        LeaveGround();
        return;
    }
    grounded_ = true;
    contactPoint_ = hit->point;
    // With radius 0.52 and travel 0.3, a hit at 0.62 leaves the wheel hanging 0.10, so the spring
    // is compressed by 0.20.
    const float hanging = std::clamp(hit->distance - radius, 0.0f, travel);
    compression_ = travel - hanging;
    // Above zero only when the road is nearer than the radius, where compression_ is already at
    // full travel: a hit at 0.50 is 0.02 past the stop and adds 50000 newtons with the default
    // spring.
    const float pastStop = std::max(0.0f, radius - hit->distance);

    Rigidbody& body = on.body;
    const glm::vec3 pointVelocity = body.GetPointVelocity(hit->point);
    const float compressionSpeed = -glm::dot(pointVelocity, up);
    // On a fast rebound the damper term turns negative; the clamp keeps the wheel from pulling the
    // body down to the road.
    load_ = std::max(0.0f, spring * compression_ + damper * compressionSpeed +
                               spring * kBumpStopFactor * pastStop);

    const glm::vec3 normal = hit->normal;
    const glm::vec3 heading =
        glm::angleAxis(glm::radians(steerAngle_), up) * (rotation * glm::vec3(0, 0, 1));
    // The heading is laid into the road plane, so that tyre forces act along the surface on
    // slopes.
    glm::vec3 along = heading - normal * glm::dot(heading, normal);
    const float alongLength = glm::length(along);
    // A heading almost parallel to the normal has no direction on the road and would divide by
    // nearly zero, so only the spring force is applied.
    if (!(alongLength > 1e-4f)) {
        tyre_.Reset();
        body.AddForceAtPosition(normal * load_, hit->point);
        return;
    }
    along /= alongLength;
    const glm::vec3 across = glm::cross(normal, along);

    TyreInput input;
    input.load = load_;
    input.friction = friction;
    input.longSpeed = glm::dot(pointVelocity, along);
    input.latSpeed = glm::dot(pointVelocity, across);
    input.drive = command.drive;
    input.brakeLimit = command.brakeLimit;
    input.resistance = rollingResistance * load_ + command.engineBrake;
    const TyreForces forces = tyre_.Step(input, on.dt);
    sliding_ = forces.sliding;
    // The turning rate follows the ground speed, not a simulated spin: 10 m/s on a radius of 0.52
    // is about 184 rpm. The lower bound on the radius avoids a division by zero.
    rpm_ = input.longSpeed / std::max(radius, 0.05f) * kRadiansToRpm;

    // Spring and drive at the road; the side force nearer the centre of mass.
    body.AddForceAtPosition(normal * load_ + along * forces.longitudinal, hit->point);
    const float height = glm::dot(on.centerOfMass - hit->point, up);
    // Influence 0 lifts the side force to the height of the centre of mass, so it has no lever to
    // roll the body; 1 leaves it at the road. A height of 1.2 with influence 0.25 gives 0.9.
    const float keptHeight = height * (1.0f - std::clamp(on.rollInfluence, 0.0f, 1.0f));
    body.AddForceAtPosition(across * forces.lateral, hit->point + up * keptHeight);
}

void VehicleWheel::LeaveGround() {
    grounded_ = false;
    sliding_ = false;
    // Zero compression makes Update draw the wheel at full hang. rpm_ is left alone, so the model
    // keeps turning in the air.
    compression_ = 0.0f;
    load_ = 0.0f;
    tyre_.Reset();
}

void VehicleWheel::Start() {
    // The model's rotation relative to the wheel, kept so that Update can add steering and spin
    // without losing how the model was mounted.
    if (GameObject* shown = model.get())
        modelRest_ = glm::inverse(transform().rotation()) * shown->transform().rotation();
}

void VehicleWheel::Update() {
    GameObject* shown = model.get();
    if (!shown) return;
    // Turns a minute times 6 is degrees a second. The remainder keeps the angle small, so float
    // precision does not fade on long drives.
    spinDegrees_ = std::fmod(
        spinDegrees_ + rpm_ * 6.0f * static_cast<float>(engine().clock().DeltaTime()), 360.0f);
    const Transform& own = transform();
    const float hanging = std::max(suspensionDistance, 0.0f) - compression_;
    shown->transform().SetPosition(own.position() - own.up() * hanging);
    const glm::quat steering = glm::angleAxis(glm::radians(steerAngle_), glm::vec3(0, 1, 0));
    const glm::quat spin = glm::angleAxis(glm::radians(spinDegrees_), glm::vec3(1, 0, 0));
    // Applied right to left: the mounting first, then the spin about the axle, then the steering,
    // so the axle itself turns with the steering.
    shown->transform().SetRotation(own.rotation() * steering * spin * modelRest_);
}

void VehicleWheel::Fields(FieldReader& fields) {
    fields("radius", radius)("suspensionDistance", suspensionDistance)("spring", spring)(
        "damper", damper)("friction", friction)("rollingResistance", rollingResistance)(
        "steer", steer)("drive", drive)("brake", brake)("handbrake", handbrake)(
        "brakeForce", brakeForce)("handbrakeForce", handbrakeForce)("model", model);
}

}  // namespace lh
