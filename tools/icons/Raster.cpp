/*
 * Holds a picture as premultiplied floats and paints colours over it in call order, later ones on
 * top. Paint gets each pixel's coverage from a shape's distance and PaintMask takes it ready made;
 * both end in Blend. Rgba8 turns the result into straight-alpha bytes with the rows flipped, and
 * WritePng saves those.
 */
#include "Raster.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace lh::icons {

// The scale comes from the width alone, so units are square: 600 pixels for 300 units gives 2
// pixels per unit both ways. widthUnits must not be zero.
Raster::Raster(int width, int height, float widthUnits)
    : width_(width),
      height_(height),
      pixelsPerUnit_(static_cast<float>(width) / widthUnits),
      premultiplied_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                     glm::vec4(0)) {}

glm::vec2 Raster::sizeUnits() const {
    return glm::vec2(static_cast<float>(width_), static_cast<float>(height_)) / pixelsPerUnit_;
}

glm::vec2 Raster::UnitsAt(int x, int y) const {
    // The half pixel samples at the pixel's middle and keeps pictures symmetric: 4 pixels at 1 per
    // unit sit at -1.5, -0.5, 0.5 and 1.5.
    const glm::vec2 pixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    const glm::vec2 centre(static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f);
    return (pixel - centre) / pixelsPerUnit_;
}

// Undoes UnitsAt on a continuous scale, where the centre of pixel x lies at x + 0.5.
glm::vec2 Raster::PixelAt(glm::vec2 units) const {
    const glm::vec2 centre(static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f);
    return centre + units * pixelsPerUnit_;
}

void Raster::Blend(std::size_t index, glm::vec4 colour, float coverage) {
    const float a = colour.a * coverage;
    if (a <= 0) return;
    glm::vec4& p = premultiplied_[index];
    // Source-over on premultiplied values. Black at alpha 0.42 over opaque white leaves 0.58 in
    // each colour channel and alpha 0.42 + 0.58 = 1.
    p = glm::vec4(colour.r * a, colour.g * a, colour.b * a, a) + p * (1.0f - a);
}

void Raster::Paint(const Shape& shape, glm::vec4 colour, float feather) {
    // Half a pixel of softening keeps a crisp edge free of stairs; a feather widens it.
    const float soft = std::max(0.5f, feather * pixelsPerUnit_ * 0.5f);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The softening is counted in pixels, so the distance has to be as well.
            const float distance = shape(UnitsAt(x, y)) * pixelsPerUnit_;
            // Coverage is one half on the edge itself. With soft at 0.5 it falls from 1 at half a
            // pixel inside to 0 at half a pixel outside; a feather of 5 units at 2 pixels per unit
            // stretches that to 5 pixels either side.
            const float coverage = std::clamp(0.5f - distance / (2.0f * soft), 0.0f, 1.0f);
            if (coverage > 0)
                Blend(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x),
                      colour, coverage);
        }
    }
}

void Raster::PaintMask(const std::vector<float>& coverage, glm::vec4 colour) {
    // A short mask leaves the remaining pixels untouched and extra values are ignored, but a mask
    // of another width would put its rows in the wrong place.
    const std::size_t n = std::min(coverage.size(), premultiplied_.size());
    for (std::size_t i = 0; i < n; ++i)
        Blend(i, colour, coverage[i]);
}

std::vector<unsigned char> Raster::Rgba8() const {
    std::vector<unsigned char> out(premultiplied_.size() * 4);
    const auto byte = [](float v) {
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < height_; ++y) {
        // Storage starts at the bottom row and PNG at the top, so y 0 goes to the last output row.
        const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
        for (int x = 0; x < width_; ++x) {
            const glm::vec4 p =
                premultiplied_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(x)];
            // Undoes the premultiplication. Below the threshold the division would magnify noise,
            // and such an alpha rounds to byte 0 anyway.
            const glm::vec3 straight =
                p.a > 1e-4f ? glm::vec3(p.r, p.g, p.b) / p.a : glm::vec3(1.0f);
            const std::size_t at =
                (row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
            out[at] = byte(straight.r);
            out[at + 1] = byte(straight.g);
            out[at + 2] = byte(straight.b);
            out[at + 3] = byte(p.a);
        }
    }
    return out;
}

Status Raster::WritePng(const std::filesystem::path& file) const {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return Error{"cannot create " + file.parent_path().string() + ": " + error.message()};
    const std::vector<unsigned char> rgba = Rgba8();
    // Four channels without row padding, hence a stride of width_ * 4 bytes. stb reports failure
    // as 0.
    if (!stbi_write_png(file.string().c_str(), width_, height_, 4, rgba.data(), width_ * 4))
        return Error{"cannot write " + file.string()};
    return {};
}

}  // namespace lh::icons
