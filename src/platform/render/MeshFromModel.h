#pragma once

#include <string>

#include "platform/base/Result.h"
#include "platform/model/Model.h"
#include "platform/render/Mesh.h"

namespace lh {

// A model file's mesh as the renderer draws it: one submesh per primitive, each primitive's
// material name kept as that submesh's default. Missing normals are worked out smooth from
// the triangles around each vertex; vertex colours are not drawn. An error names an index past
// the vertices or a triangle left incomplete.
Result<Mesh> MeshFromModel(const ModelMesh& model, std::string name);

}  // namespace lh
