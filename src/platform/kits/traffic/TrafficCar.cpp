/*
 * Moves one traffic car, either as a kinematic body slid along its lane or as a physics vehicle
 * driven through steering and pedals. FixedUpdate caches the pose, picks between the two modes,
 * lets the brain look for an obstacle, change lane and work out an acceleration, then hands that
 * acceleration to DriveKinematic or DriveFull. The navigation holds the place on the road: a
 * kinematic car takes its pose from it, while a full vehicle is tracked back into it. The cached
 * speed_, position_ and forward_ link these steps, and the car stays idle until it has a network
 * and a lane.
 */
#include "platform/kits/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/spline/LookRotation.h"
#include "platform/kits/traffic/TrafficBrain.h"
#include "platform/kits/traffic/TrafficNavigation.h"
#include "platform/kits/traffic/TrafficNetwork.h"
#include "platform/kits/traffic/TrafficSpawner.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/GroundCast.h"
#include "platform/kits/vehicle/VehicleInputs.h"
#include "platform/kits/vehicle/VehicleSettings.h"
#include "platform/kits/vehicle/VehicleWheel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lh {
namespace {

constexpr float kRefreshSeconds = 2.0f;
// Where a car joining the full simulation looks for road: from this high above its lane
// point, down twice as far.
constexpr float kGroundSearch = 6.0f;
constexpr float kWheelbase = 2.6f;

// m/s sideways at which a car on its lane drifts into the lane beside it.
constexpr float kLaneChangeSpeed = 1.2f;

// Right of a driving direction, level with the world.
glm::vec3 RightOf(glm::vec3 tangent) {
    // The tangent turned a quarter about the up axis: (0, 0, 1) gives (1, 0, 0). A vertical
    // tangent has no level right, so it falls back to +x instead of dividing by zero.
    glm::vec3 right(tangent.z, 0.0f, -tangent.x);
    const float size = glm::length(right);
    return size > 1e-6f ? right / size : glm::vec3(1, 0, 0);
}

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float size = glm::length(v);
    return size > 1e-6f ? v / size : glm::vec3(0, 0, 1);
}

}  // namespace

// Safe to repeat, and both OnEnable and PlaceOnLane call it again: pointers are simply fetched
// anew, and the lists fill only while empty, so no wheel or collider is entered twice.
void TrafficCar::Awake() {
    navigation_ = GetComponent<TrafficNavigation>();
    brain_ = GetComponent<TrafficBrain>();
    body_ = GetComponent<Rigidbody>();
    controller_ = GetComponent<CarController>();
    if (wheels_.empty()) {
        for (VehicleWheel* wheel : gameObject().GetComponentsInChildren<VehicleWheel>(true))
            wheels_.emplace_back(wheel);
    }
    if (colliders_.empty()) {
        for (Collider* collider : gameObject().GetComponentsInChildren<Collider>(true))
            colliders_.emplace_back(collider);
    }
}

void TrafficCar::OnEnable() {
    Awake();
    if (!network_) {
        if (TrafficNetwork* found = TrafficNetwork::Find(engine().world())) found->AddCar(*this);
    }
    GoFar();
}

void TrafficCar::OnDisable() {
    if (network_) network_->RemoveCar(*this);
}

// FixedUpdate relies on this before it dereferences the network, brain and navigation without
// further checks.
bool TrafficCar::placed() const {
    return network_ && navigation_ && brain_ && navigation_->placed();
}

TrafficSpawner* TrafficCar::spawner() const {
    return spawner_.get();
}

void TrafficCar::SetSpawner(TrafficSpawner* spawner) {
    spawner_ = spawner;
}

// The spawner's truck wins over the tagged object. With neither, player ends up empty and
// UpdateMode keeps the car on its lane.
void TrafficCar::Refresh() {
    GameObject* truck = spawner_ ? spawner_->player() : nullptr;
    player = truck ? truck : engine().world().FindWithTag("Player");
    if (network_) trailer_ = network_->Trailer();
}

// The order matters: the navigation must know the lane before PoseOnLane reads it, and GoFar must
// clear near_ before CachePose, which would otherwise overwrite the given speed with the body's
// velocity. Caching last makes position() and forward() right before the first physics step.
void TrafficCar::PlaceOnLane(int lane, float s, float speed) {
    Awake();
    if (!network_ || !navigation_) return;
    navigation_->Place(*network_, lane, s, engine().random());
    speed_ = std::max(speed, 0.0f);
    lateral_ = 0.0f;
    GoFar();
    PoseOnLane();
    CachePose();
}

void TrafficCar::FixedUpdate() {
    if (!placed()) return;
    const auto dt = static_cast<float>(engine().clock().FixedDeltaTime());
    if (!(dt > 0)) return;
    const double now = engine().clock().Time();
    if (now >= nextRefresh_) {
        // The truck is looked up again only if it has gone missing, while the trailer is fetched
        // anew at every refresh.
        if (!player) Refresh();
        trailer_ = network_->Trailer();
        nextRefresh_ = now + kRefreshSeconds;
    }
    // UpdateMode predicts from the cached pose and speed, so they must be fresh before it runs.
    CachePose();
    UpdateMode();
    TrafficNetwork& network = *network_;
    // A full vehicle is moved by physics, so its lane position follows the body. A kinematic car's
    // advances in DriveKinematic instead.
    if (near_) navigation_->Track(network, position_, engine().random());
    const auto obstacle = brain_->Scan(*this, network, player.get(), trailer_.get());
    brain_->Remember(obstacle);
    if (const int lane = brain_->ChooseLane(*this, network, player.get(), obstacle); lane >= 0)
        ChangeLane(lane);
    const float acceleration =
        brain_->Acceleration(speed_, brain_->FreeSpeed(*this, network), obstacle);
    if (near_) {
        DriveFull(acceleration);
    } else {
        DriveKinematic(acceleration, dt);
    }
}

void TrafficCar::CachePose() {
    const Transform& own = transform();
    position_ = own.position();
    forward_ = own.forward();
    // Signed, so a full vehicle rolling backwards has a negative speed. On its lane the car keeps
    // the speed that DriveKinematic integrates.
    if (near_ && body_) speed_ = glm::dot(body_->velocity(), forward_);
}

void TrafficCar::UpdateMode() {
    const GameObject* truck = player.get();
    if (!truck) {
        if (near_) GoFar();
        return;
    }
    // The body is looked up only when the truck object differs from the one last seen, not on
    // every step.
    if (bodyOf_ != truck) {
        playerBody_ = truck->GetComponent<Rigidbody>();
        bodyOf_ = truck;
    }
    // Where the car will pass the truck closest within contactSeconds, both going on as they
    // go: a car coming up the same lane needs its wheels, one on the far carriageway none.
    const glm::vec3 at = truck->transform().position();
    // Heights are left out: both the distance and the predicted miss are measured on the ground
    // plane.
    const glm::vec2 apart(position_.x - at.x, position_.z - at.z);
    const glm::vec3 truckVelocity = playerBody_ ? playerBody_->velocity() : glm::vec3(0.0f);
    const glm::vec3 own = near_ && body_ ? body_->velocity() : forward_ * speed_;
    const glm::vec2 relative(own.x - truckVelocity.x, own.z - truckVelocity.z);
    const float rate = glm::dot(relative, relative);
    // Time of closest approach, limited to the look-ahead. A truck 60 m away closing head-on at 25
    // m/s gives 1500 / 625 = 2.4 s and a miss of 0, so the car needs its wheels although it is
    // beyond nearDistance. Moving apart clamps to 0, and with almost no relative speed the
    // division is skipped; in both cases the miss is the present distance.
    const float soonest =
        rate > 1e-4f ? std::clamp(-glm::dot(apart, relative) / rate, 0.0f, contactSeconds) : 0.0f;
    const float distance = glm::length(apart);
    const float miss = glm::length(apart + relative * soonest);
    // Once a full vehicle, the car keeps its wheels until it is clear by a margin.
    const float margin = near_ ? farDistance - nearDistance : 0.0f;
    const bool needed = distance < nearDistance + margin || miss < contactDistance + margin;
    if (!near_ && needed) {
        GoNear();
    } else if (near_ && !needed) {
        GoFar();
    }
}

// Turns the car into a full vehicle. Each check that can fail comes before the first change to the
// car, so on false it is still a whole kinematic car, and UpdateMode tries again on the next step
// while the truck is close.
bool TrafficCar::GoNear() {
    PhysicsWorld* world = engine().Get<PhysicsWorld>();
    Rigidbody* body = body_.get();
    CarController* controller = controller_.get();
    if (!world || !body || !controller) return false;
    auto mask = VehicleSettingsOf(engine()).GroundMask(engine().settings());
    if (!mask.ok()) return false;
    LanePoint here = navigation_->Here(*network_);
    // A car still drifting between lanes is set down where it is seen, not on the lane's centre.
    // The offset is then part of the real pose, which is why lateral_ is cleared below.
    here.position += RightOf(here.tangent) * lateral_;
    const auto ground = CastGround(*world, here.position + glm::vec3(0, kGroundSearch, 0),
                                   glm::vec3(0, -1, 0), 2 * kGroundSearch, *mask);
    // Without road under it (not streamed in yet) the car stays on its lane as it is.
    if (!ground) return false;
    network_->ReportGround(ground->point.y - here.position.y);
    // Pose first, then body and colliders, so that they are enabled at the road surface and not at
    // the old place.
    transform().SetPosition(ground->point);
    transform().SetRotation(LookRotation(Flat(here.tangent), glm::vec3(0, 1, 0)));
    SetInWorld(true);
    lateral_ = 0.0f;
    body->SetKinematic(false);
    // Carries the lane speed over, so the car does not start from rest at the switch.
    body->SetVelocity(Flat(here.tangent) * speed_);
    body->SetAngularVelocity(glm::vec3(0.0f));
    controller->SetEnabled(true);
    for (const Ref<VehicleWheel>& wheel : wheels_)
        if (wheel) wheel->SetEnabled(true);
    controller->SetSemiAutomaticGear(true);
    if (!controller->engineRunning()) controller->KillOrStartEngine(true);
    // Must be set before CachePose, which reads the body's velocity only for a near car.
    near_ = true;
    CachePose();
    return true;
}

void TrafficCar::SetInWorld(bool inWorld) {
    if (Rigidbody* body = body_.get()) body->SetEnabled(inWorld);
    for (const Ref<Collider>& collider : colliders_)
        if (collider) collider->SetEnabled(inWorld);
}

// The reverse of GoNear, also used to bring a newly enabled or placed car into a known state.
// speed_ is left alone, so the car goes on along its lane at the speed last cached.
void TrafficCar::GoFar() {
    if (Rigidbody* body = body_.get()) body->SetKinematic(true);
    // Away from the truck nothing can touch the car: out of the physics world it costs no
    // broadphase pairs, no pose updates and no overlaps with the map's large trigger zones.
    SetInWorld(false);
    if (CarController* controller = controller_.get()) {
        // Clears the pedals and steering before the controller is switched off, so no old input is
        // left for the next GoNear.
        controller->SetInputs(VehicleInputs{});
        controller->SetEnabled(false);
    }
    for (const Ref<VehicleWheel>& wheel : wheels_)
        if (wheel) wheel->SetEnabled(false);
    near_ = false;
}

void TrafficCar::DriveKinematic(float acceleration, float dt) {
    // Braking stops at zero, so a kinematic car never backs up along its lane. At 10 m/s with -2
    // m/s² and a 0.02 s step it slows to 9.96 m/s and moves 0.1992 m.
    speed_ = std::max(0.0f, speed_ + acceleration * dt);
    navigation_->Advance(*network_, speed_ * dt, engine().random());
    PoseOnLane();
}

void TrafficCar::ChangeLane(int lane) {
    const LanePoint from = navigation_->Here(*network_);
    navigation_->ChangeLane(*network_, lane, engine().random());
    const LanePoint to = navigation_->Here(*network_);
    // A full vehicle steers across by itself; one on its lane drifts over.
    if (!near_) lateral_ += glm::dot(from.position - to.position, RightOf(to.tangent));
}

void TrafficCar::PoseOnLane() {
    const LanePoint here = navigation_->Here(*network_);
    glm::vec3 at = here.position + glm::vec3(0, network_->groundOffset(), 0);
    if (lateral_ != 0.0f) {
        at += RightOf(here.tangent) * lateral_;
        const float step = kLaneChangeSpeed * static_cast<float>(engine().clock().FixedDeltaTime());
        // Shrinks the offset towards zero from either side, by 0.024 m in a 0.02 s step. The last
        // bit is set to exactly zero, as a full step would overshoot and swing around the lane.
        lateral_ = std::abs(lateral_) <= step ? 0.0f : lateral_ - std::copysign(step, lateral_);
    }
    transform().SetPosition(at);
    transform().SetRotation(LookRotation(here.tangent, glm::vec3(0, 1, 0)));
}

// Steers by pure pursuit towards a point ahead on the path and turns the wanted acceleration into
// pedals. CachePose and Track must have run in this step, since it uses their speed, pose and lane
// position.
void TrafficCar::DriveFull(float acceleration) {
    CarController& car = *controller_;
    TrafficNetwork& network = *network_;
    // About 0.9 s of travel: 18 m at 20 m/s. The lower bound keeps the division below well away
    // from zero for a standing car.
    const float ahead = std::clamp(speed_ * 0.9f, 6.0f, 25.0f);
    const glm::vec3 target = navigation_->Ahead(network, ahead).position;
    const glm::vec3 to = Flat(target - position_);
    const glm::vec3 forward = Flat(forward_);
    // Angle from the heading to the target, positive to the right: facing +z with the target at +x
    // gives +90 degrees.
    const float alpha = std::atan2(forward.z * to.x - forward.x * to.z, glm::dot(forward, to));
    // Wheel angle of the arc through the target. With the target 10 degrees off and 18 m ahead it
    // is atan(5.2 * 0.174 / 18), about 2.9 degrees.
    const float wheels = glm::degrees(std::atan(2.0f * kWheelbase * std::sin(alpha) / ahead));
    const CarSettings& settings = car.settings();
    const float kmh = std::abs(speed_) * 3.6f;
    // The steering limit slides from the low-speed to the high-speed angle and stays there: with
    // 40 and 10 degrees reached at 100 km/h, it is 25 degrees at 50 km/h.
    const float limit = settings.maxSteerAngle +
                        (settings.highSpeedSteerAngle - settings.maxSteerAngle) *
                            std::min(1.0f, kmh / std::max(settings.highSpeedSteerAt, 1.0f));

    VehicleInputs inputs;
    // The input is a share of the current limit, not an angle, so the same wheel angle needs more
    // input at speed.
    inputs.steering = std::clamp(wheels / std::max(limit, 1.0f), -1.0f, 1.0f);
    const auto obstacle = brain_->lastObstacle();
    // Nearly stopped close behind an obstacle, the car stands on the brake whatever the
    // acceleration says, so it does not creep or roll.
    const bool holding = obstacle && speed_ < 1.0f && obstacle->gap < brain_->minimumGap + 1.5f;
    if (holding) {
        inputs.brake = 1.0f;
    } else if (acceleration >= 0.0f) {
        // Full throttle is reached at half of maxAcceleration, and full brake below at two thirds
        // of maxBraking. Between -0.3 and 0 neither pedal is pressed and the car coasts.
        inputs.throttle = std::clamp(2.0f * acceleration / brain_->maxAcceleration, 0.0f, 1.0f);
    } else if (acceleration < -0.3f) {
        inputs.brake = std::clamp(-1.5f * acceleration / brain_->maxBraking, 0.0f, 1.0f);
    }
    car.SetInputs(inputs);
    network.ReportGround(position_.y - navigation_->Here(network).position.y);
}

void TrafficCar::Fields(FieldReader& fields) {
    fields("player", player)("nearDistance", nearDistance)("farDistance", farDistance)(
        "contactDistance", contactDistance)("contactSeconds", contactSeconds)("length", length)(
        "width", width);
}

}  // namespace lh
