#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace lh {

SunShadow FitSunShadow(const ShadowView& view, glm::vec3 sunTravel, int mapSize,
                       float casterReach) {
    // A corner of the slice at depth z lies z * spread from the view's axis. The sphere's
    // centre sits on the axis where the near and far corners are equally far away.
    const float tanHalf = std::tan(glm::radians(view.verticalFov) * 0.5f);
    const float spread2 = tanHalf * tanHalf * (1.0f + view.aspect * view.aspect);
    const float n = std::max(view.nearClip, 0.0f);
    const float f = std::max(view.shadowDistance, n + 0.01f);
    const float centreDepth = std::min((f + n) * (1.0f + spread2) * 0.5f, f);
    const float radius = std::sqrt((f - centreDepth) * (f - centreDepth) + f * f * spread2);
    glm::vec3 centre = view.eye + glm::normalize(view.forward) * centreDepth;

    const glm::vec3 travel = glm::normalize(sunTravel);
    const glm::vec3 up = std::abs(travel.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 orientation = glm::lookAt(glm::vec3(0.0f), travel, up);

    // Snap the centre to the texel grid of the light's view.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 local = glm::vec3(orientation * glm::vec4(centre, 1.0f));
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = glm::vec3(glm::inverse(orientation) * glm::vec4(local, 1.0f));

    const float pullBack = radius + casterReach;
    const glm::mat4 lightView = glm::lookAt(centre - travel * pullBack, centre, up);
    const glm::mat4 projection =
        glm::ortho(-radius, radius, -radius, radius, 0.0f, pullBack + radius);
    return SunShadow{projection * lightView, texel, casterReach};
}

}  // namespace lh
