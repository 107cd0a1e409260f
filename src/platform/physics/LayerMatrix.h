#pragma once

#include <array>
#include <cstdint>

namespace lh {

// Which pairs of the 32 object layers collide, for solid contacts and triggers alike. Every
// pair collides until told otherwise; the matrix stays symmetric.
class LayerMatrix {
  public:
    static constexpr int kLayerCount = 32;

    LayerMatrix();

    // Layers outside 0..31 are ignored.
    void Set(int a, int b, bool collide);
    bool Collide(int a, int b) const;
    // The layers that layer collides with, one bit each.
    std::uint32_t Mask(int layer) const;

    // The layer an object of this layer number counts as: out-of-range numbers act as 0.
    static int Clamp(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }

  private:
    std::array<std::uint32_t, kLayerCount> rows_;
};

}  // namespace lh
