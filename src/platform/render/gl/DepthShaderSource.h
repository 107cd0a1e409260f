#pragma once

// Depth only: the sun's shadow map, and a camera's opaque surfaces before they are lit.
namespace lh::shaders {

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
// The same depths as the lit surfaces' vertex shader, which tests against them.
invariant gl_Position;
void main() {
    gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// A cut-out surface's depth: only where its alpha reaches the cut-off.
inline constexpr const char* kCutoutDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
uniform vec4 u_mainST;
out vec2 v_uv;
void main() {
    v_uv = a_uv * u_mainST.xy + u_mainST.zw;
    gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kCutoutDepthFragment = R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform float u_alpha;
uniform float u_cutoff;
void main() {
    if (u_alpha * texture(u_mainTex, v_uv).a < u_cutoff) discard;
}
)";

}  // namespace lh::shaders
