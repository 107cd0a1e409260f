#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kits/traffic/TrafficLane.h"

namespace lh {

class GameObject;
class Random;
class Spline;
class TrafficCar;
class TrafficLight;
class World;

struct LaneHit {
    int lane = -1;
    float s = 0.0f;
    float distance = 0.0f;  // horizontal, metres
};

// The roads the traffic drives: every spline segment below the roads becomes lanes, laid out
// by the first of its layouts that names the segment: a one-way carriageway gets its lanes
// side by side about its centre line, all driven one way; a two-way street gets its lanes
// each way to the right of the centre line, and so does a segment no layout names (one lane
// each way, laneOffset from the centre). A lane's end is joined to the nearest lane of each
// segment that begins there. It also keeps the signals and the cars of the scene, so that a
// car finds the car ahead and the next stop line without searching the scene. The scene has
// one, on the root object "TrafficNetwork"; the spawner makes it when the scene has none.
class TrafficNetwork : public Component {
  public:
    static constexpr const char* kObjectName = "TrafficNetwork";

    // How one kind of road of the network carries its traffic.
    struct Layout {
        // The segments below an object of this name (or so named); empty for any.
        std::string under;
        // Only those whose own names contain this; empty for any.
        std::string named;
        int lanes = 1;  // side by side in each direction the road is driven
        float laneWidth = 3.5f;
        bool twoWay = false;
        // A one-way road driven from its last control point to its first.
        bool reversed = false;

        void Fields(FieldReader& fields);
    };

    // A road network template to copy under this object at creation; empty for none. Its copy
    // is placed as the route copies of it are.
    std::string roads;
    glm::vec3 roadsPosition{0, -2, 0};
    glm::vec3 roadsRotation{180, 0, 0};  // Euler degrees
    std::vector<Layout> layouts;
    float laneOffset = 1.9f;    // metres from the centre line to a lane's centre, unlaid roads
    float joinDistance = 4.0f;  // lane ends closer than this to a lane's start lead into it
    // A dead end turns the car round onto a lane starting the other way within this distance.
    float turnDistance = 12.0f;
    float sampleSpacing = 2.0f;        // metres between a lane's stored points
    float roadSpeed = 90.0f;           // km/h between cities
    float citySpeed = 50.0f;           // km/h on segments below an object named "City"
    float lateralAcceleration = 2.0f;  // m/s^2 the traffic takes curves at
    float braking = 2.5f;              // m/s^2 of easy braking before curves

    // The scene's network: the component on the active object "TrafficNetwork".
    static TrafficNetwork* Find(const World& world);

    // Copies a road network template under this object, placed by roadsPosition and
    // roadsRotation, and drives its segments.
    void LoadRoads(const std::string& templateName);
    // Every Spline below root, inactive ones too, becomes the lanes of its layout; lanes of
    // earlier calls are joined with the new ones.
    void AddRoads(const GameObject& root);
    void Clear();

    const std::vector<TrafficLane>& lanes() const { return lanes_; }
    const TrafficLane& lane(int index) const { return lanes_[static_cast<std::size_t>(index)]; }
    // The layout that lays a segment out, or none.
    const Layout* LayoutOf(const GameObject& segment) const;

    // Which lane a car takes after this one: one of its next lanes drawn at random, the way
    // back where the road ends, or -1 at a dead end with no way back.
    int ChooseNext(int lane, Random& random) const;
    // The lane point nearest to a position within maxDistance metres (horizontally).
    std::optional<LaneHit> Nearest(glm::vec3 world, float maxDistance) const;

    void AddLight(TrafficLight& light);
    void RemoveLight(TrafficLight& light);
    void AddCar(TrafficCar& car);
    void RemoveCar(TrafficCar& car);
    const std::vector<TrafficCar*>& cars() const { return cars_; }

    // The player's trailer (the object tagged "Trailer"), looked for at most every few
    // seconds for all the cars together.
    GameObject* Trailer();

    // How far the road lies above the lane points (negative: below), learnt from the cars
    // that stand on it, so that cars away from the player ride at road height too.
    float groundOffset() const { return groundOffset_; }
    void ReportGround(float offset);

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void AddSegment(const Spline& spline);
    void Join(std::size_t firstNew);
    void TurnDeadEnds();
    void PlaceLight(TrafficLight& light);
    void UnplaceLight(const TrafficLight& light);

    std::vector<TrafficLane> lanes_;
    std::vector<TrafficLight*> lights_;
    std::vector<TrafficCar*> cars_;
    int roads_ = 0;
    Ref<GameObject> trailer_;
    double trailerFound_ = -1e9;
    float groundOffset_ = 0.0f;
    bool groundKnown_ = false;
};

}  // namespace lh
