#include "platform/kits/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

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
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lh {
namespace {

constexpr float kRefreshSeconds = 2.0f;
// Where a car joining the full simulation looks for road: from this high above its lane
// point, down twice as far.
constexpr float kGroundSearch = 6.0f;
constexpr float kWheelbase = 2.6f;

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float size = glm::length(v);
    return size > 1e-6f ? v / size : glm::vec3(0, 0, 1);
}

}  // namespace

void TrafficCar::Awake() {
    navigation_ = GetComponent<TrafficNavigation>();
    brain_ = GetComponent<TrafficBrain>();
    body_ = GetComponent<Rigidbody>();
    controller_ = GetComponent<CarController>();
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

bool TrafficCar::placed() const {
    return network_ && navigation_ && brain_ && navigation_->placed();
}

TrafficSpawner* TrafficCar::spawner() const {
    return spawner_.get();
}

void TrafficCar::SetSpawner(TrafficSpawner* spawner) {
    spawner_ = spawner;
}

void TrafficCar::Refresh() {
    GameObject* truck = spawner_ ? spawner_->player() : nullptr;
    player = truck ? truck : engine().world().FindWithTag("Player");
    trailer_ = engine().world().FindWithTag("Trailer");
}

void TrafficCar::PlaceOnLane(int lane, float s, float speed) {
    Awake();
    if (!network_ || !navigation_) return;
    navigation_->Place(*network_, lane, s, engine().random());
    speed_ = std::max(speed, 0.0f);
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
        if (!player) Refresh();
        trailer_ = engine().world().FindWithTag("Trailer");
        nextRefresh_ = now + kRefreshSeconds;
    }
    CachePose();
    UpdateMode();
    TrafficNetwork& network = *network_;
    if (near_) navigation_->Track(network, position_, engine().random());
    const auto obstacle = brain_->Scan(*this, network, player.get(), trailer_.get());
    brain_->Remember(obstacle);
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
    if (near_ && body_) speed_ = glm::dot(body_->velocity(), forward_);
}

void TrafficCar::UpdateMode() {
    const GameObject* truck = player.get();
    if (!truck) {
        if (near_) GoFar();
        return;
    }
    const glm::vec3 at = truck->transform().position();
    const float distance = std::hypot(at.x - position_.x, at.z - position_.z);
    if (!near_ && distance < nearDistance) {
        GoNear();
    } else if (near_ && distance > farDistance) {
        GoFar();
    }
}

bool TrafficCar::GoNear() {
    PhysicsWorld* world = engine().Get<PhysicsWorld>();
    Rigidbody* body = body_.get();
    CarController* controller = controller_.get();
    if (!world || !body || !controller) return false;
    auto mask = VehicleSettingsOf(engine()).GroundMask(engine().settings());
    if (!mask.ok()) return false;
    const LanePoint here = navigation_->Here(*network_);
    const auto ground = CastGround(*world, here.position + glm::vec3(0, kGroundSearch, 0),
                                   glm::vec3(0, -1, 0), 2 * kGroundSearch, *mask);
    // Without road under it (not streamed in yet) the car stays on its lane as it is.
    if (!ground) return false;
    network_->ReportGround(ground->point.y - here.position.y);
    transform().SetPosition(ground->point);
    transform().SetRotation(LookRotation(Flat(here.tangent), glm::vec3(0, 1, 0)));
    body->SetKinematic(false);
    body->SetVelocity(Flat(here.tangent) * speed_);
    body->SetAngularVelocity(glm::vec3(0.0f));
    controller->SetEnabled(true);
    controller->SetSemiAutomaticGear(true);
    if (!controller->engineRunning()) controller->KillOrStartEngine(true);
    near_ = true;
    CachePose();
    return true;
}

void TrafficCar::GoFar() {
    if (Rigidbody* body = body_.get()) body->SetKinematic(true);
    if (CarController* controller = controller_.get()) {
        controller->SetInputs(VehicleInputs{});
        controller->SetEnabled(false);
    }
    near_ = false;
}

void TrafficCar::DriveKinematic(float acceleration, float dt) {
    speed_ = std::max(0.0f, speed_ + acceleration * dt);
    navigation_->Advance(*network_, speed_ * dt, engine().random());
    PoseOnLane();
}

void TrafficCar::PoseOnLane() {
    const LanePoint here = navigation_->Here(*network_);
    transform().SetPosition(here.position + glm::vec3(0, network_->groundOffset(), 0));
    transform().SetRotation(LookRotation(here.tangent, glm::vec3(0, 1, 0)));
}

void TrafficCar::DriveFull(float acceleration) {
    CarController& car = *controller_;
    TrafficNetwork& network = *network_;
    const float ahead = std::clamp(speed_ * 0.9f, 6.0f, 25.0f);
    const glm::vec3 target = navigation_->Ahead(network, ahead).position;
    const glm::vec3 to = Flat(target - position_);
    const glm::vec3 forward = Flat(forward_);
    const float alpha = std::atan2(forward.z * to.x - forward.x * to.z, glm::dot(forward, to));
    const float wheels = glm::degrees(std::atan(2.0f * kWheelbase * std::sin(alpha) / ahead));
    const CarSettings& settings = car.settings();
    const float kmh = std::abs(speed_) * 3.6f;
    const float limit = settings.maxSteerAngle +
                        (settings.highSpeedSteerAngle - settings.maxSteerAngle) *
                            std::min(1.0f, kmh / std::max(settings.highSpeedSteerAt, 1.0f));

    VehicleInputs inputs;
    inputs.steering = std::clamp(wheels / std::max(limit, 1.0f), -1.0f, 1.0f);
    const auto obstacle = brain_->lastObstacle();
    const bool holding = obstacle && speed_ < 1.0f && obstacle->gap < brain_->minimumGap + 1.5f;
    if (holding) {
        inputs.brake = 1.0f;
    } else if (acceleration >= 0.0f) {
        inputs.throttle = std::clamp(2.0f * acceleration / brain_->maxAcceleration, 0.0f, 1.0f);
    } else if (acceleration < -0.3f) {
        inputs.brake = std::clamp(-1.5f * acceleration / brain_->maxBraking, 0.0f, 1.0f);
    }
    car.SetInputs(inputs);
    network.ReportGround(position_.y - navigation_->Here(network).position.y);
}

void TrafficCar::Fields(FieldReader& fields) {
    fields("player", player)("nearDistance", nearDistance)("farDistance", farDistance)(
        "length", length)("width", width);
}

}  // namespace lh
