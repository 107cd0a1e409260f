#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kits/traffic/TrafficLane.h"

namespace lh {

class CarController;
class Rigidbody;
class TrafficNetwork;

// A steady driver for the truck it sits on, so that a run can cover a fixed route without a
// player: it puts the truck on the traffic network's lane of the route's first segment, then
// follows the lanes (through the route's segments in order, the straightest way on where the
// route ends), steering by pure pursuit, at its cruise speed or the lane's advisory speed for
// the curves ahead, whichever is lower, and keeps its distance to traffic in its lane.
class RoadAutopilot : public Component {
  public:
    // Segment names in driving order; the truck starts on the first.
    std::vector<std::string> route;
    float startAt = 500.0f;     // metres along the first segment
    float startSpeed = 60.0f;   // km/h the truck is put on the road with
    float cruiseSpeed = 85.0f;  // km/h
    float wheelbase = 3.8f;     // metres, front axle to rear axle
    float followGap = 30.0f;    // metres kept to a car ahead in the lane

    // On its lane and driving; until the road under the start has joined the physics the
    // truck stands where it was authored.
    bool placed() const { return lane_ >= 0; }
    // Metres over the ground since the truck was placed.
    double travelled() const { return travelled_; }
    // Horizontal metres from the lane's centre in the last step, and the worst since placed.
    float laneError() const { return laneError_; }
    float worstLaneError() const { return worstLaneError_; }
    std::string laneName() const;

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    bool Place(const TrafficNetwork& network);
    int StartLane(const TrafficNetwork& network) const;
    int ChooseNext(const TrafficNetwork& network, int lane) const;
    void Track(const TrafficNetwork& network, glm::vec3 position);
    LanePoint Ahead(const TrafficNetwork& network, float metres) const;
    float TargetSpeed(const TrafficNetwork& network, glm::vec3 position, glm::vec3 forward) const;
    void Drive(const TrafficNetwork& network, glm::vec3 position, glm::vec3 forward);

    Ref<CarController> car_;
    Ref<Rigidbody> body_;
    Ref<TrafficNetwork> network_;
    int lane_ = -1;
    int next_ = -1;
    float s_ = 0.0f;
    std::size_t routeIndex_ = 0;
    glm::vec3 last_{0.0f};
    double travelled_ = 0.0;
    float laneError_ = 0.0f;
    float worstLaneError_ = 0.0f;
};

}  // namespace lh
