#include "vehicle/controls/MirrorCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FindInScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace lh {

namespace {

// How much of the zenith's colour and of the haze the dome shows five degrees above the
// horizon, the middle of a mirror's band of sky; the haze is thicker in fog.
constexpr float kZenithShare = 0.25f;
constexpr float kHazeShare = 0.2f;
constexpr float kFogHazeShare = 0.45f;
// Renders between looks for the scene's settings while it has none (about once a second).
constexpr int kSettingsRetry = 20;

Color Mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

Color MirrorSky(const SceneLighting& sky) {
    const Color band = Mix(sky.horizonColor, sky.skyColor, kZenithShare);
    return Mix(band, sky.fogColor, sky.fog ? kFogHazeShare : kHazeShare);
}

void MirrorCamera::OnEnable() {
    cam = GetComponent<Camera>();
    if (Camera* camera = cam.get()) {
        camera->farClipPlane = std::min(camera->farClipPlane, kFarClip);
        const ProjectSettings& settings = engine().settings();
        for (const std::string_view name : kHiddenLayers) {
            if (const int layer = settings.NameToLayer(name); layer >= 0)
                camera->cullingMask &= static_cast<int>(~(1u << static_cast<unsigned>(layer)));
        }
        if (camera->clearFlags == CameraClear::Skybox) {
            camera->clearFlags = CameraClear::SolidColor;
            paintsSky_ = true;
        }
    }
    StopAllCoroutines();
    StartCoroutine(RenderLoop());
}

void MirrorCamera::OnDisable() {
    StopAllCoroutines();
}

const SceneLighting& MirrorCamera::Sky() {
    static const SceneLighting kDefaults;
    if (!settings_.get() && renders_ % kSettingsRetry == 0)
        settings_ = FindInScene<RenderSettings>(engine().world());
    ++renders_;
    if (const RenderSettings* settings = settings_.get()) return *settings;
    return kDefaults;
}

Sequence MirrorCamera::RenderLoop() {
    co_await NextFrame();
    for (;;) {
        if (Camera* camera = cam.get()) {
            if (paintsSky_) camera->backgroundColor = MirrorSky(Sky());
            camera->Render();
        }
        co_await WaitForSeconds(kInterval);
    }
}

}  // namespace lh
