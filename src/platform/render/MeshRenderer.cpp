/*
 * Turns authored names into materials and LOD meshes on demand: the public accessors call Resolve,
 * which looks names up through the renderer and keeps the results. Materials come from the
 * renderer's own list or, when that is empty, from the filter's mesh, and are then rebuilt when
 * the filter shows another mesh. Setters resolve first and then overwrite, which marks the result
 * as set in code. Reading the fields makes the names count again.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace lh {

std::shared_ptr<const Mesh> MeshRenderer::FilterMesh() const {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

std::vector<std::string> MeshRenderer::MeshMaterialNames(const Mesh* mesh) {
    if (!mesh) return {};
    std::vector<std::string> names = mesh->submeshMaterials;
    // A primitive without a material takes its neighbour's, before it or else after it.
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i].empty()) names[i] = names[i - 1];
    }
    // Runs backwards to fill gaps at the front, which the first pass cannot reach. The names "",
    // "Red", "", "Blue" become "", "Red", "Red", "Blue" and then "Red", "Red", "Red", "Blue".
    for (std::size_t i = names.size(); i-- > 1;) {
        if (names[i - 1].empty()) names[i - 1] = names[i];
    }
    // A first name still empty means that no submesh named a material.
    if (!names.empty() && names.front().empty()) names.clear();
    return names;
}

void MeshRenderer::ResolveLods() {
    if (lodsResolved_ || lodsSetInCode_) return;
    Renderer* renderer = engine().Get<Renderer>();
    lods_.clear();
    // Names and distances pair up by index, and extras in the longer list are ignored.
    for (std::size_t i = 0; i < lodMeshNames_.size() && i < lodDistances_.size(); ++i) {
        auto lod = renderer ? renderer->assets().FindMesh(lodMeshNames_[i]) : nullptr;
        if (lod) lods_.push_back({std::move(lod), lodDistances_[i]});
    }
    // Without a renderer the LOD meshes cannot be found yet; look again once there is one.
    lodsResolved_ = renderer || lodMeshNames_.empty();
}

void MeshRenderer::Resolve() {
    ResolveLods();
    std::shared_ptr<const Mesh> mesh;
    // The filter's mesh matters only for a renderer without listed materials that has yet to
    // resolve or still follows its mesh; materials set in code clear materialsFromMesh_ and skip
    // this.
    if (materialNames_.empty() && (!resolved_ || materialsFromMesh_)) {
        mesh = FilterMesh();
        if (resolved_ && mesh == materialsFrom_.lock()) return;
    } else if (resolved_) {
        return;
    }
    Renderer* renderer = engine().Get<Renderer>();
    materials_.clear();
    materialsFromMesh_ = materialNames_.empty();
    // Held weakly, so remembering the source does not keep an otherwise unused mesh alive.
    materialsFrom_ = mesh;
    const std::vector<std::string> names =
        materialsFromMesh_ ? MeshMaterialNames(mesh.get()) : materialNames_;
    for (const std::string& name : names) {
        materials_.push_back(renderer ? renderer->assets().FindMaterial(name)
                                      : std::make_shared<Material>(name));
    }
    // Runs parallel to materials_: true marks a slot that holds this renderer's own copy. The
    // setters have to keep both the same length.
    instanced_.assign(materials_.size(), false);
    // Without a renderer the materials are plain stand-ins; look again once there is one.
    resolved_ = renderer || lodMeshNames_.empty();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::sharedMaterials() {
    Resolve();
    return materials_;
}

Material* MeshRenderer::sharedMaterial() {
    Resolve();
    return materials_.empty() ? nullptr : materials_.front().get();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Resolving first fills the other slots, so that only the first one is replaced.
    Resolve();
    materialsFromMesh_ = false;
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        instanced_.front() = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    Resolve();
    materialsFromMesh_ = false;
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

Material& MeshRenderer::material(std::size_t slot) {
    Resolve();
    materialsFromMesh_ = false;
    if (materials_.empty()) {
        // Made here and shared with nobody yet, so it is marked as the renderer's own and not
        // cloned below.
        materials_.push_back(std::make_shared<Material>(gameObject().name()));
        instanced_.push_back(true);
    }
    // Slots past the end use the last material, as drawing does: with two materials, slot 5 gives
    // slot 1.
    slot = std::min(slot, materials_.size() - 1);
    if (!instanced_[slot]) {
        // Replaces only this renderer's pointer; others keep the shared material.
        materials_[slot] = materials_[slot]->Clone();
        instanced_[slot] = true;
    }
    return *materials_[slot];
}

const std::vector<MeshLod>& MeshRenderer::lods() {
    Resolve();
    return lods_;
}

void MeshRenderer::SetLods(std::vector<MeshLod> lods) {
    // Also resolves the materials; the LODs found by name are then replaced and no longer looked
    // up.
    Resolve();
    lods_ = std::move(lods);
    lodsSetInCode_ = true;
}

void MeshRenderer::OnDisable() {
    if (lodsSetInCode_ || gameObject().activeInHierarchy()) return;
    lods_.clear();
    lodsResolved_ = false;
}

void MeshRenderer::Fields(FieldReader& fields) {
    fields("materials", materialNames_)("castShadows", castShadows)(
        "receiveShadows", receiveShadows)("cullDistance", cullDistance)("lodMeshes", lodMeshNames_)(
        "lodDistances", lodDistances_);
    // The names may have changed, so the next access looks everything up again, replacing
    // materials and LODs set in code.
    resolved_ = false;
    lodsResolved_ = false;
    lodsSetInCode_ = false;
}

}  // namespace lh
