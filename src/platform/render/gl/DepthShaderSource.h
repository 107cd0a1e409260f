#pragma once

// Depth only, for the sun's shadow map.
namespace lh::shaders {

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

}  // namespace lh::shaders
