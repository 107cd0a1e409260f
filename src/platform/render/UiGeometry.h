#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/RectTransform.h"

namespace lh {

// A user-interface vertex in screen pixels (origin bottom left).
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color;
};

// Triangles (three vertices each) covering a rectangle; uvRect is x, y, width, height of the
// picture's part shown.
void AppendQuad(std::vector<UiVertex>& out, const Rect& rect, glm::vec4 uvRect, Color color);
void AppendQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                glm::vec2 uvMax, Color color);
// The left part of the rectangle, amount 0..1 of its width.
void AppendHorizontalFill(std::vector<UiVertex>& out, const Rect& rect, glm::vec4 uvRect,
                          float amount, Color color);
// A pie slice of the rectangle, from the bottom edge's middle clockwise: 0.25 is the
// quarter between the bottom and the left, 1 the whole rectangle.
void AppendRadialFill(std::vector<UiVertex>& out, const Rect& rect, glm::vec4 uvRect, float amount,
                      Color color);
// Turns vertices about a point by an angle in degrees, anticlockwise as on the screen.
void RotateVertices(std::span<UiVertex> vertices, glm::vec2 pivot, float degrees);

}  // namespace lh
