/*
 * Switches terrain patches between two looks as their colliders enter and leave this object's
 * trigger: the patch's own detailed materials inside, one shared grass material outside. PatchOf
 * filters the colliders, and both handlers ignore anything that is not a complete patch.
 */
#include "world/CheckSplat.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "world/SplatChange.h"

namespace lh {
namespace {

// The patch's renderer and its SplatChange, when the collider is a terrain patch's.
struct Patch {
    MeshRenderer* renderer = nullptr;
    SplatChange* splat = nullptr;
};

Patch PatchOf(const Collider& collider) {
    GameObject& object = collider.gameObject();
    // On another layer both pointers stay null, which the handlers read as "not a patch".
    if (object.layer() != SplatChange::kLayer) return {};
    return {object.GetComponent<MeshRenderer>(), object.GetComponent<SplatChange>()};
}

}  // namespace

std::shared_ptr<Material> CheckSplat::grassMaterial() {
    if (!grass_) {
        Renderer* renderer = engine().Get<Renderer>();
        if (renderer) return grass_ = renderer->assets().FindMaterial(grass);
        // Without a renderer this stand-alone material is not cached, so a later call can still
        // pick up the renderer's asset.
        return std::make_shared<Material>(grass);
    }
    return grass_;
}

void CheckSplat::Fields(FieldReader& fields) {
    fields("grass", grass);
    // The name may have just changed, so the cached material is dropped and looked up again at
    // next use.
    grass_ = nullptr;
}

void CheckSplat::OnTriggerEnter(Collider& other) {
    const Patch patch = PatchOf(other);
    if (!patch.renderer || !patch.splat) return;
    patch.renderer->SetSharedMaterials(patch.splat->detailedMaterials());
}

void CheckSplat::OnTriggerExit(Collider& other) {
    const Patch patch = PatchOf(other);
    if (!patch.renderer || !patch.splat) return;
    patch.renderer->SetSharedMaterials({grassMaterial()});
}

}  // namespace lh
