#include "platform/render/Bounds.h"

#include <glm/common.hpp>

namespace lh {

void Bounds::Encapsulate(glm::vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // The centre moves with the matrix; each half-extent spreads over the axes by the
    // absolute values of the matrix's columns.
    const glm::vec3 centre = glm::vec3(matrix * glm::vec4(center(), 1.0f));
    const glm::vec3 half = extents();
    const glm::vec3 spread = glm::abs(glm::vec3(matrix[0])) * half.x +
                             glm::abs(glm::vec3(matrix[1])) * half.y +
                             glm::abs(glm::vec3(matrix[2])) * half.z;
    return Bounds{centre - spread, centre + spread};
}

}  // namespace lh
