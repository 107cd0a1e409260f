#include "platform/kits/traffic/TrafficView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace lh {

bool CameraSees(const Camera& camera, float aspect, glm::vec3 center, float radius,
                float maxDistance) {
    if (camera.orthographic) return false;
    const Transform& eye = camera.transform();
    // In the camera's own axes: x right, y up, z the depth it looks along.
    const glm::vec3 local = glm::inverse(eye.rotation()) * (center - eye.position());
    const float depth = local.z;
    if (depth < -radius) return false;
    if (depth - radius > std::min(maxDistance, camera.farClipPlane)) return false;
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float tanX = tanY * aspect;
    // Distance from the ball's centre to each side plane, against its radius.
    if (std::abs(local.x) - depth * tanX > radius * std::sqrt(1.0f + tanX * tanX)) return false;
    if (std::abs(local.y) - depth * tanY > radius * std::sqrt(1.0f + tanY * tanY)) return false;
    return true;
}

}  // namespace lh
