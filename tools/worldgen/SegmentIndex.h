#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <vector>

namespace lh::worldgen {

// Line pieces bucketed on a grid so that "which pieces lie within reach of this point" looks at
// a few cells instead of every piece.
class SegmentIndex {
  public:
    SegmentIndex(float cellSize, float reach) : cell_(cellSize), reach_(reach) {}

    void Add(glm::vec2 a, glm::vec2 b, std::uint32_t id);
    // Ids of the pieces that may lie within reach of the point (each at most once per cell).
    const std::vector<std::uint32_t>* Near(glm::vec2 point) const;

  private:
    static std::int64_t Key(std::int32_t x, std::int32_t z) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }

    float cell_;
    float reach_;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
};

}  // namespace lh::worldgen
