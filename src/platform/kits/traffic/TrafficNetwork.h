#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/kits/traffic/TrafficLane.h"

namespace lh {

class GameObject;
class Random;
class TrafficCar;
class TrafficLight;
class World;

struct LaneHit {
    int lane = -1;
    float s = 0.0f;
    float distance = 0.0f;  // horizontal, metres
};

// The roads the traffic drives: every spline segment below the roads becomes two lanes, one
// each way to the right of its centre line, joined where one segment ends near where another
// begins. It also keeps the signals and the cars of the scene, so that a car finds the car
// ahead and the next stop line without searching the scene. The scene has one, on the root
// object "TrafficNetwork"; the spawner makes it when the scene has none.
class TrafficNetwork : public Component {
  public:
    static constexpr const char* kObjectName = "TrafficNetwork";

    // A road network template to copy under this object at creation; empty for none. Its copy
    // is placed as the route copies of it are.
    std::string roads;
    glm::vec3 roadsPosition{0, -2, 0};
    glm::vec3 roadsRotation{180, 0, 0};  // Euler degrees
    float laneOffset = 1.9f;             // metres from the centre line to a lane's centre
    float joinDistance = 4.0f;           // segment ends closer than this meet
    float sampleSpacing = 2.0f;          // metres between a lane's stored points
    float roadSpeed = 90.0f;             // km/h between cities
    float citySpeed = 50.0f;             // km/h on segments below an object named "City"
    float lateralAcceleration = 2.0f;    // m/s^2 the traffic takes curves at
    float braking = 2.5f;                // m/s^2 of easy braking before curves

    // The scene's network: the component on the active object "TrafficNetwork".
    static TrafficNetwork* Find(const World& world);

    // Copies a road network template under this object, placed by roadsPosition and
    // roadsRotation, and drives its segments.
    void LoadRoads(const std::string& templateName);
    // Every Spline below root, inactive ones too, becomes two lanes; lanes of earlier calls
    // are joined with the new ones.
    void AddRoads(const GameObject& root);
    void Clear();

    const std::vector<TrafficLane>& lanes() const { return lanes_; }
    const TrafficLane& lane(int index) const { return lanes_[static_cast<std::size_t>(index)]; }
    // Which lane a car takes after this one: one of its next lanes drawn at random, or the way
    // back where the road ends.
    int ChooseNext(int lane, Random& random) const;
    // The lane point nearest to a position within maxDistance metres (horizontally).
    std::optional<LaneHit> Nearest(glm::vec3 world, float maxDistance) const;

    void AddLight(TrafficLight& light);
    void RemoveLight(TrafficLight& light);
    void AddCar(TrafficCar& car);
    void RemoveCar(TrafficCar& car);
    const std::vector<TrafficCar*>& cars() const { return cars_; }

    // How far the road lies above the lane points (negative: below), learnt from the cars
    // that stand on it, so that cars away from the player ride at road height too.
    float groundOffset() const { return groundOffset_; }
    void ReportGround(float offset);

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Join(std::size_t firstNew);
    void PlaceLight(TrafficLight& light);
    void UnplaceLight(const TrafficLight& light);

    std::vector<TrafficLane> lanes_;
    std::vector<TrafficLight*> lights_;
    std::vector<TrafficCar*> cars_;
    float groundOffset_ = 0.0f;
    bool groundKnown_ = false;
};

}  // namespace lh
