#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class CarController;
class GameObject;
class Rigidbody;
class TrafficBrain;
class TrafficNavigation;
class TrafficNetwork;
class TrafficSpawner;

// A traffic car: the body that its brain and navigation drive. Near the player's truck it is
// a full vehicle, its Rigidbody dynamic and its CarController driving the VehicleWheels;
// further away it follows its lane as a kinematic body without casting for the ground, which
// costs next to nothing. It goes back to a full vehicle only where it finds road under it.
// It sits on the car's root with its Rigidbody, CarController, TrafficBrain and
// TrafficNavigation; the body's collider is its child "Player Sensor".
class TrafficCar : public Component {
  public:
    // The player's truck, whose distance decides how the car is driven and which the car
    // keeps behind; the spawner sets it.
    Ref<GameObject> player;
    float nearDistance = 150.0f;  // becomes a full vehicle within this many metres
    float farDistance = 170.0f;   // and kinematic again beyond this many
    float length = 4.2f;          // metres, bumper to bumper, centred on the origin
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
    void DriveKinematic(float acceleration, float dt);
    void DriveFull(float acceleration);
    void PoseOnLane();
    void CachePose();

    TrafficNetwork* network_ = nullptr;
    TrafficNavigation* navigation_ = nullptr;
    TrafficBrain* brain_ = nullptr;
    Ref<Rigidbody> body_;
    Ref<CarController> controller_;
    Ref<TrafficSpawner> spawner_;
    Ref<GameObject> trailer_;
    double nextRefresh_ = 0.0;
    bool near_ = false;
    float speed_ = 0.0f;
    glm::vec3 position_{0.0f};
    glm::vec3 forward_{0, 0, 1};
};

}  // namespace lh
