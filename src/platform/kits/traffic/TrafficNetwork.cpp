/*
 * Turns road splines into driving lanes and links them into a graph that cars follow from lane end
 * to lane start. AddRoads runs the chain: it samples the segments into offset lanes, joins lane
 * ends to nearby starts, gives leftover dead ends a way back, then puts the signals on the lanes
 * they govern. Lanes refer to one another by index into lanes_, so those indices hold until Clear.
 * Cars and lights are plain pointers paired with a back pointer to the network, which RemoveCar,
 * RemoveLight and OnDestroy undo.
 */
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

// Starts at the object itself, so a segment that is named "City" counts too. The name has to match
// exactly.
bool BelowCity(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (at->name() == "City") return true;
    }
    return false;
}

// Leaves height out, so a step or slope between two road pieces does not count towards their
// distance.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Right of a driving direction, level with the world.
glm::vec3 RightOf(glm::vec3 tangent) {
    // A quarter turn about the vertical axis: driving along +z (0, 0, 1) gives +x (1, 0, 0). A
    // vertical tangent leaves no level direction to normalise, hence the fixed fallback below.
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
    // The copy has to be in place before AddRoads, which samples the splines in world space and
    // stores the resulting points; moving the copy afterwards would not move the lanes.
    copy->transform().SetLocalPosition(roadsPosition);
    copy->transform().SetLocalEulerAngles(roadsRotation);
    AddRoads(*copy);
}

// Loads the roads first, so that each light found below is placed on finished lanes. AddLight and
// AddCar ignore what is already registered, so one that has announced itself before is not listed
// twice.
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
    // Sets the back pointers directly, because RemoveCar and RemoveLight would erase from the very
    // list being walked. Without this the cars and lights would keep a pointer to a destroyed
    // network.
    for (TrafficCar* car : cars_)
        car->network_ = nullptr;
    for (TrafficLight* light : lights_)
        light->network_ = nullptr;
    cars_.clear();
    lights_.clear();
}

void TrafficNetwork::AddRoads(const GameObject& root) {
    // Lanes from this index on are new. Join uses the mark to skip pairs that an earlier call has
    // already dealt with.
    const std::size_t firstNew = lanes_.size();
    for (const Spline* spline : root.GetComponentsInChildren<Spline>(true))
        AddSegment(*spline);
    Join(firstNew);
    TurnDeadEnds();
    // New lanes may lie within reach of lights registered earlier. PlaceLight takes a light off
    // its lanes first, so repeating it leaves no double stops.
    for (TrafficLight* light : lights_)
        PlaceLight(*light);
}

// The first layout that fits wins, so a narrow one must stand before a general one in the list.
// "named" matches any part of the segment's name, while "under" must equal the whole name of the
// segment or of an ancestor; when both are set, both must hold.
const TrafficNetwork::Layout* TrafficNetwork::LayoutOf(const GameObject& segment) const {
    for (const Layout& layout : layouts) {
        if (!layout.named.empty() && segment.name().find(layout.named) == std::string::npos)
            continue;
        if (layout.under.empty()) return &layout;
        for (const GameObject* at = &segment; at; at = at->parent()) {
            if (at->name() == layout.under) return &layout;
        }
    }
    return nullptr;
}

void TrafficNetwork::AddSegment(const Spline& spline) {
    const float length = spline.Length();
    // Written as a negation so that a NaN length is turned away as well.
    if (spline.controlPointCount() < 2 || !(length > 1.0f)) return;
    const auto count =
        static_cast<std::size_t>(std::max(2.0f, std::ceil(length / sampleSpacing) + 1));
    const float spacing = length / static_cast<float>(count - 1);
    std::vector<LanePoint> centre;
    centre.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const SplinePoint at =
            spline.EvaluateWorld(static_cast<float>(i) / static_cast<float>(count - 1));
        centre.push_back({at.position, glm::normalize(at.tangent)});
    }

    // Each way the segment is driven, with its lanes' offsets to the right of that way.
    struct Way {
        // True when driven from the first control point to the last.
        bool along = true;
        std::vector<float> offsets;
    };
    std::vector<Way> ways;
    if (const Layout* layout = LayoutOf(spline.gameObject())) {
        const int lanes = std::max(layout->lanes, 1);
        const float width = layout->laneWidth;
        if (layout->twoWay) {
            for (const bool along : {true, false}) {
                Way& way = ways.emplace_back(Way{along, {}});
                // Lane centres count outwards from the centre line: two lanes of 3.5 m lie at 1.75
                // and 5.25 to the right. The other way uses the same numbers, as its own right is
                // the opposite side.
                for (int i = 0; i < lanes; ++i)
                    way.offsets.push_back((static_cast<float>(i) + 0.5f) * width);
            }
        } else {
            Way& way = ways.emplace_back(Way{!layout->reversed, {}});
            // Centres the lanes on the spline: three lanes of 3.5 m lie at -3.5, 0 and 3.5, two at
            // -1.75 and 1.75.
            for (int i = 0; i < lanes; ++i)
                way.offsets.push_back(
                    (static_cast<float>(i) - static_cast<float>(lanes - 1) * 0.5f) * width);
        }
    } else {
        ways = {{true, {laneOffset}}, {false, {laneOffset}}};
    }

    const GameObject& segment = spline.gameObject();
    const bool city = BelowCity(segment);
    const float cruise = (city ? citySpeed : roadSpeed) * kKmhToMs;
    std::vector<int> firstOfWay;
    for (const Way& way : ways) {
        firstOfWay.push_back(static_cast<int>(lanes_.size()));
        // Each way gets a road number of its own, shared by its side-by-side lanes. Join looks for
        // the nearest lane per road number, and uses roads_ as the size of its table.
        const int road = roads_++;
        for (const float offset : way.offsets) {
            std::vector<LanePoint> points;
            points.reserve(count);
            for (const LanePoint& c : centre) {
                // The tangent is flipped before RightOf, so that the offset falls to the right of
                // the way actually driven.
                const glm::vec3 tangent = way.along ? c.tangent : -c.tangent;
                points.push_back({c.position + RightOf(tangent) * offset, tangent});
            }
            // Points must run in driving order, since end() and start() decide what joins what.
            if (!way.along) std::reverse(points.begin(), points.end());
            TrafficLane& lane =
                lanes_.emplace_back(segment.name(), std::move(points), spacing, city);
            lane.road = road;
            lane.ComputeSpeeds(cruise, lateralAcceleration, braking);
            // The offsets run from left to right of the driving direction.
            const int index = static_cast<int>(lanes_.size()) - 1;
            // The first lane of a way has no left neighbour; comparing with the way's first index
            // keeps it from being linked to a lane of the way before.
            if (index > firstOfWay.back()) {
                lane.left = index - 1;
                lanes_[static_cast<std::size_t>(index) - 1].right = index;
            }
        }
    }
    // A two-way street's dead end turns its cars round into the same lane the other way.
    if (ways.size() == 2) {
        // Both ways hold equally many lanes, so lane i pairs with lane i: with two lanes each way
        // starting at index 10, 10 pairs with 12 and 11 with 13, inner with inner and outer with
        // outer.
        const std::size_t lanes = ways[0].offsets.size();
        for (std::size_t i = 0; i < lanes; ++i) {
            const auto a = static_cast<std::size_t>(firstOfWay[0]) + i;
            const auto b = static_cast<std::size_t>(firstOfWay[1]) + i;
            lanes_[a].reverse = static_cast<int>(b);
            lanes_[b].reverse = static_cast<int>(a);
        }
    }
}

void TrafficNetwork::Join(std::size_t firstNew) {
    // Where one segment begins at another's end, each lane leads into the nearest lanes of the
    // new segment: the lane in line with it, or every lane equally near where a road widens or
    // narrows.
    constexpr float kEquallyNear = 0.5f;
    std::vector<float> nearest(static_cast<std::size_t>(roads_));
    for (std::size_t a = 0; a < lanes_.size(); ++a) {
        TrafficLane& from = lanes_[a];
        const LanePoint end = from.end();
        // Whether lane b may follow lane a at all, before distance is looked at. The last test
        // admits changes of direction up to 120 degrees, where the cosine is -0.5. Both passes
        // below must use the same test, or the nearest distance would come from a lane that cannot
        // be joined.
        const auto leads = [&](std::size_t b) {
            if (a < firstNew && b < firstNew) return false;
            if (a == b || static_cast<int>(b) == from.reverse) return false;
            if (lanes_[b].road == from.road) return false;
            // No turning back onto the road just driven, whichever segment carries it.
            return glm::dot(end.tangent, lanes_[b].start().tangent) >= -0.5f;
        };
        // First pass: the smallest distance per road. The second pass then takes the lanes within
        // kEquallyNear of it. Where two 3.5 m lanes widen to three, the left one ends 1.75 m from
        // both the left and the middle lane and leads into both.
        std::fill(nearest.begin(), nearest.end(), joinDistance);
        for (std::size_t b = 0; b < lanes_.size(); ++b) {
            if (!leads(b)) continue;
            float& best = nearest[static_cast<std::size_t>(lanes_[b].road)];
            best = std::min(best, FlatDistance(end.position, lanes_[b].start().position));
        }
        for (std::size_t b = 0; b < lanes_.size(); ++b) {
            if (!leads(b)) continue;
            const float distance = FlatDistance(end.position, lanes_[b].start().position);
            // The first test is needed beside the second: a road with nothing in range keeps
            // joinDistance as its nearest, and 4.0 + 0.5 would let in a lane 4.3 m away.
            if (distance > joinDistance ||
                distance > nearest[static_cast<std::size_t>(lanes_[b].road)] + kEquallyNear)
                continue;
            // A lane listed twice would be drawn twice as often by ChooseNext.
            if (std::find(from.next.begin(), from.next.end(), static_cast<int>(b)) ==
                from.next.end())
                from.next.push_back(static_cast<int>(b));
        }
    }
}

void TrafficNetwork::TurnDeadEnds() {
    // A one-way road that ends where another starts back the way it came (the end of a city's
    // road in, beside its road out) turns its cars round there.
    for (TrafficLane& from : lanes_) {
        // Must run after Join, as an empty next is what marks a dead end. Lanes of two-way
        // segments already have their way back.
        if (!from.next.empty() || from.reverse >= 0) continue;
        float best = turnDistance;
        for (std::size_t b = 0; b < lanes_.size(); ++b) {
            const TrafficLane& to = lanes_[b];
            // The reverse of the test in Join: here the other lane must head back by more than 120
            // degrees.
            if (to.road == from.road || glm::dot(from.end().tangent, to.start().tangent) >= -0.5f)
                continue;
            const float distance = FlatDistance(from.end().position, to.start().position);
            if (distance <= best) {
                best = distance;
                from.reverse = static_cast<int>(b);
            }
        }
    }
}

// Lights and cars stay registered, so a later AddRoads places the lights again. Lane indices
// obtained before this call, such as those in a LaneHit, no longer hold.
void TrafficNetwork::Clear() {
    lanes_.clear();
    roads_ = 0;
    for (TrafficLight* light : lights_)
        UnplaceLight(*light);
}

int TrafficNetwork::ChooseNext(int index, Random& random) const {
    const TrafficLane& from = lane(index);
    // The way back is a last resort: a lane that leads anywhere does not turn round, even if it
    // has a reverse.
    if (from.next.empty()) return from.reverse;
    return from.next[static_cast<std::size_t>(random.Range(0, static_cast<int>(from.next.size())))];
}

std::optional<LaneHit> TrafficNetwork::Nearest(glm::vec3 world, float maxDistance) const {
    std::optional<LaneHit> best;
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        const TrafficLane& candidate = lanes_[i];
        const glm::vec3 low = candidate.boundsMin();
        const glm::vec3 high = candidate.boundsMax();
        // A cheap test against the lane's box, widened by maxDistance, spares far lanes the
        // projection onto their points.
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
    // Taken off the lanes first, so that no stop is left for a light the network has forgotten.
    UnplaceLight(light);
    std::erase(lights_, &light);
    light.network_ = nullptr;
}

void TrafficNetwork::PlaceLight(TrafficLight& light) {
    UnplaceLight(light);
    const glm::vec3 at = light.transform().position();
    // A signal faces the traffic it governs, so that traffic drives against its forward direction.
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
        // Compared level, so a slope does not matter. 0.7 is the cosine of about 45 degrees:
        // crossing and oncoming lanes within reach get no stop, while several lanes side by side
        // can each get one.
        if (glm::dot(glm::normalize(tangent), glm::normalize(facing)) < 0.7f) continue;
        candidate.stops.push_back({s, &light});
        // Keeps the stops in driving order, whatever the order in which lights were added.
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

// Shortens the list that cars() hands out by reference, so it must not be called from a loop over
// that list.
void TrafficNetwork::RemoveCar(TrafficCar& car) {
    std::erase(cars_, &car);
    car.network_ = nullptr;
}

GameObject* TrafficNetwork::Trailer() {
    constexpr double kTrailerSeconds = 2.0;
    const double now = engine().clock().Time();
    // A missing trailer is remembered as well, so the search is not repeated for each car. The
    // second test searches again when the clock has gone back, which would otherwise hold the old
    // result until it caught up.
    if (now - trailerFound_ >= kTrailerSeconds || now < trailerFound_) {
        trailer_ = engine().world().FindWithTag("Trailer");
        trailerFound_ = now;
    }
    return trailer_.get();
}

// The first report is taken whole, later ones move the value by a twentieth of the difference:
// from 2.0, a report of 2.2 gives 2.01.
void TrafficNetwork::ReportGround(float offset) {
    // Slowly, so one car on a kerb does not lift every other.
    groundOffset_ = groundKnown_ ? groundOffset_ + (offset - groundOffset_) * 0.05f : offset;
    groundKnown_ = true;
}

void TrafficNetwork::Layout::Fields(FieldReader& fields) {
    fields("under", under)("named", named)("lanes", lanes)("laneWidth", laneWidth)(
        "twoWay", twoWay)("reversed", reversed);
}

void TrafficNetwork::Fields(FieldReader& fields) {
    fields("roads", roads)("roadsPosition", roadsPosition)("roadsRotation", roadsRotation)(
        "layouts", layouts)("laneOffset", laneOffset)("joinDistance", joinDistance)(
        "turnDistance", turnDistance)("sampleSpacing", sampleSpacing)("roadSpeed", roadSpeed)(
        "citySpeed", citySpeed)("lateralAcceleration", lateralAcceleration)("braking", braking);
}

}  // namespace lh
