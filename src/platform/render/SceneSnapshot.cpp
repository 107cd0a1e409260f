/*
 * Flattens the current scene into the lists that the renderer draws from. GatherScene clears the
 * snapshot, walks the objects depth first from each root with a Gatherer, which works out world
 * matrices on the way down, and finally sorts cameras and canvases. GatherCameras does the same
 * walk for cameras alone. The snapshot points into live components instead of copying them, so it
 * must be gathered again once objects may have changed or gone.
 */
#include "platform/render/SceneSnapshot.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <typeinfo>
#include <utility>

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

// Translation, rotation and scale straight into one matrix: no matrix products.
glm::mat4 LocalMatrix(const Transform& t) {
    // Each rotation column is multiplied by the scale of its axis, which equals translation times
    // rotation times scale. Without rotation, a scale of (2, 1, 1) and a position of (5, 0, 0)
    // take the point (1, 0, 0) to (7, 0, 0).
    const glm::mat3 rotation = glm::mat3_cast(t.localRotation());
    const glm::vec3 scale = t.localScale();
    return glm::mat4(glm::vec4(rotation[0] * scale.x, 0.0f), glm::vec4(rotation[1] * scale.y, 0.0f),
                     glm::vec4(rotation[2] * scale.z, 0.0f), glm::vec4(t.localPosition(), 1.0f));
}

// What a component is to the renderer. A scene holds thousands of components of a handful of
// types: each type is told apart once by casting and then known by its type_info's address,
// where a chain of dynamic_casts per component compared type names as strings.
enum class Kind { Other, Renderer, Filter, Camera, Light, Settings, Dome, Canvas };

// The casts also accept derived classes, so a subclass of Light is gathered as a light. The
// static_casts in Gatherer depend on the kind given here.
Kind KindByCasting(Component& component) {
    if (dynamic_cast<MeshRenderer*>(&component)) return Kind::Renderer;
    if (dynamic_cast<MeshFilter*>(&component)) return Kind::Filter;
    if (dynamic_cast<Camera*>(&component)) return Kind::Camera;
    if (dynamic_cast<Light*>(&component)) return Kind::Light;
    if (dynamic_cast<RenderSettings*>(&component)) return Kind::Settings;
    if (dynamic_cast<SkyDome*>(&component)) return Kind::Dome;
    if (dynamic_cast<Canvas*>(&component)) return Kind::Canvas;
    return Kind::Other;
}

// Walks the object tree and fills the snapshot it was given, which must outlive it. The table of
// known types lives as long as the Gatherer, that is, for one gathering.
class Gatherer {
  public:
    explicit Gatherer(SceneSnapshot& out) : out_(out) {}

    // Has to choose cameras by the same rules as Visit, so that both ways of gathering yield the
    // same cameras in the same order. An inactive object ends the walk for everything below it.
    void VisitCameras(GameObject& object) {
        if (!object.activeInHierarchy()) return;
        bool canvas = false;
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            const Kind kind = KindOf(component);
            if (kind == Kind::Camera && component.enabled())
                out_.cameras.push_back(static_cast<Camera*>(&component));
            canvas = canvas || (kind == Kind::Canvas && component.enabled());
        }
        // Objects under a canvas are the UI pass's, as in Visit.
        if (canvas) return;
        for (std::size_t i = 0; i < object.childCount(); ++i)
            VisitCameras(*object.GetChild(i));
    }

    // parentWorld is null for a root, whose local matrix is then its world matrix. The matrix is
    // worked out even for an object that draws nothing, because its children build on it.
    void Visit(GameObject& object, const glm::mat4* parentWorld) {
        if (!object.activeInHierarchy()) return;
        const glm::mat4 local = LocalMatrix(object.transform());
        const glm::mat4 world = parentWorld ? *parentWorld * local : local;
        bool canvas = false;
        bool renderers = false;
        MeshFilter* filter = nullptr;
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            const Kind kind = KindOf(component);
            // A filter only holds the mesh: it draws whether or not it is enabled.
            if (kind == Kind::Filter && !filter) filter = static_cast<MeshFilter*>(&component);
            // Other components and filters leave here, as does anything disabled, so the cases
            // below deal with enabled components only.
            if (kind == Kind::Other || kind == Kind::Filter || !component.enabled()) continue;
            switch (kind) {
                case Kind::Renderer:
                    renderers = true;
                    break;
                case Kind::Camera:
                    out_.cameras.push_back(static_cast<Camera*>(&component));
                    break;
                case Kind::Light:
                    AddLight(static_cast<Light&>(component), world);
                    break;
                case Kind::Settings:
                    // The first enabled settings found in the walk win; later ones are ignored.
                    if (!out_.settings) out_.settings = static_cast<RenderSettings*>(&component);
                    break;
                case Kind::Dome: {
                    auto* dome = static_cast<SkyDome*>(&component);
                    // A dome without state is passed over and does not take the place, so a later
                    // one that has state can still be chosen.
                    if (!out_.skyDome && dome->hasState()) out_.skyDome = dome;
                    break;
                }
                case Kind::Canvas:
                    out_.canvases.push_back(static_cast<Canvas*>(&component));
                    // Only an enabled canvas sets this; under a disabled one the children are
                    // visited as ordinary objects.
                    canvas = true;
                    break;
                case Kind::Other:
                case Kind::Filter:
                    break;
            }
        }
        // Renderers draw the object's first filter, wherever it sits among the components.
        if (renderers && filter) {
            for (std::size_t i = 0; i < object.componentCount(); ++i) {
                Component& component = object.GetComponentAt(i);
                if (component.enabled() && KindOf(component) == Kind::Renderer)
                    AddRenderer(object, static_cast<MeshRenderer&>(component), *filter, world);
            }
        }
        // A canvas's objects are the UI pass's business.
        if (canvas) return;
        for (std::size_t i = 0; i < object.childCount(); ++i)
            Visit(*object.GetChild(i), &world);
    }

  private:
    Kind KindOf(Component& component) {
        const std::type_info* type = &typeid(component);
        // A plain search is enough for a handful of types. Should one type have two type_info
        // objects, it is merely cast once more and gets the same kind.
        for (const auto& [known, kind] : kinds_) {
            if (known == type) return kind;
        }
        const Kind kind = KindByCasting(component);
        kinds_.emplace_back(type, kind);
        return kind;
    }

    // Adds one item for each renderer, all with the object's one filter. A missing or empty mesh,
    // or a renderer without materials, adds nothing, so the draws need not check for these.
    void AddRenderer(GameObject& object, MeshRenderer& renderer, MeshFilter& filter,
                     const glm::mat4& world) {
        const Mesh* mesh = filter.sharedMesh().get();
        if (!mesh || mesh->indices.empty()) return;
        const auto& materials = renderer.sharedMaterials();
        if (materials.empty()) return;
        DrawItem& item = out_.items.emplace_back();
        item.mesh = mesh;
        // The detail levels and materials are held by address, so the item is good only while its
        // renderer lives.
        item.lods = &renderer.lods();
        item.materials = &materials;
        item.world = world;
        item.worldBounds = mesh->bounds().Transformed(world);
        // Layer 3 gives the bit 8. A layer outside 0 to 31 gives 0, which no culling mask matches;
        // shifting by 32 or more would be undefined.
        item.layerBit = object.layer() >= 0 && object.layer() < 32
                            ? 1u << static_cast<unsigned>(object.layer())
                            : 0u;
        item.castShadows = renderer.castShadows;
        item.receiveShadows = renderer.receiveShadows;
        item.cullDistance = renderer.cullDistance;
    }

    void AddLight(const Light& light, const glm::mat4& world) {
        // The third column of the matrix is the object's z axis in the world. It carries the scale
        // as well, so it is brought back to length 1.
        const glm::vec3 direction = glm::normalize(glm::vec3(world[2]));
        if (light.type == LightType::Directional) {
            // The first directional light becomes the sun and any further one is dropped; lights
            // of other types all go into the list with their position.
            if (!out_.sun) {
                out_.sun = &light;
                out_.sunDirection = direction;
            }
            return;
        }
        out_.lights.push_back({&light, glm::vec3(world[3]), direction});
    }

    SceneSnapshot& out_;
    std::vector<std::pair<const std::type_info*, Kind>> kinds_;
};

// Emptying a vector keeps its storage, so a snapshot used again each frame seldom has to allocate.
// sunDirection is not reset: it means something only while sun is set.
void Clear(SceneSnapshot& out) {
    out.cameras.clear();
    out.items.clear();
    out.lights.clear();
    out.canvases.clear();
    out.sun = nullptr;
    out.settings = nullptr;
    out.skyDome = nullptr;
}

// The stable sort leaves cameras of equal depth in the order of the walk: depths 1, 0, 0 come out
// as the second, the third and then the first.
void SortCameras(SceneSnapshot& out) {
    std::stable_sort(out.cameras.begin(), out.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

}  // namespace

// Without a current scene the snapshot ends up empty, not with what the last gathering left.
// Canvases of equal sortingOrder keep the order of the walk.
void GatherScene(World& world, SceneSnapshot& out) {
    Clear(out);
    if (Scene* scene = world.currentScene()) {
        Gatherer gatherer(out);
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            gatherer.Visit(*scene->GetRoot(i), nullptr);
    }
    SortCameras(out);
    std::stable_sort(
        out.canvases.begin(), out.canvases.end(),
        [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

// For a renderer that overrides Gather because it needs no more than this: the items, lights,
// canvases, sun and settings stay empty or null.
void GatherCameras(World& world, SceneSnapshot& out) {
    Clear(out);
    if (Scene* scene = world.currentScene()) {
        Gatherer gatherer(out);
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            gatherer.VisitCameras(*scene->GetRoot(i));
    }
    SortCameras(out);
}

}  // namespace lh
