#pragma once

// The sky behind everything: a gradient from the ground through the horizon to the zenith,
// with a glow around the sun. Drawn after the opaque meshes at the far plane, so only the
// pixels nothing covers pay for it.
namespace lh::shaders {

// A grid over the screen at the far plane: each vertex works out its colour from the view ray
// through it, and the pixels only blend the corners' colours, the cheapest a full-screen pass
// gets. The grid is fine enough for the gradient and the sun's glow.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 a_corner;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_eye;
uniform vec3 u_skyColor;
uniform vec3 u_horizonColor;
uniform vec3 u_groundColor;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
out vec3 v_color;
void main() {
    vec4 far = u_inverseViewProjection * vec4(a_corner, 1.0, 1.0);
    vec3 direction = normalize(far.xyz - u_eye * far.w);
    float up = direction.y;
    float t = 1.0 - abs(up);
    t *= t;
    vec3 color = mix(up >= 0.0 ? u_skyColor : u_groundColor, u_horizonColor, t * t);
    float sun = max(dot(direction, u_sunDirection), 0.0);
    color += u_sunColor * (pow(sun, 24.0) * 0.25);
    v_color = color;
    gl_Position = vec4(a_corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 v_color;
out vec4 fragColor;
void main() {
    fragColor = vec4(v_color, 1.0);
}
)";

}  // namespace lh::shaders
