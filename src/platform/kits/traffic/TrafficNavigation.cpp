/*
 * Keeps a car's place in the network as a lane, the distance s_ along it and the next lane already
 * chosen. Place must come first; after that, Advance moves a kinematic car by distance and Track
 * follows a self-driving one by position, and both cross into the next lane through Enter. Here
 * and Ahead turn the place back into points on the road.
 */
#include "platform/kits/traffic/TrafficNavigation.h"

#include <algorithm>

#include "platform/kits/traffic/TrafficNetwork.h"

namespace lh {
namespace {

// How far a driving car may have come since the last step, with room to spare.
constexpr float kTrackWindow = 10.0f;

}  // namespace

void TrafficNavigation::Place(const TrafficNetwork& network, int lane, float s, Random& random) {
    Enter(network, lane, random);
    // Set after Enter, which resets the distance to zero.
    s_ = std::clamp(s, 0.0f, network.lane(lane).length());
}

void TrafficNavigation::Enter(const TrafficNetwork& network, int lane, Random& random) {
    lane_ = lane;
    next_ = network.ChooseNext(lane, random);
    s_ = 0.0f;
}

void TrafficNavigation::ChangeLane(const TrafficNetwork& network, int lane, Random& random) {
    const float s = s_;
    // The next lane is chosen anew, because the old choice belonged to the lane being left.
    Enter(network, lane, random);
    s_ = std::clamp(s, 0.0f, network.lane(lane).length());
}

void TrafficNavigation::Advance(const TrafficNetwork& network, float metres, Random& random) {
    if (!placed()) return;
    s_ += metres;
    // A lane shorter than a step is crossed whole; the bound keeps a broken network from
    // holding the car here forever.
    for (int guard = 0; guard < 8 && s_ >= network.lane(lane_).length(); ++guard) {
        if (next_ < 0) {
            s_ = network.lane(lane_).length();
            return;
        }
        // What is left of the step carries over: at 98 m of a 100 m lane, moving 5 m leads to 3 m
        // on the next. At a dead end the car is held at the lane's end instead.
        const float over = s_ - network.lane(lane_).length();
        Enter(network, next_, random);
        s_ = std::min(over, network.lane(lane_).length());
    }
}

void TrafficNavigation::Track(const TrafficNetwork& network, glm::vec3 position, Random& random) {
    if (!placed()) return;
    const TrafficLane& current = network.lane(lane_);
    // The search stays near the last distance, so a stretch of the same lane passing close by
    // cannot capture the car.
    s_ = current.Project(position, s_, kTrackWindow);
    if (next_ < 0 || current.length() - s_ > 0.5f) return;
    float beyond = 0;
    const float there = network.lane(next_).Project(position, 0.0f, kTrackWindow, &beyond);
    float here = 0;
    // Called just for the distance to this lane, to compare with the next lane's.
    current.Project(position, s_, 1.0f, &here);
    // Switches once the next lane is at least as close, or the car is already more than half a
    // metre along it, which covers a car running wide at the junction.
    if (beyond <= here || there > 0.5f) {
        Enter(network, next_, random);
        s_ = there;
    }
}

LanePoint TrafficNavigation::Here(const TrafficNetwork& network) const {
    return network.lane(lane_).At(s_);
}

LanePoint TrafficNavigation::Ahead(const TrafficNetwork& network, float metres) const {
    const TrafficLane& current = network.lane(lane_);
    const float at = s_ + metres;
    // From 95 m on a 100 m lane, 12 m ahead is 7 m into the next. It looks no further than that
    // lane: At clamps, so a longer reach gives its end, and a dead end gives this lane's end.
    if (at <= current.length() || next_ < 0) return current.At(at);
    return network.lane(next_).At(at - current.length());
}

float TrafficNavigation::Remaining(const TrafficNetwork& network) const {
    return network.lane(lane_).length() - s_;
}

}  // namespace lh
