#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace lh {

// An axis-aligned box, in a mesh's own space or in the world.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    glm::vec3 size() const { return max - min; }

    void Encapsulate(glm::vec3 point);
    // The box around this one carried by a transform (a mesh's bounds in the world).
    Bounds Transformed(const glm::mat4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace lh
