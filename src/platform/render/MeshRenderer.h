#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace lh {

// A lower-detail mesh shown from a distance on.
struct MeshLod {
    std::shared_ptr<const Mesh> mesh;
    float distance = 0;  // metres from the camera
};

// Draws the object's MeshFilter mesh with one material per submesh (the last material
// covers any submeshes beyond the list). A renderer that lists no materials takes the mesh's
// own (a model's primitives name theirs). Renderers that share mesh and material are drawn
// together, instanced, so a field of identical props costs one draw a pass. Like its filter, a
// renderer switched off lets go of the LOD meshes it found by name and finds them again when
// it comes back on.
class MeshRenderer : public Component {
  public:
    bool castShadows = true;
    bool receiveShadows = true;
    // Beyond this distance from the camera the object is not drawn; 0 draws it at any
    // distance the camera's far plane allows.
    float cullDistance = 0;

    // The materials as shared with other renderers. Without a renderer to look names up in,
    // each name becomes a plain material of its own.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials();
    Material* sharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of a material, made the first time it is asked for; changes
    // to it leave the other renderers alone. Slot 0 when the renderer has no materials yet.
    Material& material(std::size_t slot = 0);

    // Lower-detail meshes, nearest first; authored as mesh names and distances.
    const std::vector<MeshLod>& lods();
    void SetLods(std::vector<MeshLod> lods);

    void Fields(FieldReader& fields) override;

  protected:
    void OnDisable() override;

  private:
    void Resolve();
    void ResolveLods();
    // The mesh of the object's filter, when this renderer's materials come from it.
    std::shared_ptr<const Mesh> FilterMesh() const;
    // The materials the mesh names for its submeshes, for a renderer that lists none.
    static std::vector<std::string> MeshMaterialNames(const Mesh* mesh);

    std::vector<std::string> materialNames_;
    std::vector<std::string> lodMeshNames_;
    std::vector<float> lodDistances_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    std::vector<MeshLod> lods_;
    // Without materials of its own, the renderer uses its mesh's: which mesh they came from,
    // so that they follow when the filter shows another. Materials set in code stay.
    bool materialsFromMesh_ = false;
    std::weak_ptr<const Mesh> materialsFrom_;
    bool resolved_ = false;
    // The LODs follow the authored names until SetLods replaces them.
    bool lodsResolved_ = false;
    bool lodsSetInCode_ = false;
};

}  // namespace lh
