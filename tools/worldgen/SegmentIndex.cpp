/*
 * Buckets line pieces on a square grid: a piece is entered in each cell its widened bounding box
 * touches, so a lookup reads one cell only.
 */
#include "SegmentIndex.h"

#include <algorithm>
#include <cmath>

namespace lh::worldgen {

void SegmentIndex::Add(glm::vec2 a, glm::vec2 b, std::uint32_t id) {
    const auto x0 = static_cast<std::int32_t>(std::floor((std::min(a.x, b.x) - reach_) / cell_));
    const auto x1 = static_cast<std::int32_t>(std::floor((std::max(a.x, b.x) + reach_) / cell_));
    const auto z0 = static_cast<std::int32_t>(std::floor((std::min(a.y, b.y) - reach_) / cell_));
    const auto z1 = static_cast<std::int32_t>(std::floor((std::max(a.y, b.y) + reach_) / cell_));
    for (std::int32_t x = x0; x <= x1; ++x) {
        for (std::int32_t z = z0; z <= z1; ++z) {
            auto& ids = cells_[Key(x, z)];
            // This drops repeats only when the same id comes in consecutive calls, as for the
            // pieces of one polyline added in turn; interleaved ids can appear twice in a cell.
            if (ids.empty() || ids.back() != id) ids.push_back(id);
        }
    }
}

const std::vector<std::uint32_t>* SegmentIndex::Near(glm::vec2 point) const {
    const auto x = static_cast<std::int32_t>(std::floor(point.x / cell_));
    const auto z = static_cast<std::int32_t>(std::floor(point.y / cell_));
    const auto found = cells_.find(Key(x, z));
    return found == cells_.end() ? nullptr : &found->second;
}

}  // namespace lh::worldgen
