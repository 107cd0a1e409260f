#pragma once

// Full-screen passes over the camera's image: bloom's bright pass, its down- and
// up-sampling chain, and the final composite with colour grading. The composite's variants:
// BLOOM, GRADING, SAME_SIZE (the image is as large as the screen: read, do not filter).
// Every image here has a single level and filters the same way magnified or minified, so the
// taps name level 0 and spare a software rasterizer working out each tap's level from the
// pixel's footprint.
namespace lh::shaders {

inline constexpr const char* kFullScreenVertex = R"(
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rectangles of the frame given in texture coordinates, for passes over part of it.
inline constexpr const char* kCellVertex = R"(
layout(location = 0) in vec2 a_uv;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Four bilinear taps: a 4 x 4 box around the pixel, which halving the size needs.
inline constexpr const char* kDownsampleFragment = R"(
in vec2 v_uv;
out vec4 fragColor;
uniform sampler2D u_source;
uniform vec2 u_texel;  // of the source
uniform float u_threshold;  // 0 passes everything
void main() {
    vec3 c = textureLod(u_source, v_uv + u_texel * vec2(-1.0, -1.0), 0.0).rgb +
             textureLod(u_source, v_uv + u_texel * vec2(1.0, -1.0), 0.0).rgb +
             textureLod(u_source, v_uv + u_texel * vec2(-1.0, 1.0), 0.0).rgb +
             textureLod(u_source, v_uv + u_texel * vec2(1.0, 1.0), 0.0).rgb;
    c *= 0.25;
    float brightness = max(c.r, max(c.g, c.b));
    float knee = max(brightness - u_threshold, 0.0) / max(brightness, 1e-4);
    fragColor = vec4(c * knee, 1.0);
}
)";

// A tent of four bilinear taps, added onto the larger level below.
inline constexpr const char* kUpsampleFragment = R"(
in vec2 v_uv;
out vec4 fragColor;
uniform sampler2D u_source;
uniform vec2 u_texel;
void main() {
    vec3 c = textureLod(u_source, v_uv + u_texel * vec2(-0.5, -0.5), 0.0).rgb +
             textureLod(u_source, v_uv + u_texel * vec2(0.5, -0.5), 0.0).rgb +
             textureLod(u_source, v_uv + u_texel * vec2(-0.5, 0.5), 0.0).rgb +
             textureLod(u_source, v_uv + u_texel * vec2(0.5, 0.5), 0.0).rgb;
    fragColor = vec4(c * 0.25, 1.0);
}
)";

// Bloom laid over an image already in the frame, by additive blending.
inline constexpr const char* kAddBloomFragment = R"(
in vec2 v_uv;
out vec4 fragColor;
uniform sampler2D u_bloom;
uniform float u_bloomIntensity;
void main() {
    vec3 glow = textureLod(u_bloom, v_uv, 0.0).rgb;
    // Most of a picture does not glow: leaving it alone spares reading and writing the frame.
    if (glow == vec3(0.0)) discard;
    fragColor = vec4(glow * u_bloomIntensity, 0.0);
}
)";

inline constexpr const char* kCompositeFragment = R"(
in vec2 v_uv;
out vec4 fragColor;
uniform sampler2D u_scene;
#ifdef BLOOM
uniform sampler2D u_bloom;
uniform float u_bloomIntensity;
#endif
#ifdef GRADING
uniform float u_exposure;  // a factor: 2 to the power of the EV
uniform float u_contrast;
uniform float u_saturation;
#endif
void main() {
#ifdef SAME_SIZE
    vec3 c = texelFetch(u_scene, ivec2(gl_FragCoord.xy), 0).rgb;
#else
    vec3 c = textureLod(u_scene, v_uv, 0.0).rgb;
#endif
#ifdef BLOOM
    c += textureLod(u_bloom, v_uv, 0.0).rgb * u_bloomIntensity;
#endif
#ifdef GRADING
    c *= u_exposure;
    c = (c - 0.5) * u_contrast + 0.5;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, u_saturation);
#endif
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace lh::shaders
