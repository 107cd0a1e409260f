#include "platform/render/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace lh {

namespace {

// Where a point of the rectangle, given as 0..1 across it, lies on the screen and in the
// picture.
UiVertex At(const Rect& rect, glm::vec4 uvRect, glm::vec2 t, Color color) {
    return UiVertex{rect.min + rect.size * t,
                    glm::vec2(uvRect.x, uvRect.y) + glm::vec2(uvRect.z, uvRect.w) * t, color};
}

// The point of the rectangle's edge that a sweep from the bottom middle, clockwise, reaches
// after this many degrees, as 0..1 across it.
glm::vec2 EdgePoint(float degrees) {
    const float r = glm::radians(degrees);
    const glm::vec2 direction(-std::sin(r), -std::cos(r));
    const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + direction / reach * 0.5f;
}

}  // namespace

void AppendQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                glm::vec2 uvMax, Color color) {
    const UiVertex a{min, uvMin, color};
    const UiVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
    const UiVertex c{max, uvMax, color};
    const UiVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    out.insert(out.end(), {a, b, c, a, c, d});
}

void AppendQuad(std::vector<UiVertex>& out, const Rect& rect, glm::vec4 uvRect, Color color) {
    AppendQuad(out, rect.min, rect.max(), {uvRect.x, uvRect.y},
               {uvRect.x + uvRect.z, uvRect.y + uvRect.w}, color);
}

void AppendHorizontalFill(std::vector<UiVertex>& out, const Rect& rect, glm::vec4 uvRect,
                          float amount, Color color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const Rect part{rect.min, {rect.size.x * amount, rect.size.y}};
    AppendQuad(out, part, {uvRect.x, uvRect.y, uvRect.z * amount, uvRect.w}, color);
}

void AppendRadialFill(std::vector<UiVertex>& out, const Rect& rect, glm::vec4 uvRect, float amount,
                      Color color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const float end = amount * 360.0f;
    const UiVertex centre = At(rect, uvRect, {0.5f, 0.5f}, color);
    // The fan's rim: the start, every corner passed, and the end.
    float from = 0;
    while (from < end) {
        const float corner = std::floor((from + 45.0f) / 90.0f) * 90.0f + 45.0f;
        const float to = std::min(corner, end);
        out.push_back(centre);
        out.push_back(At(rect, uvRect, EdgePoint(from), color));
        out.push_back(At(rect, uvRect, EdgePoint(to), color));
        from = to;
    }
}

void RotateVertices(std::span<UiVertex> vertices, glm::vec2 pivot, float degrees) {
    if (degrees == 0) return;
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    for (UiVertex& v : vertices) {
        const glm::vec2 d = v.position - pivot;
        v.position = pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
}

}  // namespace lh
