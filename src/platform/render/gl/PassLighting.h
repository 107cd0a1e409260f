#pragma once

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "platform/render/ShadingModel.h"

namespace lh {

struct SpotLightData {
    glm::vec4 positionRange{0.0f};
    glm::vec4 directionCos{0.0f};  // where it shines; cosine of half the cone
    glm::vec3 color{0.0f};
};

struct PointLightData {
    glm::vec4 positionRange{0.0f};
    glm::vec3 color{0.0f};
};

// Everything one view's meshes share: the view, the lights, the atmosphere and the shadow
// map.
struct PassLighting {
    static constexpr std::size_t kMaxLocalLights = 4;

    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 sunDirection{0, 1, 0};  // towards the sun
    glm::vec3 sunColor{0.0f};
    glm::vec3 ambientSky{0.0f};
    glm::vec3 ambientGround{0.0f};
    bool fog = false;
    glm::vec3 fogColor{0.0f};
    glm::vec2 fogRange{0.0f, 1.0f};
    glm::vec3 skyColor{0.0f};
    glm::vec3 horizonColor{0.0f};
    glm::vec3 groundColor{0.0f};
    float reflectionIntensity = 1;
    GLuint envCube = 0;
    float envLevels = 0;
    GLuint shadowMap = 0;  // 0: no shadows in this view
    glm::mat4 shadowMatrix{1.0f};
    glm::vec3 shadowFade{0.0f};  // distance where they end, fade length, strength
    float shadowNormalBias = 0;
    std::vector<SpotLightData> spots;
    std::vector<PointLightData> points;
    std::optional<ShadingModel> replacement;
    bool mirrored = false;  // a view that flips the winding of what it sees
};

}  // namespace lh
