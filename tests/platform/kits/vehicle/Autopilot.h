#pragma once

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleInputs.h"

namespace lh::test {

// A test driver: follows a polyline on the ground at a set speed by steering at a point
// some metres ahead and working the pedals against the speed error.
class Autopilot {
  public:
    Autopilot(std::vector<glm::vec3> path, float kmh) : path_(std::move(path)), kmh_(kmh) {}

    // A straight run along +z to z = straight, then a right-hand quarter circle of the radius,
    // then a straight run along +x; points one metre apart.
    static std::vector<glm::vec3> QuarterTurn(float straight, float radius, float exit) {
        std::vector<glm::vec3> points;
        for (float z = 0; z < straight; z += 1.0f)
            points.emplace_back(0.0f, 0.0f, z);
        const float arc = radius * 1.5707963f;
        for (float s = 0; s < arc; s += 1.0f) {
            const float angle = s / radius;
            points.emplace_back(radius - radius * std::cos(angle), 0.0f,
                                straight + radius * std::sin(angle));
        }
        for (float x = radius; x < radius + exit; x += 1.0f)
            points.emplace_back(x, 0.0f, straight + radius);
        return points;
    }

    // Steers and drives the car for this step; returns the distance from the path.
    float Drive(CarController& car) {
        const Transform& own = car.transform();
        const glm::vec3 position = own.position();
        std::size_t nearest = next_;
        float best = 1e9f;
        for (std::size_t i = next_; i < std::min(path_.size(), next_ + 60); ++i) {
            const float d = Flat(path_[i] - position);
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        next_ = nearest;
        const glm::vec3 aim = path_[std::min(path_.size() - 1, nearest + kLookAhead)];
        glm::vec3 to = aim - position;
        to.y = 0;
        glm::vec3 forward = own.forward();
        forward.y = 0;
        const float angle = std::atan2(glm::cross(forward, to).y, glm::dot(forward, to));
        const float error = kmh_ - car.speed();
        VehicleInputs inputs;
        inputs.steering = std::clamp(angle * 3.0f, -1.0f, 1.0f);
        inputs.throttle = std::clamp(error * 0.3f, 0.0f, 1.0f);
        inputs.brake = std::clamp(-error * 0.2f, 0.0f, 1.0f);
        car.SetInputs(inputs);
        return best;
    }

    bool finished() const { return next_ + kLookAhead + 1 >= path_.size(); }
    std::size_t progress() const { return next_; }

  private:
    static constexpr std::size_t kLookAhead = 14;
    static float Flat(glm::vec3 v) { return std::hypot(v.x, v.z); }

    std::vector<glm::vec3> path_;
    float kmh_;
    std::size_t next_ = 0;
};

}  // namespace lh::test
