/*
 * Pairs a mesh name with the mesh found under it, looking it up on first use. Both SetMesh forms
 * set the name, mesh and flags together, so a stale mesh is not returned under a new name.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace lh {

void MeshFilter::SetMesh(std::string name) {
    meshName_ = std::move(name);
    mesh_.reset();
    resolved_ = false;
    setInCode_ = false;
}

void MeshFilter::SetMesh(std::shared_ptr<const Mesh> mesh) {
    meshName_ = mesh ? mesh->name : std::string();
    mesh_ = std::move(mesh);
    resolved_ = true;
    setInCode_ = true;
}

const std::shared_ptr<const Mesh>& MeshFilter::sharedMesh() {
    if (!resolved_ && !meshName_.empty()) {
        if (Renderer* renderer = engine().Get<Renderer>()) {
            mesh_ = renderer->assets().FindMesh(meshName_);
            // Set even when nothing was found, so an unknown name is looked up once; without a
            // renderer the next call tries again.
            resolved_ = true;
        }
    }
    return mesh_;
}

void MeshFilter::OnDisable() {
    // A filter only disabled, its object still on, still shows its mesh.
    if (setInCode_ || gameObject().activeInHierarchy()) return;
    mesh_.reset();
    resolved_ = false;
}

void MeshFilter::Fields(FieldReader& fields) {
    std::string name = meshName_;
    fields("mesh", name);
    // Reading back the same name leaves a mesh set in code in place.
    if (name != meshName_) SetMesh(std::move(name));
}

}  // namespace lh
