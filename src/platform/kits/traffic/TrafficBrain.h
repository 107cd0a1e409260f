#pragma once

#include <optional>

#include "platform/core/Component.h"

namespace lh {

class GameObject;
class TrafficCar;
class TrafficNetwork;

// What a traffic car has to stay behind: the gap from its front to the obstacle, and the
// obstacle's speed along the car's way (m/s; 0 for a stop line).
struct TrafficObstacle {
    enum class Kind { Vehicle, Player, StopLine };
    float gap = 0.0f;
    float speed = 0.0f;
    Kind kind = Kind::Vehicle;
};

// The traffic brain: how a car drives. It follows its lane at its own share of the lane's
// speed, slower into curves, keeps a time gap to what is ahead (the car ahead on its way, a
// car it merges with, the player's truck and trailer) and stops at the stop line of a
// signal that is red, or amber while it can still stop easily. The acceleration it asks for
// is the intelligent driver model's, which keeps a column of cars free of collisions. On a
// carriageway of several lanes it passes slower vehicles on the left and keeps right after.
class TrafficBrain : public Component {
  public:
    // Each car drives at a share of the lane speed drawn between these at creation.
    float speedFactorMin = 0.85f;
    float speedFactorMax = 1.05f;
    float maxAcceleration = 1.5f;     // m/s^2
    float comfortableBraking = 2.5f;  // m/s^2
    float maxBraking = 8.0f;          // m/s^2
    float minimumGap = 3.0f;          // metres left to the obstacle at a standstill
    float timeGap = 1.4f;             // seconds
    float lookAhead = 150.0f;         // metres searched ahead
    float laneChangeSeconds = 6.0f;   // at least this long between two lane changes
    // Lengths of the player's truck and of its trailer, whose origins are their centres.
    float truckLength = 7.0f;
    float trailerLength = 14.0f;

    float speedFactor() const { return speedFactor_; }
    void SetSpeedFactor(float factor) {
        speedFactor_ = factor;
        factorSet_ = true;
    }

    // The speed (m/s) the car would drive at on an empty road where it is now.
    float FreeSpeed(const TrafficCar& car, const TrafficNetwork& network) const;
    // The nearest thing ahead of the car that it must keep behind, if any within lookAhead.
    std::optional<TrafficObstacle> Scan(const TrafficCar& car, const TrafficNetwork& network,
                                        const GameObject* player, const GameObject* trailer) const;
    // The lane beside its own that the car should move to, or -1: to the left past a slower
    // vehicle that holds it up, back to the right once the road there is clear; only where
    // the move leaves room before and behind it, also to the player's truck and trailer.
    int ChooseLane(const TrafficCar& car, const TrafficNetwork& network, const GameObject* player,
                   const std::optional<TrafficObstacle>& obstacle);

    // The acceleration (m/s^2) to ask for at a speed, towards a free speed, behind an
    // obstacle; between -maxBraking and maxAcceleration.
    float Acceleration(float speed, float freeSpeed,
                       const std::optional<TrafficObstacle>& obstacle) const;

    // What held the car back in its last decision.
    std::optional<TrafficObstacle> lastObstacle() const { return last_; }
    void Remember(const std::optional<TrafficObstacle>& obstacle) { last_ = obstacle; }

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;

  private:
    bool RoomOn(const TrafficCar& car, const TrafficNetwork& network, const GameObject* player,
                int lane, float aheadClear) const;

    float speedFactor_ = 1.0f;
    double lastChange_ = -1e9;
    bool factorSet_ = false;
    std::optional<TrafficObstacle> last_;
};

}  // namespace lh
