/*
 * Fits the sun's shadow map to a camera's view and finds the part of the map that matters.
 * FitSunShadow wraps the view slice in a sphere, snaps its centre to whole texels and builds an
 * orthographic matrix around it. ReceiverTexels takes such a matrix and projects a volume's
 * corners through it to a texel rectangle.
 */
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
    // Equal distance to near and far corners gives (f + n)(1 + spread2) / 2. At 60 degrees, aspect
    // 1, near 0.3 and far 70, spread2 is 0.667, the centre depth about 58.6 and the radius about
    // 58.3. In wide views the formula passes the far plane; there the centre stays at f and the
    // far corners alone set the radius.
    const float centreDepth = std::min((f + n) * (1.0f + spread2) * 0.5f, f);
    const float radius = std::sqrt((f - centreDepth) * (f - centreDepth) + f * f * spread2);
    glm::vec3 centre = view.eye + glm::normalize(view.forward) * centreDepth;

    const glm::vec3 travel = glm::normalize(sunTravel);
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical sun takes z
    // instead of y.
    const glm::vec3 up = std::abs(travel.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 orientation = glm::lookAt(glm::vec3(0.0f), travel, up);

    // Snap the centre to the texel grid of the light's view.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    // The orientation only turns about the world origin, so the grid stays put while the camera
    // moves.
    glm::vec3 local = glm::vec3(orientation * glm::vec4(centre, 1.0f));
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = glm::vec3(glm::inverse(orientation) * glm::vec4(local, 1.0f));

    // The eye backs off past the sphere so that casters up to casterReach nearer the sun lie
    // beyond the near plane at 0.
    const float pullBack = radius + casterReach;
    const glm::mat4 lightView = glm::lookAt(centre - travel * pullBack, centre, up);
    const glm::mat4 projection =
        glm::ortho(-radius, radius, -radius, radius, 0.0f, pullBack + radius);
    return SunShadow{projection * lightView, texel, casterReach};
}

TexelRect ReceiverTexels(const glm::mat4& receivers, const glm::mat4& sunViewProjection,
                         int mapSize, int margin) {
    const glm::mat4 toSun = sunViewProjection * glm::inverse(receivers);
    glm::vec2 low(1.0f), high(-1.0f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 c = toSun * glm::vec4(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                              corner & 4 ? 1.0f : -1.0f, 1.0f);
        // Undoing a perspective projection leaves w different from 1, hence the division.
        const glm::vec2 p = glm::vec2(c) / c.w;
        low = corner == 0 ? p : glm::min(low, p);
        high = corner == 0 ? p : glm::max(high, p);
    }
    const auto texel = [&](float clip, float round) {
        const float at = (clip * 0.5f + 0.5f) * static_cast<float>(mapSize);
        const int whole = static_cast<int>(round < 0 ? std::floor(at) : std::ceil(at));
        // Low edges round down and high edges up before the margin widens them. Clamping both to
        // the map gives a volume well outside it zero width or height.
        return std::clamp(whole + (round < 0 ? -margin : margin), 0, mapSize);
    };
    const int x0 = texel(low.x, -1), x1 = texel(high.x, 1);
    const int y0 = texel(low.y, -1), y1 = texel(high.y, 1);
    return TexelRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace lh
