#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace lh {

class TrafficLight;

struct LanePoint {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0, 0, 1};  // unit, the way the lane's traffic drives
};

// A signal's stop line on a lane, in metres from the lane's start.
struct LaneStop {
    float s = 0.0f;
    Ref<TrafficLight> light;
};

// One direction of one road segment: the segment's centre line moved to the right of the
// driving direction, sampled at an even spacing in world space so that cars walk it without
// touching the spline or its transforms again. Distances along it (s) are metres of the
// centre line from the lane's start.
class TrafficLane {
  public:
    // Points and tangents run in driving direction, spacing metres apart (at least two).
    TrafficLane(std::string name, std::vector<LanePoint> points, float spacing, bool city);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool city() const { return city_; }
    LanePoint At(float s) const;  // s is clamped to the lane
    LanePoint start() const { return points_.front(); }
    LanePoint end() const { return points_.back(); }

    // The s of the lane point nearest to a world position, searched within window metres of a
    // guess; the horizontal distance to it in distance.
    float Project(glm::vec3 world, float guess, float window, float* distance = nullptr) const;
    // The whole lane, for a first placement.
    float ProjectAnywhere(glm::vec3 world, float* distance = nullptr) const;

    // The highest speed (m/s) at which a car may be at s and still take every curve ahead on
    // this lane at the lateral acceleration the speeds were worked out for.
    float AdvisorySpeed(float s) const;
    // Speeds along the lane: at most cruise, curves at lateralAcceleration (m/s^2), braking
    // towards each curve at braking (m/s^2).
    void ComputeSpeeds(float cruise, float lateralAcceleration, float braking);

    // Bounds of the lane in world space, for spawn and signal searches.
    glm::vec3 boundsMin() const { return min_; }
    glm::vec3 boundsMax() const { return max_; }

    // Lanes a car may take at this lane's end (never the way back), and the lane it turns
    // round onto where the road ends (the segment's other direction, or a lane starting close
    // by the other way); -1 when there is none and the car stops at the end.
    std::vector<int> next;
    int reverse = -1;
    // The lanes side by side that carry one segment's traffic one way share this number;
    // left and right are the lanes beside this one (seen in driving direction), -1 for none.
    int road = -1;
    int left = -1;
    int right = -1;
    // Stop lines in order of s.
    std::vector<LaneStop> stops;

  private:
    std::string name_;
    std::vector<LanePoint> points_;
    std::vector<float> speeds_;
    float spacing_;
    float length_;
    bool city_;
    glm::vec3 min_{0.0f};
    glm::vec3 max_{0.0f};
};

}  // namespace lh
