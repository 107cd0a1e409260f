#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace lh {

// What the sun's shadow map has to cover: the first part of a camera's view.
struct ShadowView {
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0, 0, 1};
    float verticalFov = 60;  // degrees
    float aspect = 1;
    float nearClip = 0.3f;
    float shadowDistance = 70;
};

struct SunShadow {
    glm::mat4 viewProjection{1.0f};
    float texelSize = 0;  // metres one shadow-map texel covers
    float casterReach = 0;
};

// The sun's orthographic view-projection around the sphere that holds the view's slice
// from the near plane to the shadow distance. The sphere keeps its size as the camera
// turns, and its centre moves in whole shadow-map texels, so shadow edges do not crawl.
// casterReach is how far beyond the sphere, towards the sun, objects still cast into it.
SunShadow FitSunShadow(const ShadowView& view, glm::vec3 sunTravel, int mapSize,
                       float casterReach = 40.0f);

// Texels of a square map, from (x, y), width by height.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

// The part of the sun's map that the receivers (a volume given by its view-projection, such as
// the camera's slice up to the shadow distance) fall on, widened by `margin` texels. A caster's
// shadow falls straight along the sun's view, so nothing outside it can shade them: only this
// part needs clearing and drawing.
TexelRect ReceiverTexels(const glm::mat4& receivers, const glm::mat4& sunViewProjection,
                         int mapSize, int margin);

}  // namespace lh
