#include "platform/kits/traffic/TrafficBrain.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/traffic/TrafficCar.h"
#include "platform/kits/traffic/TrafficLight.h"
#include "platform/kits/traffic/TrafficNavigation.h"
#include "platform/kits/traffic/TrafficNetwork.h"
#include "platform/physics/Rigidbody.h"

namespace lh {
namespace {

// Half the width of the corridor in which a vehicle ahead is in the car's way.
constexpr float kCorridor = 2.2f;
// Vehicles off the car's lanes are only looked for this close.
constexpr float kNearSight = 35.0f;
// m/s at which a car turns round at the end of a road.
constexpr float kTurnRoundSpeed = 3.0f;
// Metres before a lane's end within which cars keep their lane.
constexpr float kLaneChangeRoom = 80.0f;

void Closer(std::optional<TrafficObstacle>& best, TrafficObstacle candidate) {
    if (!best || candidate.gap < best->gap) best = candidate;
}

// A vehicle that is not on the car's lanes (the player's, or a car where lanes meet): in the
// way when it is ahead within the corridor and not coming the other way.
std::optional<TrafficObstacle> InCorridor(const TrafficCar& car, glm::vec3 at, glm::vec3 heading,
                                          glm::vec3 velocity, float halfLength,
                                          TrafficObstacle::Kind kind) {
    const glm::vec3 to = at - car.position();
    const glm::vec3 forward = car.forward();
    const float ahead = to.x * forward.x + to.z * forward.z;
    if (ahead <= 0.0f || ahead > kNearSight + halfLength) return std::nullopt;
    const float side = std::abs(to.x * forward.z - to.z * forward.x);
    if (side > kCorridor) return std::nullopt;
    if (heading.x * forward.x + heading.z * forward.z < 0.7f &&
        kind == TrafficObstacle::Kind::Vehicle)
        return std::nullopt;
    const float gap = ahead - halfLength - car.length * 0.5f;
    return TrafficObstacle{std::max(gap, 0.0f),
                           std::max(0.0f, velocity.x * forward.x + velocity.z * forward.z), kind};
}

glm::vec3 VelocityOf(const GameObject& object) {
    const Rigidbody* body = object.GetComponent<Rigidbody>();
    return body ? body->velocity() : glm::vec3(0.0f);
}

}  // namespace

void TrafficBrain::Awake() {
    if (!factorSet_) speedFactor_ = engine().random().Range(speedFactorMin, speedFactorMax);
}

float TrafficBrain::FreeSpeed(const TrafficCar& car, const TrafficNetwork& network) const {
    const TrafficNavigation& nav = car.navigation();
    const TrafficLane& lane = network.lane(nav.lane());
    const float remaining = lane.length() - nav.s();
    // A dead end is taken as a lane into which the car must arrive at a standstill.
    float intoNext = nav.nextLane() >= 0 ? network.lane(nav.nextLane()).AdvisorySpeed(0.0f) : 0.0f;
    if (nav.nextLane() >= 0 && nav.nextLane() == lane.reverse)
        intoNext = std::min(intoNext, kTurnRoundSpeed);
    const float beforeNext =
        std::sqrt(intoNext * intoNext + 2.0f * comfortableBraking * std::max(remaining, 0.0f));
    return std::min(lane.AdvisorySpeed(nav.s()), beforeNext) * speedFactor_;
}

std::optional<TrafficObstacle> TrafficBrain::Scan(const TrafficCar& car,
                                                  const TrafficNetwork& network,
                                                  const GameObject* player,
                                                  const GameObject* trailer) const {
    std::optional<TrafficObstacle> best;
    const TrafficNavigation& nav = car.navigation();
    const int lane = nav.lane();
    const int next = nav.nextLane();
    const float s = nav.s();
    const float front = s + car.length * 0.5f;
    const float remaining = network.lane(lane).length() - s;

    for (const TrafficCar* other : network.cars()) {
        if (other == &car || !other->placed()) continue;
        const TrafficNavigation& them = other->navigation();
        const float half = other->length * 0.5f;
        const float theirSpeed = std::max(other->speed(), 0.0f);
        // Metres from the car's front to the other's back along the car's path, if it is on it.
        std::optional<float> gap;
        if (them.lane() == lane && them.s() > s) {
            gap = them.s() - half - front;
        } else if (them.lane() == next && next != lane) {
            gap = remaining + them.s() - half - car.length * 0.5f;
        } else if (next >= 0 && them.nextLane() == next && them.lane() != lane) {
            // Both are about to take the same lane: the one nearer to it goes first.
            const float theirRemaining = network.lane(them.lane()).length() - them.s();
            if (theirRemaining < remaining || (theirRemaining == remaining && other < &car))
                gap = remaining - theirRemaining - half - car.length * 0.5f;
        }
        if (gap && *gap > -car.length && *gap < lookAhead) {
            Closer(best, {std::max(*gap, 0.0f), theirSpeed, TrafficObstacle::Kind::Vehicle});
        } else if (!gap) {
            const glm::vec3 heading = other->forward();
            if (auto near = InCorridor(car, other->position(), heading, heading * theirSpeed, half,
                                       TrafficObstacle::Kind::Vehicle))
                Closer(best, *near);
        }
    }

    const auto vehicle = [&](const GameObject* object, float objectLength) {
        if (!object || !object->activeInHierarchy()) return;
        const Transform& at = object->transform();
        if (auto near = InCorridor(car, at.position(), at.forward(), VelocityOf(*object),
                                   objectLength * 0.5f, TrafficObstacle::Kind::Player))
            Closer(best, *near);
    };
    vehicle(player, truckLength);
    vehicle(trailer, trailerLength);

    // Signals: stop for red, and for amber while a comfortable stop is still possible.
    const float speed = std::max(car.speed(), 0.0f);
    const auto stopLine = [&](const TrafficLane& on, float base) {
        for (const LaneStop& stop : on.stops) {
            const float distance = base + stop.s;
            if (distance < -0.5f) continue;
            if (distance > lookAhead) return true;
            const TrafficLight* light = stop.light.get();
            if (!light || light->isGreen()) continue;
            const bool amber = light->state() == TrafficLightState::Amber;
            if (amber && speed * speed > 2.0f * comfortableBraking * std::max(distance, 0.0f))
                continue;
            Closer(best, {std::max(distance, 0.0f), 0.0f, TrafficObstacle::Kind::StopLine});
            return true;
        }
        return false;
    };
    if (!stopLine(network.lane(lane), -front) && next != lane && next >= 0)
        stopLine(network.lane(next), remaining - car.length * 0.5f);
    if (next < 0 && remaining - car.length * 0.5f < lookAhead)
        Closer(best, {std::max(remaining - car.length * 0.5f, 0.0f), 0.0f,
                      TrafficObstacle::Kind::StopLine});
    return best;
}

int TrafficBrain::ChooseLane(const TrafficCar& car, const TrafficNetwork& network,
                             const GameObject* player,
                             const std::optional<TrafficObstacle>& obstacle) {
    const double now = engine().clock().Time();
    if (now - lastChange_ < laneChangeSeconds) return -1;
    const TrafficNavigation& nav = car.navigation();
    const TrafficLane& lane = network.lane(nav.lane());
    if (lane.left < 0 && lane.right < 0) return -1;
    // Not in the last stretch before a junction, where the lanes part or meet.
    if (lane.length() - nav.s() < kLaneChangeRoom) return -1;
    const float free = FreeSpeed(car, network);
    const bool heldUp = obstacle && obstacle->kind != TrafficObstacle::Kind::StopLine &&
                        obstacle->speed < free * 0.9f &&
                        obstacle->gap < std::max(40.0f, car.speed() * 3.0f);
    int to = -1;
    // Pulling out pays only where the lane beside is free well past what holds the car up.
    if (heldUp && lane.left >= 0 &&
        RoomOn(car, network, player, lane.left, obstacle->gap + 40.0f)) {
        to = lane.left;
    } else if (!heldUp && lane.right >= 0 && RoomOn(car, network, player, lane.right, 120.0f)) {
        to = lane.right;
    }
    if (to >= 0) lastChange_ = now;
    return to;
}

bool TrafficBrain::RoomOn(const TrafficCar& car, const TrafficNetwork& network,
                          const GameObject* player, int lane, float aheadClear) const {
    const float s = car.navigation().s();
    const float speed = std::max(car.speed(), 0.0f);
    const float free = FreeSpeed(car, network);
    for (const TrafficCar* other : network.cars()) {
        if (other == &car || !other->placed() || other->navigation().lane() != lane) continue;
        const float theirSpeed = std::max(other->speed(), 0.0f);
        const float apart = other->navigation().s() - s;
        const float bodies = (other->length + car.length) * 0.5f;
        if (apart >= 0.0f) {
            // Ahead: no closer than the time gap, and no slower car within aheadClear.
            const float gap = apart - bodies;
            if (gap < minimumGap + speed * timeGap) return false;
            if (gap < aheadClear && theirSpeed < free * 0.9f) return false;
        } else {
            // Behind: the car there keeps its time gap without braking hard.
            const float gap = -apart - bodies;
            const float closing = std::max(0.0f, theirSpeed - speed);
            if (gap <
                minimumGap + theirSpeed * timeGap + closing * closing / (2 * comfortableBraking))
                return false;
        }
    }
    if (player && player->activeInHierarchy()) {
        // The truck and its trailer behind it, seen from the spot the car moves to.
        const LanePoint spot = network.lane(lane).At(s);
        const glm::vec3 to = player->transform().position() - spot.position;
        const float along = to.x * spot.tangent.x + to.z * spot.tangent.z;
        const float side = std::abs(to.x * spot.tangent.z - to.z * spot.tangent.x);
        const float reach = minimumGap + speed * timeGap + truckLength;
        if (side < kCorridor + 1.0f &&
            along > -(truckLength + trailerLength + 2 * minimumGap + 10.0f) &&
            along < reach + aheadClear * 0.25f)
            return false;
    }
    return true;
}

float TrafficBrain::Acceleration(float speed, float freeSpeed,
                                 const std::optional<TrafficObstacle>& obstacle) const {
    const float v = std::max(speed, 0.0f);
    const float v0 = std::max(freeSpeed, 0.1f);
    float a = maxAcceleration * (1.0f - std::pow(v / v0, 4.0f));
    if (obstacle) {
        const float closing = v - obstacle->speed;
        const float wanted =
            minimumGap +
            std::max(0.0f,
                     v * timeGap +
                         v * closing / (2.0f * std::sqrt(maxAcceleration * comfortableBraking)));
        const float gap = std::max(obstacle->gap, 0.1f);
        a -= maxAcceleration * (wanted / gap) * (wanted / gap);
    }
    return std::clamp(a, -maxBraking, maxAcceleration);
}

void TrafficBrain::Fields(FieldReader& fields) {
    fields("speedFactorMin", speedFactorMin)("speedFactorMax", speedFactorMax)(
        "maxAcceleration", maxAcceleration)("comfortableBraking", comfortableBraking)(
        "maxBraking", maxBraking)("minimumGap", minimumGap)("timeGap", timeGap)(
        "lookAhead", lookAhead)("laneChangeSeconds", laneChangeSeconds)("truckLength", truckLength)(
        "trailerLength", trailerLength);
}

}  // namespace lh
