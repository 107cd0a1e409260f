#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace lh::worldgen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// An RGB picture painted in code and written as PNG; pixel (x, y) is what a mesh samples at
// uv (x / width, y / height).
class Image {
  public:
    Image(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb& at(int x, int y) { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    void Fill(int x0, int y0, int x1, int y1, Rgb colour);

    Status WritePng(const std::filesystem::path& file) const;

  private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace lh::worldgen
