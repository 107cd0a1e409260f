#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace lh {

class Camera;
class Canvas;
class Light;
class SkyDome;
class World;

// One visible mesh of the scene, with what culling and batching need.
struct DrawItem {
    const Mesh* mesh = nullptr;  // the full-detail mesh
    const std::vector<MeshLod>* lods = nullptr;
    const std::vector<std::shared_ptr<Material>>* materials = nullptr;
    glm::mat4 world{1.0f};
    Bounds worldBounds;
    std::uint32_t layerBit = 1;
    bool castShadows = true;
    bool receiveShadows = true;
    float cullDistance = 0;
};

struct LightItem {
    const Light* light = nullptr;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0, 0, 1};  // where the light shines
};

// What the renderer draws this frame, gathered once from the world: active objects with
// enabled components only.
struct SceneSnapshot {
    std::vector<Camera*> cameras;  // enabled cameras, by depth (stable)
    std::vector<DrawItem> items;
    std::vector<LightItem> lights;  // spot and point lights
    const Light* sun = nullptr;     // the first directional light
    glm::vec3 sunDirection{0, -1, 0};
    // The scene's settings: cameras' render hooks may change them between cameras, so each
    // view reads them as they stand (lighting()).
    const RenderSettings* settings = nullptr;
    const SkyDome* skyDome = nullptr;  // the first enabled dome that has a sky state
    std::vector<Canvas*> canvases;     // by sorting order, then hierarchy order

    const SceneLighting& lighting() const { return settings ? *settings : defaults_; }

  private:
    SceneLighting defaults_;
};

void GatherScene(World& world, SceneSnapshot& out);
// Only the enabled cameras, in the same order: what a renderer that draws nothing still needs
// to call the cameras' hooks and count render-texture renders.
void GatherCameras(World& world, SceneSnapshot& out);

}  // namespace lh
