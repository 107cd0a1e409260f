#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "SegmentIndex.h"

namespace lh::worldgen {

class Landscape;
class RoadNetwork;

// What lies at a point of the ground besides its height.
struct GroundInfo {
    float roadDistance = 1e9f;  // to the nearest road's edge (negative on the road)
    bool district = false;      // inside a city's district
    bool tunnel = false;        // over a tunnel's bore, where the ground leaves a hole
};

// The ground the player drives over: the landscape with the roads, interchanges and districts
// cut in, embankments and cuttings sloping back to the natural land.
class Terrain {
  public:
    // How far to either side of a tunnel's centre line the ground leaves its hole.
    static constexpr float kTunnelHole = 22.0f;

    Terrain(const Landscape& land, const RoadNetwork& network);

    float Height(glm::vec2 p, GroundInfo* info = nullptr) const;
    const Landscape& land() const { return land_; }

  private:
    struct Piece {
        int road;
        std::size_t sample;
    };
    const Landscape& land_;
    const RoadNetwork& network_;
    std::vector<Piece> pieces_;
    SegmentIndex index_;
};

}  // namespace lh::worldgen
