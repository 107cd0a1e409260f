/*
 * Tests boxes and spheres against the six planes of a view volume. The constructor takes the
 * planes from the matrix, with unit normals pointing inwards. Each test compares signed distances
 * to them with the shape's reach, and gives up at the first plane that has the whole shape behind
 * it.
 */
#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace lh {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // Gribb and Hartmann: each plane is the last row plus or minus one of the others.
    const glm::mat4 m = glm::transpose(viewProjection);
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // Unit normals make the plane sums true distances, which the sphere tests compare with a
    // radius.
    for (glm::vec4& plane : planes_)
        plane /= glm::length(glm::vec3(plane));
}

bool Frustum::Intersects(const Bounds& box) const {
    const glm::vec3 centre = box.center();
    const glm::vec3 half = box.extents();
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        // How far the box extends along the normal: (0.6, 0.8, 0) with half sizes (1, 2, 3) gives
        // 2.2.
        const float reach = glm::dot(glm::abs(normal), half);
        if (glm::dot(normal, centre) + plane.w < -reach) return false;
    }
    return true;
}

Frustum::Overlap Frustum::Classify(const Bounds& box) const {
    const glm::vec3 centre = box.center();
    const glm::vec3 half = box.extents();
    Overlap overlap = Overlap::Inside;
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), half);
        const float distance = glm::dot(normal, centre) + plane.w;
        if (distance < -reach) return Overlap::Outside;
        // No early return here: a later plane may still put the box outside.
        if (distance < reach) overlap = Overlap::Crosses;
    }
    return overlap;
}

bool Frustum::IntersectsSphere(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    }
    return true;
}

bool Frustum::IntersectsSweptSphere(glm::vec3 centre, float radius, glm::vec3 sweep) const {
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        const float start = glm::dot(normal, centre) + plane.w;
        const float end = start + glm::dot(normal, sweep);
        // Distance changes linearly along the sweep, so both ends behind one plane put the whole
        // path behind it.
        if (start < -radius && end < -radius) return false;
    }
    return true;
}

}  // namespace lh
