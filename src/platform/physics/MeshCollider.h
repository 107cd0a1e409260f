#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/physics/Collider.h"

namespace lh {

struct ModelMesh;
class TriangleMeshShape;

// A shape from a mesh in the object's own space: a model's mesh by name ("Truck/Renault#Cab",
// through the engine's ModelLibrary, as a MeshFilter names it) or a vertex list the caller
// gives. Static geometry uses the triangles as they are; a convex mesh, and any mesh that
// moves with a Rigidbody or is a trigger, uses the hull around the vertices, because Bullet
// can only push and sense solid shapes with those.
//
// A map holds thousands of these on pieces that are switched off most of the time (the whole
// map is built switched on and turned off before the first frame), so a model's mesh named by
// content is read only when its collider first joins physics, at the physics step after it is
// enabled, and a switched-off static collider lets go of the model once its triangle tree is
// built: switching it on again needs only the tree.
class MeshCollider : public Collider {
  public:
    // Three indices per triangle. A convex hull needs no indices.
    Status SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    // The lists given to SetMesh; empty for a model's mesh, which stays in the model library.
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    // Takes the triangles of a model's mesh now; an error names a missing model library or mesh.
    Status SetMesh(std::string_view meshName);
    const std::string& meshName() const { return meshName_; }

    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    void Fields(FieldReader& fields) override;

  protected:
    void OnDisable() override;
    ColliderShape BuildShape(glm::vec3 scale, bool convex) const override;

  private:
    // The named model mesh, read from the library if it is not held; nullptr (reported once)
    // when it cannot be had.
    const ModelMesh* NamedMesh() const;

    std::string meshName_;
    // Held from the first read until the collider is switched off with its tree built.
    mutable std::shared_ptr<const ModelMesh> model_;
    mutable bool meshFailed_ = false;  // reported; not asked for again until the name changes
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    mutable glm::vec3 low_{0.0f};  // the vertices' bounds, known once the vertices were seen
    mutable glm::vec3 high_{0.0f};
    // Built on first use and kept while the collider is disabled: switching it on again
    // costs no rebuild.
    mutable std::shared_ptr<TriangleMeshShape> triangles_;
    bool convex_ = false;
};

}  // namespace lh
