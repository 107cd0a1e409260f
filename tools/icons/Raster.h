#pragma once

#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/base/Result.h"

namespace lh::icons {

// A shape as a signed distance in design units: negative inside, positive outside.
using Shape = std::function<float(glm::vec2)>;

// Straight (not premultiplied) colours, 0..1.
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kShade{0, 0, 0, 1};

inline glm::vec4 WithAlpha(glm::vec4 colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

// One picture being drawn. Shapes are given in design units with the origin at the centre and
// y up, the same units as the layout that shows the picture, so a picture drawn for a
// 300-unit dial keeps its proportions at any pixel size. Edges are anti-aliased from the
// distance itself: a pixel is covered by how far its centre lies inside the edge.
class Raster {
  public:
    // widthUnits across the picture; the height in units follows from the pixel aspect.
    Raster(int width, int height, float widthUnits);

    int width() const { return width_; }
    int height() const { return height_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec2 sizeUnits() const;

    // Lays colour over the picture where the shape is, softened over `feather` units
    // (0 for a crisp edge; more for shadows and glows).
    void Paint(const Shape& shape, glm::vec4 colour, float feather = 0);
    // Lays colour by a coverage mask of the picture's own size, rows bottom-up.
    void PaintMask(const std::vector<float>& coverage, glm::vec4 colour);

    // Design units of a pixel's centre.
    glm::vec2 UnitsAt(int x, int y) const;
    // Pixel position (fractional, y up) of a point in design units.
    glm::vec2 PixelAt(glm::vec2 units) const;

    // Straight-alpha RGBA, rows top-down, for the PNG writer. Fully transparent pixels take
    // white, so filtering at an edge never darkens a white shape.
    std::vector<unsigned char> Rgba8() const;
    Status WritePng(const std::filesystem::path& file) const;

  private:
    void Blend(std::size_t index, glm::vec4 colour, float coverage);

    int width_;
    int height_;
    float pixelsPerUnit_;
    std::vector<glm::vec4> premultiplied_;  // rows bottom-up
};

}  // namespace lh::icons
