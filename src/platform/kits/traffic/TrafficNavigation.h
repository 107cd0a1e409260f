#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/kits/traffic/TrafficLane.h"

namespace lh {

class Random;
class TrafficNetwork;

// Where a traffic car is in the road network: its lane, how far along it, and the lane it
// will take next, chosen as it enters a lane so that the car can look across the junction.
class TrafficNavigation : public Component {
  public:
    bool placed() const { return lane_ >= 0; }
    int lane() const { return lane_; }
    // -1 at a dead end: the car stops at the lane's end.
    int nextLane() const { return next_; }
    float s() const { return s_; }

    void Place(const TrafficNetwork& network, int lane, float s, Random& random);
    // Moves on by metres along the lanes, into the next ones as they come.
    void Advance(const TrafficNetwork& network, float metres, Random& random);
    // Moves across to a lane beside this one, as far along it.
    void ChangeLane(const TrafficNetwork& network, int lane, Random& random);
    // Follows a car that drives itself: the lane point nearest to its position, passing into
    // the next lane once it is there.
    void Track(const TrafficNetwork& network, glm::vec3 position, Random& random);

    LanePoint Here(const TrafficNetwork& network) const;
    // The point metres ahead along the path, through the next lane.
    LanePoint Ahead(const TrafficNetwork& network, float metres) const;
    // Metres left to the end of this lane.
    float Remaining(const TrafficNetwork& network) const;

  private:
    void Enter(const TrafficNetwork& network, int lane, Random& random);

    int lane_ = -1;
    int next_ = -1;
    float s_ = 0.0f;
};

}  // namespace lh
