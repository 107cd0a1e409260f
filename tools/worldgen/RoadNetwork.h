#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "WorldDescription.h"

namespace lh::worldgen {

class Landscape;
class Noise;

// Motorway cross-section, metres from the centre line.
struct MotorwayProfile {
    static constexpr float kMedianHalf = 2.0f;  // barrier in the middle
    static constexpr float kLaneWidth = 3.75f;
    static constexpr float kCarriageway = 12.0f;  // marginal strip, two lanes, hard shoulder
    static constexpr float kHalfWidth = kMedianHalf + kCarriageway;
    // The centre of a carriageway's two lanes: where route splines run.
    static constexpr float kLanesCentre = kMedianHalf + 0.5f + kLaneWidth;
};

struct AccessProfile {
    static constexpr float kHalfWidth = 5.5f;
    static constexpr float kLaneCentre = 2.0f;
};

struct RoadSample {
    glm::vec3 position{0.0f};
    glm::vec2 direction{0, 1};  // horizontal unit tangent, toward the road's end
    float distance = 0;         // metres from the road's start
    bool tunnel = false;
    bool bridge = false;
};

struct Span {
    float from = 0;
    float to = 0;
};

enum class RoadKind { Motorway, Access };

// One road between two nodes, sampled every few metres.
struct Road {
    RoadKind kind = RoadKind::Motorway;
    std::string number;  // "A9"; the access roads carry their city's name
    int from = -1;       // node indices
    int to = -1;
    int km = 0;
    std::vector<RoadSample> samples;
    std::vector<Span> tunnels;
    std::vector<Span> bridges;

    float length() const { return samples.empty() ? 0.0f : samples.back().distance; }
    // The sample nearest to a distance along the road.
    const RoadSample& At(float distance) const;
    // A point of the road, offset sideways (positive: right of the road's direction).
    glm::vec3 PointAt(float distance, float sideways) const;
};

struct Node {
    std::string name;
    glm::vec2 position{0.0f};
    float height = 0;
    bool city = false;
    std::vector<int> roads;  // motorways that end here
};

// A city's district lies off its interchange, along an access road.
struct CityLayout {
    std::string name;
    int node = -1;
    int access = -1;  // road index; runs from the district to the interchange
    glm::vec2 centre{0.0f};
    glm::vec2 forward{0, 1};  // from the interchange toward the district
    float height = 0;
    glm::vec3 yard{0.0f};     // centre of the delivery yard
    glm::vec3 station{0.0f};  // the repair-and-fuel station
};

struct RouteStep {
    int road = -1;
    bool forward = true;  // driven from the road's `from` node to its `to` node
};

// The motorway network of the description: nodes, roads with heights, the cities' districts,
// and the shortest routes between cities.
class RoadNetwork {
  public:
    static constexpr float kPadRadius = 70.0f;  // flat interchange area around a node
    static constexpr float kRouteTrim = 80.0f;  // route pieces stop this far from a node
    static constexpr float kDistrictRadius = 380.0f;
    static constexpr float kDistrictDistance = 720.0f;  // from the interchange

    // The plan: nodes and the roads' courses, before heights are known.
    static RoadNetwork Plan(const WorldDescription& world, const Noise& noise);
    // Gives the roads and districts their heights, following the land within grade limits.
    void Profile(const WorldDescription& world, const Landscape& land);

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Road>& roads() const { return roads_; }
    const std::vector<CityLayout>& cities() const { return cities_; }
    const CityLayout* FindCity(const std::string& name) const;
    int FindNode(const std::string& name) const;

    // The shortest motorway route between two city nodes; empty when none joins them.
    std::vector<RouteStep> Route(int fromNode, int toNode) const;
    // The real kilometres of a route, from the description's links.
    int RouteKm(const std::vector<RouteStep>& route) const;

  private:
    std::vector<Node> nodes_;
    std::vector<Road> roads_;
    std::vector<CityLayout> cities_;
};

}  // namespace lh::worldgen
