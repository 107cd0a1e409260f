#pragma once

// The sky dome: an inverted dome around the eye, kept at the far plane and drawn after the
// opaque meshes with the depth test and no depth writes, so it shows behind everything yet
// only the pixels nothing covers pay for it. The gradient and the haze at the horizon change
// slowly and are worked out per vertex; the sun, moon, stars and clouds need the pixel's own
// direction. The clouds' pattern is looked up (CloudNoise), not worked out.
namespace lh::shaders {

inline constexpr const char* kSkyDomeVertex = R"(
layout(location = 0) in vec3 a_direction;
uniform mat4 u_rotationViewProjection;  // the camera's view without its position
uniform vec3 u_zenithColor;
uniform vec3 u_horizonColor;
uniform vec3 u_groundColor;
uniform vec4 u_haze;  // rgb the fog colour, a how much of it the horizon takes
out vec3 v_direction;
out vec3 v_color;
void main() {
    vec3 d = normalize(a_direction);
    float above = max(d.y, 0.0);
    float towardHorizon = 1.0 - above;
    vec3 color = mix(u_zenithColor, u_horizonColor, towardHorizon * towardHorizon * towardHorizon);
    // Below the horizon the dome stands for land too far away to be drawn.
    color = mix(color, u_groundColor, smoothstep(0.0, 0.2, -d.y));
    float band = 1.0 - abs(d.y);
    band *= band;
    band *= band;
    color = mix(color, u_haze.rgb, u_haze.a * band * band);
    v_color = color;
    v_direction = d;
    vec4 clip = u_rotationViewProjection * vec4(d, 1.0);
    gl_Position = clip.xyww;
}
)";

inline constexpr const char* kSkyDomeFragment = R"(
in vec3 v_direction;
in vec3 v_color;
uniform vec3 u_sunDirection;  // towards the sun
uniform vec4 u_sunDisc;       // rgb its colour, a how much of it shows
uniform vec3 u_sunGlow;
uniform vec3 u_moonDirection;
uniform vec4 u_moonDisc;
uniform float u_stars;         // 0 by day .. 1 at night under a clear sky
uniform vec4 u_clouds;         // coverage, edge softness, drift x, drift z
uniform vec3 u_cloudColor;
uniform sampler2D u_cloudNoise;  // the pattern, tiling every u_cloudCells cells of the layer
uniform float u_cloudCells;
out vec4 fragColor;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec3 d = normalize(v_direction);
    vec3 color = v_color;

    float towardSun = max(dot(d, u_sunDirection), 0.0);
    float glow = towardSun * towardSun;
    glow *= glow;
    float tight = glow * glow;
    tight *= tight;
    tight *= tight;
    color += u_sunGlow * (0.45 * glow + 0.55 * tight);

    if (u_stars > 0.0 && d.y > 0.0) {
        vec3 cell = floor(d * 260.0);
        float h = Hash(cell);
        vec3 inCell = fract(d * 260.0) - 0.5;
        float star = step(0.9965, h) * (1.0 - smoothstep(0.12, 0.3, length(inCell)));
        color += vec3(star * u_stars * (0.35 + 0.65 * fract(h * 997.0)));
    }

    color = mix(color, u_sunDisc.rgb, u_sunDisc.a * smoothstep(0.99965, 0.99985, towardSun));
    float towardMoon = dot(d, u_moonDirection);
    color = mix(color, u_moonDisc.rgb, u_moonDisc.a * smoothstep(0.99975, 0.99990, towardMoon));

    if (u_clouds.x > 0.0 && d.y > 0.0) {
        // A flat cloud layer overhead, seen in perspective and thinning towards the horizon.
        vec2 p = d.xz / (d.y + 0.08) * 0.9 + u_clouds.zw;
        float n = textureLod(u_cloudNoise, p / u_cloudCells, 0.0).r;
        float edge = 1.0 - u_clouds.x;
        float cover = smoothstep(edge - u_clouds.y, edge + u_clouds.y, n);
        cover *= smoothstep(0.0, 0.18, d.y);
        color = mix(color, u_cloudColor, 0.92 * cover);
    }
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace lh::shaders
