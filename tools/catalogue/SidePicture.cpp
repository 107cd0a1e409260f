/*
 * A small software rasteriser for an orthographic side view. A first pass over all placed vertices
 * finds the bounds, from which one uniform scale and an origin are derived. A second pass projects
 * each triangle, gives it a single flat colour and fills its pixels against a depth buffer. Both
 * passes place vertices through the same function, so the bounds fit what is drawn.
 */
#include "SidePicture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace lh {
namespace {

constexpr float kMargin = 0.06f;  // of the picture's size, on every side
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.6f, 0.7f, 0.4f));

// The half turn negates x and z together, which is a rotation and keeps the winding. It comes
// before the offset, so a mesh turns about its own origin and not the vehicle's.
glm::vec3 Place(const PlacedMesh& placed, glm::vec3 p) {
    if (placed.mirrored) p = {-p.x, p.y, -p.z};
    return p + placed.offset;
}

// One colour per triangle, the mean of its corners with alpha dropped. The size check also keeps
// the indices within the colour array when a mesh has none.
glm::vec3 Colour(const PlacedMesh& placed, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const ModelMesh& mesh = *placed.mesh;
    if (mesh.colors.size() != mesh.positions.size()) return placed.paint;
    const glm::vec4 mean = (mesh.colors[a] + mesh.colors[b] + mesh.colors[c]) / 3.0f;
    return glm::vec3(mean);
}

// Clamping first keeps the rounded value within 0 to 255, so the cast cannot wrap.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Picture DrawSideView(const std::vector<PlacedMesh>& meshes, int width, int height) {
    Picture picture{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 0)};
    // Seen from the left: screen right is the vehicle's back (-z), up is y, depth is x.
    glm::vec2 low{std::numeric_limits<float>::max()};
    // lowest(), not min(), which for a float is the smallest positive value and would be wrong for
    // negative coordinates.
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    for (const PlacedMesh& placed : meshes) {
        for (const glm::vec3& p : placed.mesh->positions) {
            const glm::vec3 at = Place(placed, p);
            low = glm::min(low, glm::vec2(-at.z, at.y));
            high = glm::max(high, glm::vec2(-at.z, at.y));
        }
    }
    // With no vertices the bounds are still inverted, and a flat extent would divide by zero
    // below; either way the picture stays transparent.
    if (high.x <= low.x || high.y <= low.y) return picture;
    const glm::vec2 room{static_cast<float>(width) * (1.0f - 2.0f * kMargin),
                         static_cast<float>(height) * (1.0f - 2.0f * kMargin)};
    const glm::vec2 extent = high - low;
    // The tighter direction decides, which keeps the proportions. In a 512 x 256 picture the room
    // is 450.56 x 225.28, so a vehicle 16 long and 4 high gets min(28.16, 56.32) = 28.16 pixels
    // per unit.
    const float scale = std::min(room.x / extent.x, room.y / extent.y);
    // Centred across, standing on the bottom margin.
    const glm::vec2 origin{(static_cast<float>(width) - extent.x * scale) * 0.5f,
                           static_cast<float>(height) * kMargin};
    auto toScreen = [&](glm::vec3 at) {
        return glm::vec3((-at.z - low.x) * scale + origin.x,
                         static_cast<float>(height) - ((at.y - low.y) * scale + origin.y), at.x);
    };

    std::vector<float> depth(static_cast<std::size_t>(width * height),
                             std::numeric_limits<float>::max());
    for (const PlacedMesh& placed : meshes) {
        const ModelMesh& mesh = *placed.mesh;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1],
                                ic = mesh.indices[i + 2];
            const glm::vec3 a = Place(placed, mesh.positions[ia]);
            const glm::vec3 b = Place(placed, mesh.positions[ib]);
            const glm::vec3 c = Place(placed, mesh.positions[ic]);
            const glm::vec3 cross = glm::cross(b - a, c - a);
            if (glm::length(cross) < 1e-9f) continue;
            glm::vec3 normal = glm::normalize(cross);
            // Triangles are not culled by winding, so either side may face the viewer, who looks
            // from negative x.
            if (normal.x > 0.0f) normal = -normal;  // the face turned towards the viewer
            const float light = 0.45f + 0.55f * std::max(0.0f, glm::dot(normal, kLight));
            const glm::vec3 colour = Colour(placed, ia, ib, ic) * light;

            const glm::vec3 sa = toScreen(a), sb = toScreen(b), sc = toScreen(c);
            const float area = (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
            // A triangle seen edge-on covers no pixels, and its area is the divisor of the weights
            // below.
            if (std::fabs(area) < 1e-6f) continue;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({sa.x, sb.x, sc.x}))));
            const int x1 =
                std::min(width - 1, static_cast<int>(std::ceil(std::max({sa.x, sb.x, sc.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({sa.y, sb.y, sc.y}))));
            const int y1 =
                std::min(height - 1, static_cast<int>(std::ceil(std::max({sa.y, sb.y, sc.y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = static_cast<float>(x) + 0.5f;
                    const float py = static_cast<float>(y) + 0.5f;
                    // Barycentric weights at the pixel's centre. Dividing by the signed area makes
                    // them positive inside for both windings.
                    const float wa = ((sb.x - px) * (sc.y - py) - (sb.y - py) * (sc.x - px)) / area;
                    const float wb = ((sc.x - px) * (sa.y - py) - (sc.y - py) * (sa.x - px)) / area;
                    const float wc = 1.0f - wa - wb;
                    if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                    const float z = wa * sa.z + wb * sb.z + wc * sc.z;
                    const auto at = static_cast<std::size_t>(y * width + x);
                    // Smaller x is nearer. On a tie the triangle drawn first stays.
                    if (z >= depth[at]) continue;
                    depth[at] = z;
                    picture.rgba[at * 4 + 0] = Byte(colour.r);
                    picture.rgba[at * 4 + 1] = Byte(colour.g);
                    picture.rgba[at * 4 + 2] = Byte(colour.b);
                    picture.rgba[at * 4 + 3] = 255;
                }
            }
        }
    }
    return picture;
}

}  // namespace lh
