#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "Noise.h"
#include "SegmentIndex.h"
#include "WorldDescription.h"

namespace lh::worldgen {

class RoadNetwork;

// The land as nature left it: rolling lowland, mountain ranges with valleys opened along the
// roads that cross them, and river valleys. Roads are not cut in yet (that is Terrain).
class Landscape {
  public:
    Landscape(const WorldDescription& world, const RoadNetwork& plan);

    float Height(glm::vec2 p) const;
    // The mountain share of the height at a point, 0 in the lowland; for rock and snow.
    float Mountain(glm::vec2 p) const;
    // Metres to the nearest river's bank (negative inside the water) and that river's width.
    float RiverDistance(glm::vec2 p, float* waterLevel = nullptr) const;
    // A river's bed lies this far under the water level RiverDistance gives, and its water
    // stands this deep over the lowest of the bed.
    static constexpr float kBedBelowLevel = 3.0f;
    static constexpr float kWaterDepth = 1.8f;
    static float RiverSurface(float waterLevel) {
        return waterLevel - kBedBelowLevel + kWaterDepth;
    }
    float Lowland(glm::vec2 p) const;

    const Noise& noise() const { return noise_; }
    const WorldDescription& world() const { return world_; }

  private:
    float RangeHeight(glm::vec2 p) const;
    float RoadCarve(glm::vec2 p) const;

    const WorldDescription& world_;
    Noise noise_;
    struct Piece {
        glm::vec2 a, b;
        float width;
    };
    std::vector<Piece> rivers_;
    std::vector<Piece> roads_;
    SegmentIndex riverIndex_;
    SegmentIndex roadIndex_;
};

}  // namespace lh::worldgen
