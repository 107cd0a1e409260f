#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace lh {

// Which mesh an object shows: a built-in primitive or a model's mesh by name, or one set in
// code. An object switched off lets go of a mesh it found by name, so that the renderer can
// release it (RenderAssets::ReleaseUnusedMeshes), and finds it again when it comes back on; a
// mesh set in code stays, as nothing could find it again.
class MeshFilter : public Component {
  public:
    const std::string& meshName() const { return meshName_; }
    void SetMesh(std::string name);
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    // The mesh, looked up through the renderer the first time; nullptr without a renderer
    // or for an unknown name.
    const std::shared_ptr<const Mesh>& sharedMesh();

    void Fields(FieldReader& fields) override;

  protected:
    void OnDisable() override;

  private:
    std::string meshName_;
    std::shared_ptr<const Mesh> mesh_;
    bool resolved_ = false;
    bool setInCode_ = false;
};

}  // namespace lh
