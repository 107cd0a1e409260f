/*
 * Keeps one 32-bit row per layer and writes each change into both layers' rows, so a query needs
 * to read one row.
 */
#include "platform/physics/LayerMatrix.h"

namespace lh {

LayerMatrix::LayerMatrix() {
    rows_.fill(0xffffffffu);
}

void LayerMatrix::Set(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (collide) {
        rows_[ua] |= 1u << b;
        rows_[ub] |= 1u << a;
    } else {
        rows_[ua] &= ~(1u << b);
        rows_[ub] &= ~(1u << a);
    }
}

bool LayerMatrix::Collide(int a, int b) const {
    // A query counts an out-of-range layer as 0, where Set ignores it.
    return (rows_[static_cast<std::size_t>(Clamp(a))] >> Clamp(b)) & 1u;
}

std::uint32_t LayerMatrix::Mask(int layer) const {
    return rows_[static_cast<std::size_t>(Clamp(layer))];
}

}  // namespace lh
