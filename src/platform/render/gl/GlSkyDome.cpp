/*
 * Draws the sky as a dome of triangles around the camera. Create builds the shader program first,
 * and the constructor then uploads the ring mesh and a repeating cloud noise texture, neither of
 * which changes afterwards. Draw turns the sky state and the weather in it into uniforms, with one
 * overcast factor dimming sun, glow and moon together, and issues a single indexed draw. It needs
 * the GL context current, leaves its program in use and sets depth and culling state to fixed
 * values at the end.
 */
#include "platform/render/gl/GlSkyDome.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "platform/kits/sky/SkyState.h"
#include "platform/render/CloudNoise.h"
#include "platform/render/gl/SkyDomeShaderSource.h"

namespace lh {

namespace {

// Twelve rings of 32 points give 384 vertices, and the 11 bands between them 11 * 32 * 2 = 704
// triangles.
constexpr int kSegments = 32;
// The cloud pattern: cells of the layer across it before it repeats, and its texels, 16 to a
// coarse cell. Above the horizon, where the clouds show, the view spans about eight cells.
constexpr int kCloudCells = 32;
constexpr int kCloudTexels = 512;
// Rings by elevation in degrees: close together at the horizon, where the colours change
// fastest, down to a skirt below it for cameras that look down from a hill.
constexpr std::array<float, 12> kRings{-40, -12, -4, 0, 2, 5, 10, 17, 27, 42, 62, 90};

const glm::vec3 kLowSun{1.0f, 0.58f, 0.28f};
const glm::vec3 kHighSun{1.0f, 0.98f, 0.92f};
const glm::vec3 kMoon{0.86f, 0.89f, 0.96f};

glm::vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

float Smooth(float from, float to, float x) {
    return glm::smoothstep(from, to, x);
}

}  // namespace

Result<std::unique_ptr<GlSkyDome>> GlSkyDome::Create() {
    auto program =
        GlProgram::Build("Sky dome", "", shaders::kSkyDomeVertex, shaders::kSkyDomeFragment);
    // A failed build returns here, before the constructor has made any GL object, so nothing has
    // to be released.
    if (!program) return program.error();
    return std::unique_ptr<GlSkyDome>(new GlSkyDome(std::move(program.value())));
}

GlSkyDome::GlSkyDome(GlProgram program) : program_(std::move(program)) {
    std::vector<glm::vec3> directions;
    for (const float ring : kRings) {
        const float elevation = glm::radians(ring);
        for (int s = 0; s < kSegments; ++s) {
            const float azimuth =
                glm::radians(360.0f * static_cast<float>(s) / static_cast<float>(kSegments));
            // Unit vectors with y up: azimuth 0 points along +z and 90 degrees along +x. At
            // elevation 90 the whole last ring falls together at the zenith.
            directions.emplace_back(std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
                                    std::cos(elevation) * std::cos(azimuth));
        }
    }
    std::vector<std::uint32_t> indices;
    for (std::uint32_t r = 0; r + 1 < kRings.size(); ++r) {
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            // The last segment wraps to the first (31 to 0), which closes the ring without a
            // duplicate column of vertices.
            const std::uint32_t next = (s + 1) % kSegments;
            const std::uint32_t a = r * kSegments + s, b = r * kSegments + next;
            const std::uint32_t c = (r + 1) * kSegments + next, d = (r + 1) * kSegments + s;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
    indexCount_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(glm::vec3)),
                 directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    // The vertex array records this binding, so it must be made while vao_ is bound; Draw then
    // binds only vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);

    const std::vector<std::uint8_t> noise = MakeCloudNoise(kCloudTexels, kCloudCells);
    glGenTextures(1, &cloudNoise_);
    glBindTexture(GL_TEXTURE_2D, cloudNoise_);
    // Noise rows are tightly packed single bytes. The alignment is global state and stays 1 for
    // later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudTexels, kCloudTexels, 0, GL_RED, GL_UNSIGNED_BYTE,
                 noise.data());
    // The texture has only level 0, and the default minifying filter expects mipmaps, without
    // which it would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    program_.Use();
    // Draw doesn't set these two again. Unit 0 must match the one Draw binds the noise to.
    program_.Set("u_cloudNoise", 0);
    program_.Set("u_cloudCells", static_cast<float>(kCloudCells));
}

GlSkyDome::~GlSkyDome() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteTextures(1, &cloudNoise_);
}

long GlSkyDome::Draw(const SkyState& sky, const DomeView& view) {
    const SkyWeather& weather = sky.weather;
    // Coverage 0.8 with attenuation 0.5 gives 0.4, which leaves the sun's disc 1 - 0.9 * 0.4 =
    // 0.64 of its strength.
    const float overcast = std::clamp(weather.coverage * weather.attenuation, 0.0f, 1.0f);
    const glm::vec3 fog = Rgb(sky.fogColor);

    program_.Use();
    program_.Set("u_rotationViewProjection", view.rotationViewProjection);
    program_.Set("u_zenithColor", Rgb(sky.zenithColor));
    program_.Set("u_horizonColor", Rgb(sky.horizonColor));
    program_.Set("u_groundColor", glm::mix(fog, Rgb(sky.ambientGround), 0.4f));
    program_.Set("u_haze", glm::vec4(fog, view.fog ? 0.9f : 0.4f));

    const float sun = sky.sunElevation;
    const glm::vec3 disc = glm::mix(kLowSun, kHighSun, Smooth(0, 25, sun));
    // The disc fades over two degrees around the horizon: at -0.5 it is at half strength, below
    // -1.5 gone.
    const float discShows = Smooth(-1.5f, 0.5f, sun) * (1 - 0.9f * overcast);
    program_.Set("u_sunDirection", sky.sunDirection);
    program_.Set("u_sunDisc", glm::vec4(disc, discShows));
    // The glow is widest and reddest as the sun meets the horizon, and lingers after sunset.
    const float glow =
        Smooth(-9, 0, sun) * (0.2f + 0.65f * (1 - Smooth(0, 20, sun))) * (1 - 0.7f * overcast);
    // Under a clear sky the glow factor is 0.85 with the sun at 0 degrees, 0.2 from 20 degrees up
    // and 0 below -9. Negative brightness counts as none.
    program_.Set("u_sunGlow", disc * glow * std::max(weather.brightness, 0.0f));

    const float moonShows =
        Smooth(-1, 1, sky.moonElevation) * (1 - 0.8f * sky.dayNightBlend) * (1 - 0.9f * overcast);
    program_.Set("u_moonDirection", sky.moonDirection);
    // An unlit moon keeps 0.3 of its colour, a half lit one 0.65; moonShows is passed separately
    // as the fourth component.
    program_.Set("u_moonDisc", glm::vec4(kMoon * (0.3f + 0.7f * sky.moonIllumination), moonShows));

    // Stars are full at a blend of 0, half at 0.15 and gone from 0.3 on.
    const float stars = view.stars ? (1 - Smooth(0, 0.3f, sky.dayNightBlend)) *
                                         (1 - std::clamp(weather.fogginess, 0.0f, 1.0f))
                                   : 0.0f;
    program_.Set("u_stars", stars);
    // The clouds drift with the clock of the sky, so they stand still while the game is paused.
    const auto drift = static_cast<float>(sky.hour / 24.0 * 40.0);
    const float coverage = view.clouds ? std::clamp(weather.coverage, 0.0f, 1.0f) : 0.0f;
    // Runs from 0.23 at sharpness 0 to 0.03 at 1, so the softness never reaches zero.
    const float softness = 0.03f + 0.2f * (1 - std::clamp(weather.sharpness, 0.0f, 1.0f));
    program_.Set("u_clouds", glm::vec4(coverage, softness, drift, drift * 0.35f));
    program_.Set("u_cloudColor", Rgb(sky.cloudColor));

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloudNoise_);
    glDepthFunc(GL_LEQUAL);
    // The dome is tested against the depth already there but writes none of its own.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // These are fixed values, not the ones found on entry: a caller that had other culling or
    // depth settings must set them again.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    return indexCount_ / 3;
}

}  // namespace lh
