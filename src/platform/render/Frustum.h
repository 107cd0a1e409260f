#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Bounds.h"

namespace lh {

// The six planes of a view volume, from its view-projection matrix, for culling.
class Frustum {
  public:
    enum class Overlap { Outside, Crosses, Inside };

    explicit Frustum(const glm::mat4& viewProjection);

    // Outside as Intersects tells it; Inside when the box is wholly within every plane.
    Overlap Classify(const Bounds& box) const;

    // False only when the box lies wholly outside one plane; boxes near a corner may pass.
    bool Intersects(const Bounds& box) const;
    bool IntersectsSphere(glm::vec3 centre, float radius) const;
    // Whether a sphere moved along sweep touches the volume anywhere on its way: a shadow
    // caster, swept along the sun's light, reaching what the camera sees.
    bool IntersectsSweptSphere(glm::vec3 centre, float radius, glm::vec3 sweep) const;

  private:
    std::array<glm::vec4, 6> planes_;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace lh
