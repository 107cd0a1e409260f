#include "Image.h"

#include <fmt/format.h>

#include <algorithm>

#include "StbLibraries.h"

namespace lh::worldgen {

void Image::Fill(int x0, int y0, int x1, int y1, Rgb colour) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
            at(x, y) = colour;
    }
}

Status Image::WritePng(const std::filesystem::path& file) const {
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels_.size() * 3);
    // Row y is painted at v = y / height, and the engine's pictures run bottom up: the last
    // row goes first into the file, whose rows run top down.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const Rgb& p = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
            for (const float channel : {p.r, p.g, p.b}) {
                bytes.push_back(
                    static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f));
            }
        }
    }
    std::filesystem::create_directories(file.parent_path());
    if (!stbi_write_png(file.string().c_str(), width_, height_, 3, bytes.data(), width_ * 3)) {
        return Error{fmt::format("cannot write {}", file.string())};
    }
    return {};
}

}  // namespace lh::worldgen
