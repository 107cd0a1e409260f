/*
 * Holds the GLSL text that places and shades mesh surfaces, with the feature defines expected
 * ahead of it. The vertex stage passes on world position, normal and texture coordinates, plus
 * shadow coordinates and a mirrored sky colour in the variants that use them. The fragment stage
 * settles the albedo, gathers ambient, sun and local light, adds reflection and emission, and
 * fades the result into fog last. The conditions around v_color, v_shadow and v_reflection must
 * stay the same in both strings, because an input the other stage does not write fails to link.
 */
#pragma once

// The surface shader of every mesh. Variants are picked with defines: MODEL (0 unlit,
// 1 Lambert diffuse, 2 specular setup, 3 metallic), HIGHLIGHTS (the specular models' highlights
// of the lights, which a material can turn off), MAIN_TEX, SHADOWS, FOG, LOCAL_LIGHTS, DETAIL,
// ENV_CUBE, OCCLUSION_MAP, GLOSS_MAP, EMISSION_MAP, VERTEX_COLOR, ALPHA_TEST. On a software
// rasterizer every instruction a pixel runs shows in the frame rate, hence the variants and the
// cheap powers. The game renders in gamma space, as its textures were painted.
namespace lh::shaders {

// The instance matrix a_model fills locations 4 to 7, one per column. Normals: with a scale of 2
// along x, a component of 1 becomes 1 / 4 * 2 = 0.5, the inverse scale wanted; a zero scale would
// divide by zero. v_normal is stored before the cut-out flip, since the fragment stage does its
// own by gl_FrontFacing. v_shadow drops w without dividing, so u_shadowMatrix must be affine. The
// mirrored sky is the pure horizon colour at y 0 and the pure sky or ground colour straight up or
// down; at y 0.5 the horizon's share is 0.5^4 = 0.0625.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
#ifdef VERTEX_COLOR
layout(location = 3) in vec4 a_color;
out vec4 v_color;
#endif
layout(location = 4) in mat4 a_model;

uniform mat4 u_viewProjection;
// The depth pass lays down the same depths that the lit pass then tests for equality.
invariant gl_Position;
#ifdef SHADOWS
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalBias;
out vec3 v_shadow;
#ifdef ALPHA_TEST
uniform vec3 u_sunDirection;
#endif
#endif

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;

#if MODEL > 1 && !defined(ENV_CUBE)
// Reflections of the sky gradient change slowly over a surface: worked out per vertex.
uniform vec3 u_eye;
uniform vec3 u_skyColor;
uniform vec3 u_horizonColor;
uniform vec3 u_groundColor;
uniform float u_reflectionIntensity;
out vec4 v_reflection;  // rgb the sky mirrored, a the Schlick weight of the view's angle
#endif

void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    // The inverse transpose of rotation times scale is rotation over scale: divide by the
    // squared column lengths instead of inverting per vertex.
    vec3 squared = vec3(dot(a_model[0].xyz, a_model[0].xyz), dot(a_model[1].xyz, a_model[1].xyz),
                        dot(a_model[2].xyz, a_model[2].xyz));
    vec3 normal = normalize(mat3(a_model) * (a_normal / squared));
    v_world = world.xyz;
    v_normal = normal;
    v_uv = a_uv;
#ifdef VERTEX_COLOR
    v_color = a_color;
#endif
#ifdef SHADOWS
    vec3 towardsSun = normal;
#ifdef ALPHA_TEST
    // A cut-out shows both sides: its lookups lean towards the sun from the side facing it,
    // never into its own shadow.
    if (dot(normal, u_sunDirection) < 0.0) towardsSun = -normal;
#endif
    v_shadow = (u_shadowMatrix * vec4(world.xyz + towardsSun * u_shadowNormalBias, 1.0)).xyz;
#endif
#if MODEL > 1 && !defined(ENV_CUBE)
    vec3 view = normalize(u_eye - world.xyz);
#ifdef ALPHA_TEST
    if (dot(normal, view) < 0.0) normal = -normal;
#endif
    vec3 mirrored = reflect(-view, normal);
    float t = 1.0 - abs(mirrored.y);
    t *= t;
    vec3 sky = mix(mirrored.y >= 0.0 ? u_skyColor : u_groundColor, u_horizonColor, t * t);
    float edge = 1.0 - max(dot(normal, view), 0.0);
    float edge2 = edge * edge;
    v_reflection = vec4(sky * u_reflectionIntensity, edge2 * edge2 * edge);
#endif
    gl_Position = u_viewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
#ifdef VERTEX_COLOR
in vec4 v_color;
#endif
#if MODEL > 1 && !defined(ENV_CUBE)
in vec4 v_reflection;
#endif
#ifdef SHADOWS
in vec3 v_shadow;
// Compared by the sampler, nearest texel: hard shadows in one lookup.
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_shadowFade;  // distance where shadows end, length of the fade, strength
#endif

out vec4 fragColor;

uniform vec3 u_eye;
uniform vec4 u_color;
#ifdef MAIN_TEX
uniform sampler2D u_mainTex;
#endif
uniform vec4 u_mainST;
uniform vec3 u_emission;
#ifdef DETAIL
uniform sampler2D u_detailTex;
uniform vec4 u_detailST;
#endif
#ifdef EMISSION_MAP
uniform sampler2D u_emissionTex;
#endif
#ifdef ALPHA_TEST
uniform float u_cutoff;
#endif

#if MODEL > 0
uniform vec3 u_sunDirection;  // towards the sun
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
#ifdef LOCAL_LIGHTS
uniform int u_spotCount;
uniform vec4 u_spotPositionRange[4];
uniform vec4 u_spotDirectionCos[4];
uniform vec3 u_spotColor[4];
uniform int u_pointCount;
uniform vec4 u_pointPositionRange[4];
uniform vec3 u_pointColor[4];
#endif
#endif

#if MODEL > 1
uniform float u_smoothness;
// The specular lobe of the material's smoothness, worked out once rather than per pixel:
// (power + 8) * 0.0398 and power / ln 2, for a Blinn-Phong power of 2^(10 smoothness + 1).
uniform vec2 u_specularLobe;
uniform float u_metallic;
uniform vec3 u_specColor;
uniform float u_occlusionStrength;
#ifdef OCCLUSION_MAP
uniform sampler2D u_occlusionTex;
#endif
#ifdef GLOSS_MAP
uniform sampler2D u_glossTex;
uniform float u_glossScale;
#endif
#ifdef ENV_CUBE
uniform samplerCube u_envCube;
uniform float u_envLevels;
uniform float u_reflectionIntensity;
#endif
#endif

#ifdef FOG
uniform vec4 u_fog;  // rgb colour, a on
uniform vec2 u_fogRange;
#endif



#if MODEL > 0
// Diffuse and specular light from one direction: Lambert, and normalised Blinn-Phong for the
// specular models' highlights.
void AddLight(vec3 n, vec3 v, vec3 l, vec3 radiance, vec2 lobe, inout vec3 diffuse,
              inout vec3 specular) {
    float ndl = max(dot(n, l), 0.0);
    diffuse += radiance * ndl;
#if MODEL > 1 && defined(HIGHLIGHTS)
    vec3 h = normalize(l + v);
    float ndh = max(dot(n, h), 0.0);
    // pow(ndh, power) as a spherical Gaussian: one exp2 instead of a log and an exp.
    specular += radiance * (ndl * lobe.x * exp2(lobe.y * (ndh - 1.0)));
#endif
}
#endif

void main() {
    vec4 albedo = u_color;
#ifdef VERTEX_COLOR
    albedo *= v_color;
#endif
#ifdef MAIN_TEX
    albedo *= texture(u_mainTex, v_uv * u_mainST.xy + u_mainST.zw);
#endif
#ifdef ALPHA_TEST
    if (albedo.a < u_cutoff) discard;
#endif
#ifdef DETAIL
    albedo.rgb *= texture(u_detailTex, v_uv * u_detailST.xy + u_detailST.zw).rgb;
#endif
    vec3 emission = u_emission;
#ifdef EMISSION_MAP
    emission *= texture(u_emissionTex, v_uv * u_mainST.xy + u_mainST.zw).rgb;
#endif
    float distanceToEye = length(u_eye - v_world);

#if MODEL == 0
    vec3 color = albedo.rgb + emission;
#else
    vec3 n = normalize(v_normal);
#ifdef ALPHA_TEST
    // Both sides of a cut-out show, and the one in view is lit as facing the eye.
    if (!gl_FrontFacing) n = -n;
#endif
    vec3 v = (u_eye - v_world) / max(distanceToEye, 1e-4);
    float shadow = 1.0;
#ifdef SHADOWS
    float fade = clamp((u_shadowFade.x - distanceToEye) / u_shadowFade.y, 0.0, 1.0);
    float occluded = 1.0 - texture(u_shadowMap, v_shadow);
    shadow = 1.0 - occluded * fade * u_shadowFade.z;
#endif
    float occlusion = 1.0;
#if MODEL > 1
#ifdef OCCLUSION_MAP
    occlusion = mix(1.0, texture(u_occlusionTex, v_uv * u_mainST.xy + u_mainST.zw).g,
                    u_occlusionStrength);
#endif
    float smoothness = u_smoothness;
#ifdef GLOSS_MAP
    smoothness = texture(u_glossTex, v_uv * u_mainST.xy + u_mainST.zw).a * u_glossScale;
    float power = exp2(10.0 * smoothness + 1.0);
    vec2 lobe = vec2((power + 8.0) * 0.0398, power * 1.4427);
#else
    vec2 lobe = u_specularLobe;
#endif
#else
    vec2 lobe = vec2(0.0);
#endif
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5) * occlusion;
    vec3 diffuse = vec3(0.0);
    vec3 specular = vec3(0.0);
    AddLight(n, v, u_sunDirection, u_sunColor * shadow, lobe, diffuse, specular);
#ifdef LOCAL_LIGHTS
    for (int i = 0; i < u_spotCount; ++i) {
        vec3 toLight = u_spotPositionRange[i].xyz - v_world;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float reach = clamp(1.0 - d / u_spotPositionRange[i].w, 0.0, 1.0);
        float cosOuter = u_spotDirectionCos[i].w;
        float cone = smoothstep(cosOuter, mix(cosOuter, 1.0, 0.25),
                                dot(-l, u_spotDirectionCos[i].xyz));
        AddLight(n, v, l, u_spotColor[i] * (reach * reach * cone), lobe, diffuse, specular);
    }
    for (int i = 0; i < u_pointCount; ++i) {
        vec3 toLight = u_pointPositionRange[i].xyz - v_world;
        float d = length(toLight);
        float reach = clamp(1.0 - d / u_pointPositionRange[i].w, 0.0, 1.0);
        AddLight(n, v, toLight / max(d, 1e-4), u_pointColor[i] * (reach * reach), lobe,
                 diffuse, specular);
    }
#endif
#if MODEL == 1
    vec3 color = albedo.rgb * (ambient + diffuse) + emission;
#else
#if MODEL == 2
    vec3 specColor = u_specColor;
    vec3 diffuseColor = albedo.rgb * (1.0 - max(specColor.r, max(specColor.g, specColor.b)));
#else
    vec3 specColor = mix(vec3(0.04), albedo.rgb, u_metallic);
    vec3 diffuseColor = albedo.rgb * (0.96 - 0.96 * u_metallic);
#endif
    float grazing = clamp(smoothness + max(specColor.r, max(specColor.g, specColor.b)), 0.0, 1.0);
#ifdef ENV_CUBE
    float edge = 1.0 - max(dot(n, v), 0.0);
    float edge2 = edge * edge;
    vec3 fresnel = specColor + (vec3(grazing) - specColor) * (edge2 * edge2 * edge);
    vec3 reflection = textureLod(u_envCube, reflect(-v, n), (1.0 - smoothness) * u_envLevels).rgb *
                      (u_reflectionIntensity * occlusion);
#else
    vec3 fresnel = specColor + (vec3(grazing) - specColor) * v_reflection.a;
    vec3 reflection = v_reflection.rgb * occlusion;
#endif
    vec3 color = diffuseColor * (ambient + diffuse) + reflection * fresnel + emission;
#ifdef HIGHLIGHTS
    color += specColor * specular;
#endif
#endif
#endif

#ifdef FOG
    float fog = clamp((u_fogRange.y - distanceToEye) / max(u_fogRange.y - u_fogRange.x, 1e-4), 0.0, 1.0);
    color = mix(u_fog.rgb, color, fog);
#endif
    fragColor = vec4(color, albedo.a);
}
)";

}  // namespace lh::shaders
