#include "platform/kits/traffic/TrafficNetwork.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/traffic/TrafficCar.h"
#include "platform/kits/traffic/TrafficLight.h"

namespace lh {
namespace {

constexpr float kKmhToMs = 1.0f / 3.6f;

bool BelowCity(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (at->name() == "City") return true;
    }
    return false;
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Right of a driving direction, level with the world.
glm::vec3 RightOf(glm::vec3 tangent) {
    glm::vec3 right(tangent.z, 0.0f, -tangent.x);
    const float size = glm::length(right);
    return size > 1e-6f ? right / size : glm::vec3(1, 0, 0);
}

}  // namespace

TrafficNetwork* TrafficNetwork::Find(const World& world) {
    GameObject* object = world.Find(kObjectName);
    return object ? object->GetComponent<TrafficNetwork>() : nullptr;
}

void TrafficNetwork::LoadRoads(const std::string& templateName) {
    GameObject* copy = engine().Instantiate(templateName, &gameObject());
    if (!copy) return;
    // The segments are geometry here, not route pieces with behaviour of their own.
    copy->SetActive(false);
    copy->transform().SetLocalPosition(roadsPosition);
    copy->transform().SetLocalEulerAngles(roadsRotation);
    AddRoads(*copy);
}

void TrafficNetwork::Awake() {
    if (!roads.empty()) LoadRoads(roads);
    // Signals and cars that came before the network.
    if (const Scene* scene = engine().world().currentScene()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            const GameObject* root = scene->GetRoot(i);
            for (TrafficLight* light : root->GetComponentsInChildren<TrafficLight>())
                if (light->isActiveAndEnabled()) AddLight(*light);
            for (TrafficCar* car : root->GetComponentsInChildren<TrafficCar>())
                if (car->isActiveAndEnabled()) AddCar(*car);
        }
    }
}

void TrafficNetwork::OnDestroy() {
    for (TrafficCar* car : cars_)
        car->network_ = nullptr;
    for (TrafficLight* light : lights_)
        light->network_ = nullptr;
    cars_.clear();
    lights_.clear();
}

void TrafficNetwork::AddRoads(const GameObject& root) {
    const std::size_t firstNew = lanes_.size();
    for (const Spline* spline : root.GetComponentsInChildren<Spline>(true)) {
        const float length = spline->Length();
        if (spline->controlPointCount() < 2 || !(length > 1.0f)) continue;
        const auto count =
            static_cast<std::size_t>(std::max(2.0f, std::ceil(length / sampleSpacing) + 1));
        const float spacing = length / static_cast<float>(count - 1);
        std::vector<LanePoint> ahead;
        std::vector<LanePoint> back;
        ahead.reserve(count);
        back.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const SplinePoint at =
                spline->EvaluateWorld(static_cast<float>(i) / static_cast<float>(count - 1));
            const glm::vec3 tangent = glm::normalize(at.tangent);
            ahead.push_back({at.position + RightOf(tangent) * laneOffset, tangent});
            back.push_back({at.position + RightOf(-tangent) * laneOffset, -tangent});
        }
        std::reverse(back.begin(), back.end());
        const GameObject& segment = spline->gameObject();
        const bool city = BelowCity(segment);
        const float cruise = (city ? citySpeed : roadSpeed) * kKmhToMs;
        const int forward = static_cast<int>(lanes_.size());
        lanes_.emplace_back(segment.name(), std::move(ahead), spacing, city);
        lanes_.emplace_back(segment.name(), std::move(back), spacing, city);
        lanes_[static_cast<std::size_t>(forward)].reverse = forward + 1;
        lanes_[static_cast<std::size_t>(forward) + 1].reverse = forward;
        for (int i = forward; i <= forward + 1; ++i)
            lanes_[static_cast<std::size_t>(i)].ComputeSpeeds(cruise, lateralAcceleration, braking);
    }
    Join(firstNew);
    for (TrafficLight* light : lights_)
        PlaceLight(*light);
}

void TrafficNetwork::Join(std::size_t firstNew) {
    // A lane's end meets another's start where their centre lines meet: each lane point is
    // laneOffset to the side of it.
    const auto centre = [this](const LanePoint& p) {
        return p.position - RightOf(p.tangent) * laneOffset;
    };
    for (std::size_t a = 0; a < lanes_.size(); ++a) {
        TrafficLane& from = lanes_[a];
        const LanePoint end = from.end();
        const glm::vec3 endCentre = centre(end);
        for (std::size_t b = 0; b < lanes_.size(); ++b) {
            if (a < firstNew && b < firstNew) continue;
            if (a == b || static_cast<int>(b) == from.reverse) continue;
            const LanePoint start = lanes_[b].start();
            if (FlatDistance(endCentre, centre(start)) > joinDistance) continue;
            // No turning back onto the road just driven, whichever segment carries it.
            if (glm::dot(end.tangent, start.tangent) < -0.5f) continue;
            if (std::find(from.next.begin(), from.next.end(), static_cast<int>(b)) ==
                from.next.end())
                from.next.push_back(static_cast<int>(b));
        }
    }
}

void TrafficNetwork::Clear() {
    lanes_.clear();
    for (TrafficLight* light : lights_)
        UnplaceLight(*light);
}

int TrafficNetwork::ChooseNext(int index, Random& random) const {
    const TrafficLane& from = lane(index);
    if (from.next.empty()) return from.reverse;
    return from.next[static_cast<std::size_t>(random.Range(0, static_cast<int>(from.next.size())))];
}

std::optional<LaneHit> TrafficNetwork::Nearest(glm::vec3 world, float maxDistance) const {
    std::optional<LaneHit> best;
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        const TrafficLane& candidate = lanes_[i];
        const glm::vec3 low = candidate.boundsMin();
        const glm::vec3 high = candidate.boundsMax();
        if (world.x < low.x - maxDistance || world.x > high.x + maxDistance ||
            world.z < low.z - maxDistance || world.z > high.z + maxDistance)
            continue;
        float distance = 0;
        const float s = candidate.ProjectAnywhere(world, &distance);
        if (distance <= maxDistance && (!best || distance < best->distance))
            best = LaneHit{static_cast<int>(i), s, distance};
    }
    return best;
}

void TrafficNetwork::AddLight(TrafficLight& light) {
    if (std::find(lights_.begin(), lights_.end(), &light) != lights_.end()) return;
    lights_.push_back(&light);
    light.network_ = this;
    PlaceLight(light);
}

void TrafficNetwork::RemoveLight(TrafficLight& light) {
    UnplaceLight(light);
    std::erase(lights_, &light);
    light.network_ = nullptr;
}

void TrafficNetwork::PlaceLight(TrafficLight& light) {
    UnplaceLight(light);
    const glm::vec3 at = light.transform().position();
    const glm::vec3 driving = -light.transform().forward();
    for (TrafficLane& candidate : lanes_) {
        const glm::vec3 low = candidate.boundsMin();
        const glm::vec3 high = candidate.boundsMax();
        if (at.x < low.x - light.reach || at.x > high.x + light.reach ||
            at.z < low.z - light.reach || at.z > high.z + light.reach)
            continue;
        float distance = 0;
        const float s = candidate.ProjectAnywhere(at, &distance);
        if (distance > light.reach) continue;
        glm::vec3 tangent = candidate.At(s).tangent;
        tangent.y = 0;
        glm::vec3 facing = driving;
        facing.y = 0;
        if (glm::dot(glm::normalize(tangent), glm::normalize(facing)) < 0.7f) continue;
        candidate.stops.push_back({s, &light});
        std::sort(candidate.stops.begin(), candidate.stops.end(),
                  [](const LaneStop& a, const LaneStop& b) { return a.s < b.s; });
    }
}

void TrafficNetwork::UnplaceLight(const TrafficLight& light) {
    for (TrafficLane& candidate : lanes_) {
        std::erase_if(candidate.stops,
                      [&light](const LaneStop& stop) { return stop.light.get() == &light; });
    }
}

void TrafficNetwork::AddCar(TrafficCar& car) {
    if (std::find(cars_.begin(), cars_.end(), &car) != cars_.end()) return;
    cars_.push_back(&car);
    car.network_ = this;
}

void TrafficNetwork::RemoveCar(TrafficCar& car) {
    std::erase(cars_, &car);
    car.network_ = nullptr;
}

void TrafficNetwork::ReportGround(float offset) {
    // Slowly, so one car on a kerb does not lift every other.
    groundOffset_ = groundKnown_ ? groundOffset_ + (offset - groundOffset_) * 0.05f : offset;
    groundKnown_ = true;
}

void TrafficNetwork::Fields(FieldReader& fields) {
    fields("roads", roads)("roadsPosition", roadsPosition)("roadsRotation", roadsRotation)(
        "laneOffset", laneOffset)("joinDistance", joinDistance)("sampleSpacing", sampleSpacing)(
        "roadSpeed", roadSpeed)("citySpeed", citySpeed)("lateralAcceleration", lateralAcceleration)(
        "braking", braking);
}

}  // namespace lh
