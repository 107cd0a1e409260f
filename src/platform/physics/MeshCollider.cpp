/*
 * Makes a Bullet shape from a mesh given as arrays or by a model mesh's name: a convex hull, or a
 * triangle tree for static use. Setting one kind of source clears the other, so an empty meshName_
 * means the arrays count. BuildShape does the costly work on demand and caches what it finds in
 * triangles_, model_ and the bounds, which is why a change of mesh must reset them before
 * ShapeChanged. The model itself is fetched through NamedMesh when a hull is wanted or no tree of
 * the mesh exists yet.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/TriangleMeshShape.h"

namespace lh {

namespace {

// A hull is shrunk by its margin and the margin rounds it back out, so its faces stay where
// the mesh put them; thin hulls shrink less.
constexpr float kHullMargin = 0.01f;
// The shrink may take at most this share of the hull's inner radius: at 0.02 that is 0.005 instead
// of the full margin.
constexpr float kHullShrinkClamp = 0.25f;

// Indices may be empty; BuildShape then makes a hull of the vertices.
Status Validate(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices) {
    if (vertices.empty()) return Error{"a mesh collider needs at least one vertex"};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3 v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return Error{fmt::format("mesh vertex {} is not a finite point", i)};
    }
    if (indices.size() % 3 != 0) {
        return Error{
            fmt::format("a mesh takes 3 indices per triangle, but {} were given", indices.size())};
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices.size()) {
            return Error{fmt::format("mesh index {} (at {}) is past the {} vertices", indices[i], i,
                                     vertices.size())};
        }
    }
    return {};
}

// Starts from the first vertex, so the list must not be empty; Validate turns such meshes away
// beforehand.
void Bound(const std::vector<glm::vec3>& vertices, glm::vec3& low, glm::vec3& high) {
    low = high = vertices.front();
    for (const glm::vec3 v : vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
}

// Static triangle trees by model mesh name while any collider holds one: every collider of a
// mesh shares one, and a collider that has let go of its model still finds it by the name.
std::map<std::string, std::weak_ptr<TriangleMeshShape>, std::less<>>& SharedTrees() {
    // Weak pointers let a tree go with its last holder. The transparent comparison allows a lookup
    // by string_view without building a string.
    static std::map<std::string, std::weak_ptr<TriangleMeshShape>, std::less<>> trees;
    return trees;
}

// Null both for a name without an entry and for a tree whose holders have gone.
std::shared_ptr<TriangleMeshShape> FindTree(std::string_view meshName) {
    auto& trees = SharedTrees();
    const auto found = trees.find(meshName);
    return found == trees.end() ? nullptr : found->second.lock();
}

std::shared_ptr<TriangleMeshShape> AddTree(const std::string& meshName, const ModelMesh& mesh) {
    auto& trees = SharedTrees();
    // Expired entries are cleared here, or names no longer in use would pile up.
    std::erase_if(trees, [](const auto& entry) { return entry.second.expired(); });
    auto tree = std::make_shared<TriangleMeshShape>(mesh.positions, mesh.indices);
    trees.insert_or_assign(meshName, tree);
    return tree;
}

// The named mesh from the engine's model library, checked; an error names what is missing.
Status Find(const Engine& engine, std::string_view meshName,
            std::shared_ptr<const ModelMesh>& mesh) {
    ModelLibrary* library = engine.Get<ModelLibrary>();
    if (!library) return Error{fmt::format("no model library to find the mesh '{}' in", meshName)};
    std::shared_ptr<const ModelMesh> found = library->FindMesh(meshName);
    if (!found) return Error{fmt::format("no model mesh '{}'", meshName)};
    if (Status valid = Validate(found->positions, found->indices); !valid)
        return Error{fmt::format("mesh '{}': {}", meshName, valid.message())};
    // Assigned on success alone, so a failed lookup leaves the caller's pointer as it was.
    mesh = std::move(found);
    return {};
}

ColliderShape Hull(const std::vector<glm::vec3>& vertices, glm::vec3 scale, float volume) {
    ColliderShape built;
    built.volume = volume;
    std::vector<btVector3> points;
    points.reserve(vertices.size());
    // The scale goes into the points before the margin is applied, so the margin is not stretched
    // along with the mesh.
    for (const glm::vec3 v : vertices)
        points.push_back(ToBullet(v * scale));
    btConvexHullComputer hull;
    const btScalar shrunk =
        hull.compute(points.data()->m_floats, sizeof(btVector3), static_cast<int>(points.size()),
                     kHullMargin, kHullShrinkClamp);
    // An empty hull comes back with its volume set but a null shape.
    if (hull.vertices.size() == 0) return built;
    auto shape = std::make_unique<btConvexHullShape>(hull.vertices[0].m_floats,
                                                     hull.vertices.size(), sizeof(btVector3));
    // The margin is what was really shrunk, not kHullMargin, or a thin hull would swell past its
    // mesh.
    shape->setMargin(std::max(shrunk, btScalar(0)));
    built.shape = std::move(shape);
    return built;
}

ColliderShape Tree(const std::shared_ptr<TriangleMeshShape>& tree, glm::vec3 scale, float volume) {
    ColliderShape built;
    built.volume = volume;
    // The scaled shape points at the tree without owning it, so the result carries a share that
    // keeps the tree alive. As the scale sits in the wrapper, one tree serves colliders of
    // different scales.
    built.triangles = tree;
    built.shape = std::make_unique<btScaledBvhTriangleMeshShape>(&tree->shape(), ToBullet(scale));
    return built;
}

}  // namespace

Status MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    // Checked before anything is changed, so a refused mesh leaves the collider with its present
    // one.
    if (Status valid = Validate(vertices, indices); !valid) return valid;
    meshName_.clear();
    model_.reset();
    meshFailed_ = false;
    triangles_.reset();
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    Bound(vertices_, low_, high_);
    ShapeChanged();
    return {};
}

Status MeshCollider::SetMesh(std::string_view meshName) {
    std::shared_ptr<const ModelMesh> mesh;
    // Looks the mesh up at once, so the caller gets the error; a name read by Fields is not looked
    // up until a shape is built, and its error goes to the log.
    if (Status found = Find(engine(), meshName, mesh); !found) return found;
    vertices_.clear();
    indices_.clear();
    triangles_.reset();
    meshName_ = std::string(meshName);
    meshFailed_ = false;
    model_ = std::move(mesh);
    Bound(model_->positions, low_, high_);
    ShapeChanged();
    return {};
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    ShapeChanged();
}

void MeshCollider::Fields(FieldReader& fields) {
    Collider::Fields(fields);
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::string mesh;
    fields("convex", convex_)("mesh", mesh)("vertices", vertices)("triangles", triangles);
    // A name wins over arrays given beside it.
    if (!mesh.empty()) {
        vertices_.clear();
        indices_.clear();
        triangles_.reset();
        model_.reset();
        meshFailed_ = false;
        meshName_ = std::move(mesh);
        ShapeChanged();
        return;
    }
    // Without mesh data the present mesh stays.
    if (vertices.empty() && triangles.empty()) return;
    std::vector<std::uint32_t> indices;
    indices.reserve(triangles.size());
    for (const int index : triangles) {
        // Caught before the cast, which would turn -1 into 4294967295.
        if (index < 0) {
            engine().log().Error(fmt::format("MeshCollider: triangle index {} is negative", index));
            return;
        }
        indices.push_back(static_cast<std::uint32_t>(index));
    }
    if (Status set = SetMesh(std::move(vertices), std::move(indices)); !set)
        engine().log().Error("MeshCollider: " + set.message());
}

void MeshCollider::OnDisable() {
    Collider::OnDisable();
    // A tree is enough to build from again, so the model can go. Without one, as for a hull, the
    // model is kept for the next build.
    if (triangles_) model_.reset();
}

const ModelMesh* MeshCollider::NamedMesh() const {
    // After a failed lookup this returns null without trying again, so the log gets one error
    // instead of one per build. Setting a mesh clears the flag.
    if (model_ || meshName_.empty() || meshFailed_) return model_.get();
    if (Status found = Find(engine(), meshName_, model_); !found) {
        meshFailed_ = true;
        engine().log().Error("MeshCollider: " + found.message());
        return nullptr;
    }
    Bound(model_->positions, low_, high_);
    return model_.get();
}

ColliderShape MeshCollider::BuildShape(glm::vec3 scale, bool convex) const {
    const bool hull = convex || convex_;
    // The volume of the scaled bounding box, not of the solid itself. Extents (2,1,3) at scale
    // (-1,2,1) give 2 * 2 * 3 = 12, the abs taking care of mirroring. It reads the bounds when
    // called, so they must be set by then.
    const auto volume = [&] {
        const glm::vec3 extent = glm::abs((high_ - low_) * scale);
        return extent.x * extent.y * extent.z;
    };
    if (meshName_.empty()) {
        if (vertices_.empty()) return {};
        if (hull || indices_.empty()) return Hull(vertices_, scale, volume());
        // Arrays have no name to share a tree under, so this one belongs to the collider and is
        // reused until the mesh changes.
        if (!triangles_) triangles_ = std::make_shared<TriangleMeshShape>(vertices_, indices_);
        return Tree(triangles_, scale, volume());
    }
    // A static collider needs nothing from the model once a tree of its mesh exists, its own
    // or another collider's.
    if (!hull && !triangles_) {
        triangles_ = FindTree(meshName_);
        if (triangles_) {
            // The model may not be loaded on this path, so the bounds that the volume needs come
            // from the tree.
            low_ = ToGlm(triangles_->shape().getLocalAabbMin());
            high_ = ToGlm(triangles_->shape().getLocalAabbMax());
        }
    }
    if (!hull && triangles_) return Tree(triangles_, scale, volume());
    const ModelMesh* mesh = NamedMesh();
    if (!mesh) return {};
    // A model mesh without triangles cannot form a tree and becomes a hull even when none was
    // asked for.
    if (hull || mesh->indices.empty()) return Hull(mesh->positions, scale, volume());
    triangles_ = AddTree(meshName_, *mesh);
    return Tree(triangles_, scale, volume());
}

}  // namespace lh
