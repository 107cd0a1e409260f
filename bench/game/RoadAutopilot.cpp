/*
 * Drives a truck along traffic lanes, one fixed step at a time. Each step first tries to place the
 * truck if it has no lane yet, then adds up the distance covered, updates the position along the
 * lane and finally sets the controls. Tracking has to come before driving, because the steering
 * point and the target speed are both read from the current lane, the distance along it and the
 * lane chosen to follow. That next lane is picked on entering a lane, so the look-ahead can run
 * across the join.
 */
#include "RoadAutopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/spline/LookRotation.h"
#include "platform/kits/traffic/TrafficCar.h"
#include "platform/kits/traffic/TrafficNetwork.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/GroundCast.h"
#include "platform/kits/vehicle/VehicleInputs.h"
#include "platform/kits/vehicle/VehicleSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lh {
namespace {

// Multiplying by this turns km/h into m/s and dividing turns it back: 90 km/h is 25 m/s.
constexpr float kKmh = 1.0f / 3.6f;
// The road is searched for from this high above the lane point, down twice as far: the lanes
// run a little below the road surface.
constexpr float kGroundSearch = 50.0f;
// How far either side of the last position the lane is searched for each step.
constexpr float kTrackWindow = 30.0f;
constexpr float kTruckHalfLength = 4.0f;
constexpr float kCorridor = 2.2f;  // metres either side of the truck's centre line

// The horizontal direction of a vector, at unit length. A vector with next to no horizontal part
// gives +z instead of a division by zero.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float size = glm::length(v);
    return size > 1e-6f ? v / size : glm::vec3(0, 0, 1);
}

}  // namespace

std::string RoadAutopilot::laneName() const {
    const TrafficNetwork* network = network_.get();
    return network && lane_ >= 0 ? network->lane(lane_).name() : std::string();
}

void RoadAutopilot::Start() {
    car_ = GetComponent<CarController>();
    body_ = GetComponent<Rigidbody>();
    // The keyboard and touch schemes leave an AI-driven truck alone.
    if (CarController* car = car_.get()) car->SetAiDriven(true);
}

void RoadAutopilot::FixedUpdate() {
    if (!car_ || !body_) return;
    // Placing is tried again on every fixed step until it succeeds; nothing is tracked or driven
    // before that.
    if (!placed()) {
        TrafficNetwork* network = TrafficNetwork::Find(engine().world());
        if (!network || network->lanes().empty() || !Place(*network)) return;
        network_ = network;
    }
    const TrafficNetwork* network = network_.get();
    if (!network) return;
    const glm::vec3 position = transform().position();
    travelled_ += std::hypot(position.x - last_.x, position.z - last_.z);
    last_ = position;
    Track(*network, position);
    Drive(*network, position, Flat(transform().forward()));
}

// Returns -1 when the route is empty, when no lane carries its first name, or when it has a second
// name that no lane carries; Place then fails and the truck stays unplaced.
int RoadAutopilot::StartLane(const TrafficNetwork& network) const {
    if (route.empty()) return -1;
    const auto& lanes = network.lanes();
    // Of the segment's two lanes, the one whose end leads into the route's next segment; a
    // route of one segment drives it the way its points run.
    int best = -1;
    float bestGap = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        if (lanes[i].name() != route[0]) continue;
        if (route.size() < 2) return static_cast<int>(i);
        for (const TrafficLane& next : lanes) {
            if (next.name() != route[1]) continue;
            // The lane running the right way ends close to where a lane of the next segment
            // starts, while its opposite ends at the far end, so the smallest gap settles the
            // direction.
            const float gap = glm::distance(lanes[i].end().position, next.start().position);
            if (gap < bestGap) {
                bestGap = gap;
                best = static_cast<int>(i);
            }
        }
    }
    return best;
}

// Changes nothing until every check has passed, so a failed attempt can simply be repeated on the
// next step.
bool RoadAutopilot::Place(const TrafficNetwork& network) {
    const int lane = StartLane(network);
    PhysicsWorld* world = engine().Get<PhysicsWorld>();
    if (lane < 0 || !world) return false;
    auto mask = VehicleSettingsOf(engine()).GroundMask(engine().settings());
    if (!mask.ok()) return false;
    const TrafficLane& start = network.lane(lane);
    // Stays a metre short of the lane's end: a start at 500 on a 300 m lane becomes 299.
    const float s = std::min(startAt, start.length() - 1.0f);
    const LanePoint here = start.At(s);
    const auto ground = CastGround(*world, here.position + glm::vec3(0, kGroundSearch, 0),
                                   glm::vec3(0, -1, 0), 2 * kGroundSearch, *mask);
    if (!ground) return false;
    const glm::vec3 heading = Flat(here.tangent);
    transform().SetPosition(ground->point + glm::vec3(0, 0.3f, 0));
    transform().SetRotation(LookRotation(heading, glm::vec3(0, 1, 0)));
    Rigidbody& body = *body_;
    // The truck starts already rolling along the lane, so 60 km/h becomes about 16.7 m/s; any spin
    // it had is cleared.
    body.SetVelocity(heading * (startSpeed * kKmh));
    body.SetAngularVelocity(glm::vec3(0.0f));
    CarController& car = *car_;
    if (!car.engineRunning()) car.KillOrStartEngine(true);
    // Setting the lane is what makes placed() true. The route index must be reset before
    // ChooseNext, which reads it.
    lane_ = lane;
    s_ = s;
    routeIndex_ = 0;
    next_ = ChooseNext(network, lane_);
    // Taken after the move, so the jump to the start doesn't count as distance travelled.
    last_ = transform().position();
    return true;
}

// Prefers the lane that carries the route's next name. If none of the following lanes does, it
// falls back on the straightest, even in the middle of a route.
int RoadAutopilot::ChooseNext(const TrafficNetwork& network, int lane) const {
    const TrafficLane& from = network.lane(lane);
    if (routeIndex_ + 1 < route.size()) {
        for (int next : from.next)
            if (network.lane(next).name() == route[routeIndex_ + 1]) return next;
    }
    // Past the route's end: the straightest way on, out of the cities while there is one.
    int best = -1;
    float bestScore = -std::numeric_limits<float>::max();
    for (int next : from.next) {
        const TrafficLane& candidate = network.lane(next);
        // The dot product lies between -1 and 1, so the 10 taken off for a city makes even a sharp
        // turn outside one win over going straight into one.
        const float score = glm::dot(Flat(from.end().tangent), Flat(candidate.start().tangent)) -
                            (candidate.city() ? 10.0f : 0.0f);
        if (score > bestScore) {
            bestScore = score;
            best = next;
        }
    }
    return best >= 0 ? best : from.reverse;
}

void RoadAutopilot::Track(const TrafficNetwork& network, glm::vec3 position) {
    float distance = 0.0f;
    // Searching only around the last distance keeps the truck from being matched to a far part of
    // a lane that bends back near itself.
    s_ = network.lane(lane_).Project(position, s_, kTrackWindow, &distance);
    if (s_ >= network.lane(lane_).length() - 0.5f && next_ >= 0) {
        // The index advances only when the lane being entered is the route's next segment; on
        // other lanes it waits. It must advance before ChooseNext looks for the name after it.
        if (routeIndex_ + 1 < route.size() && network.lane(next_).name() == route[routeIndex_ + 1])
            ++routeIndex_;
        lane_ = next_;
        // The old distance belonged to the lane just left, so the search begins again from the new
        // lane's start.
        s_ = network.lane(lane_).Project(position, 0.0f, kTrackWindow, &distance);
        next_ = ChooseNext(network, lane_);
    }
    laneError_ = distance;
    worstLaneError_ = std::max(worstLaneError_, distance);
}

LanePoint RoadAutopilot::Ahead(const TrafficNetwork& network, float metres) const {
    const TrafficLane& here = network.lane(lane_);
    const float at = s_ + metres;
    // Looks at most one lane further: with 10 m left, a point 25 m ahead lies 15 m into the next
    // lane.
    if (at <= here.length() || next_ < 0) return here.At(at);
    return network.lane(next_).At(at - here.length());
}

float RoadAutopilot::TargetSpeed(const TrafficNetwork& network, glm::vec3 position,
                                 glm::vec3 forward) const {
    const TrafficLane& here = network.lane(lane_);
    // Works in m/s. The next lane's limit is eased by 0.05 m/s for each metre still to go, so 100
    // m before the join it allows 5 m/s more.
    float target = std::min(cruiseSpeed * kKmh, here.AdvisorySpeed(s_));
    // The curves at the start of the next lane, within braking distance.
    if (next_ >= 0 && here.length() - s_ < 200.0f)
        target = std::min(target,
                          network.lane(next_).AdvisorySpeed(0.0f) + 0.05f * (here.length() - s_));
    // Sideways axis in the ground plane; only the size of the offset along it is used, so its sign
    // doesn't matter.
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    for (const TrafficCar* car : network.cars()) {
        const glm::vec3 offset = car->position() - position;
        const float along = glm::dot(offset, forward);
        if (along <= 0.0f || along > 120.0f || std::abs(glm::dot(offset, right)) > kCorridor)
            continue;
        // Centre distance less both half lengths, leaving roughly the space between the bumpers.
        const float gap = along - kTruckHalfLength - car->length * 0.5f;
        // Matches the other car's speed at followGap and corrects by 0.3 m/s per metre: behind a
        // car doing 20 m/s with a gap of 20 instead of 30, the target is 17.
        target = std::min(target, std::max(0.0f, car->speed() + 0.3f * (gap - followGap)));
    }
    return target;
}

void RoadAutopilot::Drive(const TrafficNetwork& network, glm::vec3 position, glm::vec3 forward) {
    CarController& car = *car_;
    const float speed = glm::dot(body_->velocity(), forward);
    // The aim point moves out with speed, to 22 m at 20 m/s. The lower bound also keeps the
    // division below away from zero.
    const float ahead = std::clamp(speed * 1.1f, 8.0f, 35.0f);
    const glm::vec3 to = Flat(Ahead(network, ahead).position - position);
    // Pure pursuit: the wheel angle of the arc through the point ahead.
    const float alpha = std::atan2(forward.z * to.x - forward.x * to.z, glm::dot(forward, to));
    // With the point 30 degrees off and 8 m ahead, a 3.8 m wheelbase gives atan(0.475), about 25
    // degrees.
    const float wheels = glm::degrees(std::atan(2.0f * wheelbase * std::sin(alpha) / ahead));
    const CarSettings& settings = car.settings();
    const float kmh = std::abs(speed) / kKmh;
    // The available angle goes linearly from the low-speed to the high-speed setting and then
    // stays there; the steering input is the wanted angle as a share of it.
    const float limit = settings.maxSteerAngle +
                        (settings.highSpeedSteerAngle - settings.maxSteerAngle) *
                            std::min(1.0f, kmh / std::max(settings.highSpeedSteerAt, 1.0f));

    VehicleInputs inputs;
    inputs.steering = std::clamp(wheels / std::max(limit, 1.0f), -1.0f, 1.0f);
    const float error = TargetSpeed(network, position, forward) - speed;
    // Full throttle comes at 2.5 m/s too slow and full brake at 5 too fast. Up to 1 m/s too fast
    // the truck coasts, which avoids switching between the pedals.
    if (error > 0.0f) {
        inputs.throttle = std::clamp(0.4f * error, 0.0f, 1.0f);
    } else if (error < -1.0f) {
        inputs.brake = std::clamp(-0.2f * error, 0.0f, 1.0f);
    }
    car.SetInputs(inputs);
}

void RoadAutopilot::Fields(FieldReader& fields) {
    fields("route", route)("startAt", startAt)("startSpeed", startSpeed)(
        "cruiseSpeed", cruiseSpeed)("wheelbase", wheelbase)("followGap", followGap);
}

}  // namespace lh
