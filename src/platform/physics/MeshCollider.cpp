#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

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
constexpr float kHullShrinkClamp = 0.25f;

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

}  // namespace

Status MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    if (Status valid = Validate(vertices, indices); !valid) return valid;
    meshName_.clear();
    model_.reset();
    triangles_.reset();
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    low_ = high_ = vertices_.front();
    for (const glm::vec3 v : vertices_) {
        low_ = glm::min(low_, v);
        high_ = glm::max(high_, v);
    }
    ShapeChanged();
    return {};
}

Status MeshCollider::SetMesh(std::string_view meshName) {
    ModelLibrary* library = engine().Get<ModelLibrary>();
    if (!library) return Error{fmt::format("no model library to find the mesh '{}' in", meshName)};
    const std::shared_ptr<const ModelMesh> mesh = library->FindMesh(meshName);
    if (!mesh) return Error{fmt::format("no model mesh '{}'", meshName)};
    if (Status set = SetMesh(mesh->positions, mesh->indices); !set) {
        return Error{fmt::format("mesh '{}': {}", meshName, set.message())};
    }
    meshName_ = std::string(meshName);
    model_ = mesh;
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
    if (!mesh.empty()) {
        if (Status set = SetMesh(mesh); !set)
            engine().log().Error("MeshCollider: " + set.message());
        return;
    }
    if (vertices.empty() && triangles.empty()) return;
    std::vector<std::uint32_t> indices;
    indices.reserve(triangles.size());
    for (const int index : triangles) {
        if (index < 0) {
            engine().log().Error(fmt::format("MeshCollider: triangle index {} is negative", index));
            return;
        }
        indices.push_back(static_cast<std::uint32_t>(index));
    }
    if (Status set = SetMesh(std::move(vertices), std::move(indices)); !set)
        engine().log().Error("MeshCollider: " + set.message());
}

ColliderShape MeshCollider::BuildShape(glm::vec3 scale, bool convex) const {
    ColliderShape built;
    if (vertices_.empty()) return built;
    const glm::vec3 extent = glm::abs((high_ - low_) * scale);
    built.volume = extent.x * extent.y * extent.z;

    if (convex || convex_ || indices_.empty()) {
        std::vector<btVector3> points;
        points.reserve(vertices_.size());
        for (const glm::vec3 v : vertices_)
            points.push_back(ToBullet(v * scale));
        btConvexHullComputer hull;
        const btScalar shrunk =
            hull.compute(points.data()->m_floats, sizeof(btVector3),
                         static_cast<int>(points.size()), kHullMargin, kHullShrinkClamp);
        if (hull.vertices.size() == 0) return built;
        auto shape = std::make_unique<btConvexHullShape>(hull.vertices[0].m_floats,
                                                         hull.vertices.size(), sizeof(btVector3));
        shape->setMargin(std::max(shrunk, btScalar(0)));
        built.shape = std::move(shape);
        return built;
    }

    if (!triangles_) {
        triangles_ = model_ ? TriangleMeshShape::Of(model_)
                            : std::make_shared<TriangleMeshShape>(vertices_, indices_);
    }
    built.triangles = triangles_;
    built.shape =
        std::make_unique<btScaledBvhTriangleMeshShape>(&triangles_->shape(), ToBullet(scale));
    return built;
}

}  // namespace lh
