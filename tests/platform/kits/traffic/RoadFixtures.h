#pragma once

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/spline/Spline.h"

namespace lh::test {

// A spline segment under parent through the points, in order.
inline GameObject& Segment(World& world, GameObject& parent, const std::string& name,
                           const std::vector<glm::vec3>& points) {
    GameObject& segment = world.CreateObject(name, &parent);
    segment.AddComponent<Spline>();
    for (std::size_t i = 0; i < points.size(); ++i)
        world.CreateObject("P" + std::to_string(i), &segment)
            .transform()
            .SetLocalPosition(points[i]);
    return segment;
}

// A rounded rectangle round the origin, halfWidth along x and halfDepth along z with corners
// of the radius, as four segments "Side0".."Side3" (a side and a corner each) under a new
// "Roads", anticlockwise seen from above.
inline GameObject& RoundedLoop(World& world, float halfWidth, float halfDepth, float radius) {
    GameObject& roads = world.CreateObject("Roads");
    const float pi = 3.14159265f;
    // Corner centres, anticlockwise from the bottom side.
    const glm::vec2 corners[4] = {{halfWidth - radius, -halfDepth + radius},
                                  {halfWidth - radius, halfDepth - radius},
                                  {-halfWidth + radius, halfDepth - radius},
                                  {-halfWidth + radius, -halfDepth + radius}};
    for (int side = 0; side < 4; ++side) {
        const glm::vec2 from = corners[(side + 3) % 4];
        const glm::vec2 to = corners[side];
        const float startAngle = -pi / 2 + static_cast<float>(side) * pi / 2;
        std::vector<glm::vec3> points;
        const glm::vec2 out(std::cos(startAngle), std::sin(startAngle));
        const glm::vec2 a = from + out * radius;
        const glm::vec2 b = to + out * radius;
        const int steps = std::max(2, static_cast<int>(glm::length(b - a) / 20.0f));
        for (int i = 0; i < steps; ++i) {
            const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
            points.emplace_back(p.x, 0.0f, p.y);
        }
        for (int i = 0; i <= 9; ++i) {
            const float angle = startAngle + static_cast<float>(i) * pi / 18;
            points.emplace_back(to.x + radius * std::cos(angle), 0.0f,
                                to.y + radius * std::sin(angle));
        }
        Segment(world, roads, "Side" + std::to_string(side), points);
    }
    return roads;
}

}  // namespace lh::test
