#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class CarController;
class Collider;
class GameObject;
class Rigidbody;
class TrafficBrain;
class TrafficNavigation;
class TrafficNetwork;
class TrafficSpawner;
class VehicleWheel;

// A traffic car: the body that its brain and navigation drive. Where the player's truck could
// touch it it is a full vehicle, its Rigidbody dynamic and its CarController driving the
// VehicleWheels; elsewhere it follows its lane as a kinematic body without casting for the
// ground, which costs next to nothing. It goes back to a full vehicle only where it finds road
// under it. It sits on the car's root with its Rigidbody, CarController, TrafficBrain and
// TrafficNavigation; the body's collider is its child "Player Sensor".
class TrafficCar : public Component {
  public:
    // The player's truck, whose distance decides how the car is driven and which the car
    // keeps behind; the spawner sets it.
    Ref<GameObject> player;
    // The car is a full vehicle only where the player's truck could touch it: within
    // nearDistance metres of it, or coming within contactDistance of it in the next
    // contactSeconds as both drive on. It turns kinematic again once it is clear of both by
    // farDistance - nearDistance.
    float nearDistance = 30.0f;
    float farDistance = 40.0f;
    float contactDistance = 6.0f;
    float contactSeconds = 3.0f;
    float length = 4.2f;  // metres, bumper to bumper, centred on the origin
    float width = 1.8f;

    // Finds the player's truck again, through the spawner that made the car (after the truck
    // was changed), or the object tagged "Player".
    void Refresh();
    // Puts the car on a lane at s metres from its start, driving at speed (m/s).
    void PlaceOnLane(int lane, float s, float speed);

    bool isNear() const { return near_; }
    bool placed() const;
    // Along its heading, m/s; what the brain worked with in the last step.
    float speed() const { return speed_; }
    glm::vec3 position() const { return position_; }
    glm::vec3 forward() const { return forward_; }

    TrafficNetwork* network() const { return network_; }
    TrafficNavigation& navigation() const { return *navigation_; }
    TrafficBrain& brain() const { return *brain_; }
    TrafficSpawner* spawner() const;
    void SetSpawner(TrafficSpawner* spawner);

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    friend class TrafficNetwork;

    void UpdateMode();
    bool GoNear();
    void GoFar();
    void SetInWorld(bool inWorld);
    void DriveKinematic(float acceleration, float dt);
    void DriveFull(float acceleration);
    void PoseOnLane();
    void ChangeLane(int lane);
    void CachePose();

    TrafficNetwork* network_ = nullptr;
    TrafficNavigation* navigation_ = nullptr;
    TrafficBrain* brain_ = nullptr;
    Ref<Rigidbody> body_;
    Ref<CarController> controller_;
    // The wheels pose their models every frame; a car on its lane needs none of that.
    std::vector<Ref<VehicleWheel>> wheels_;
    std::vector<Ref<Collider>> colliders_;
    Ref<TrafficSpawner> spawner_;
    Ref<GameObject> trailer_;
    // The player's body, for how fast the truck closes in; found again when player changes.
    Ref<Rigidbody> playerBody_;
    const GameObject* bodyOf_ = nullptr;
    double nextRefresh_ = 0.0;
    bool near_ = false;
    float speed_ = 0.0f;
    // Metres to the right of its lane that a kinematic car still is after changing lanes.
    float lateral_ = 0.0f;
    glm::vec3 position_{0.0f};
    glm::vec3 forward_{0, 0, 1};
};

}  // namespace lh
