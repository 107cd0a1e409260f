#include "platform/render/SceneSnapshot.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SkyDome.h"
#include "platform/ui/Canvas.h"

namespace lh {

namespace {

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

class Gatherer {
  public:
    explicit Gatherer(SceneSnapshot& out) : out_(out) {}

    void Visit(GameObject& object, const glm::mat4& parentWorld) {
        if (!object.activeInHierarchy()) return;
        const glm::mat4 world = parentWorld * LocalMatrix(object.transform());
        bool canvas = false;
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            if (!component.enabled()) continue;
            if (auto* renderer = dynamic_cast<MeshRenderer*>(&component)) {
                AddRenderer(object, *renderer, world);
            } else if (auto* camera = dynamic_cast<Camera*>(&component)) {
                out_.cameras.push_back(camera);
            } else if (auto* light = dynamic_cast<Light*>(&component)) {
                AddLight(*light, world);
            } else if (auto* settings = dynamic_cast<RenderSettings*>(&component)) {
                if (!out_.settings) out_.settings = settings;
            } else if (auto* dome = dynamic_cast<SkyDome*>(&component)) {
                if (!out_.skyDome && dome->hasState()) out_.skyDome = dome;
            } else if (auto* ui = dynamic_cast<Canvas*>(&component)) {
                out_.canvases.push_back(ui);
                canvas = true;
            }
        }
        // A canvas's objects are the UI pass's business.
        if (canvas) return;
        for (std::size_t i = 0; i < object.childCount(); ++i)
            Visit(*object.GetChild(i), world);
    }

  private:
    void AddRenderer(GameObject& object, MeshRenderer& renderer, const glm::mat4& world) {
        auto* filter = object.GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
        if (!mesh || mesh->indices.empty()) return;
        const auto& materials = renderer.sharedMaterials();
        if (materials.empty()) return;
        DrawItem item;
        item.mesh = mesh;
        item.lods = &renderer.lods();
        item.materials = &materials;
        item.world = world;
        item.worldBounds = mesh->bounds().Transformed(world);
        item.layerBit = object.layer() >= 0 && object.layer() < 32
                            ? 1u << static_cast<unsigned>(object.layer())
                            : 0u;
        item.castShadows = renderer.castShadows;
        item.receiveShadows = renderer.receiveShadows;
        item.cullDistance = renderer.cullDistance;
        out_.items.push_back(item);
    }

    void AddLight(const Light& light, const glm::mat4& world) {
        const glm::vec3 direction = glm::normalize(glm::vec3(world[2]));
        if (light.type == LightType::Directional) {
            if (!out_.sun) {
                out_.sun = &light;
                out_.sunDirection = direction;
            }
            return;
        }
        out_.lights.push_back({&light, glm::vec3(world[3]), direction});
    }

    SceneSnapshot& out_;
};

}  // namespace

void GatherScene(World& world, SceneSnapshot& out) {
    out.cameras.clear();
    out.items.clear();
    out.lights.clear();
    out.canvases.clear();
    out.sun = nullptr;
    out.settings = nullptr;
    out.skyDome = nullptr;
    if (Scene* scene = world.currentScene()) {
        Gatherer gatherer(out);
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            gatherer.Visit(*scene->GetRoot(i), glm::mat4(1.0f));
    }
    std::stable_sort(out.cameras.begin(), out.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::stable_sort(
        out.canvases.begin(), out.canvases.end(),
        [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

}  // namespace lh
