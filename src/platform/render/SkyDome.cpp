/*
 * Carries each sky state into the scene's light and render settings. Awake finds the Sky on the
 * same object, registers for its updates and applies the current state at once; from then on
 * ApplySky does the work until OnDestroy unregisters. ApplySky keeps a copy of the state, then
 * writes to the light and the settings, both of which it looks up through helpers.
 */
#include "platform/render/SkyDome.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/kits/sky/Sky.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace lh {

namespace {

constexpr float kMoonShadowStrength = 0.5f;

// Searches the roots in order and takes the first settings found; null without a current scene or
// any settings.
RenderSettings* FindSceneSettings(World& world) {
    Scene* scene = world.currentScene();
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        const auto found = scene->GetRoot(i)->GetComponentsInChildren<RenderSettings>();
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

Color Scaled(Color c, float by) {
    return Color{c.r * by, c.g * by, c.b * by, c.a};
}

}  // namespace

void SkyDome::Awake() {
    sky_ = gameObject().GetComponent<Sky>();
    if (Sky* sky = sky_.get()) {
        sky->AddOutput(*this);
        // The sky has already worked out its first state by now.
        ApplySky(sky->state());
    }
}

void SkyDome::OnDestroy() {
    // The sky holds a reference to this output, so it has to be dropped before the dome goes.
    if (Sky* sky = sky_.get()) sky->RemoveOutput(*this);
}

Light* SkyDome::SunLight() const {
    if (GameObject* child = gameObject().Find("Light")) {
        if (auto* light = child->GetComponent<Light>()) return light;
    }
    for (Light* light : gameObject().GetComponentsInChildren<Light>(true)) {
        if (light->type == LightType::Directional) return light;
    }
    return nullptr;
}

RenderSettings& SkyDome::Settings() {
    // The found settings are remembered, so the scene is searched again only when the reference
    // gives null.
    if (RenderSettings* known = settings_.get()) return *known;
    RenderSettings* found = FindSceneSettings(engine().world());
    if (!found) found = &gameObject().AddComponent<RenderSettings>();
    settings_ = found;
    return *found;
}

void SkyDome::ApplySky(const SkyState& state) {
    // Stored before the light is looked up, so a dome without a light still has a state to show.
    state_ = state;
    hasState_ = true;
    if (Light* sun = SunLight()) {
        sun->transform().SetRotation(state.lightRotation);
        sun->color = state.lightColor;
        sun->intensity = state.lightIntensity;
        // Worked out from the dome's own field each time, so the moon's factor never builds up:
        // 0.8 gives 0.4 under the moon and 0.8 again under the sun.
        sun->shadowStrength = shadowStrength * (state.lightFromMoon ? kMoonShadowStrength : 1.0f);
    }
    RenderSettings& settings = Settings();
    settings.ambientSkyColor = state.ambientSky;
    settings.ambientLight = state.ambientEquator;
    settings.fogColor = state.fogColor;
    settings.skyColor = state.zenithColor;
    settings.horizonColor = state.horizonColor;
    // What reflections show below the horizon: the ground, lit like everything else.
    settings.groundColor = Scaled(state.ambientGround, 1.5f);
}

void SkyDome::Fields(FieldReader& fields) {
    fields("stars", stars)("clouds", clouds)("shadowStrength", shadowStrength);
}

}  // namespace lh
