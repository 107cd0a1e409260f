#pragma once

#include <filesystem>

#include "platform/base/Result.h"
#include "platform/model/Model.h"

namespace lh {

// Binary glTF 2.0 (.glb): each ModelMesh is one glTF mesh with one primitive per
// ModelPrimitive, each on a node of the same name, so any glTF tool can open and replace our
// generated models. The glTF convention (right-handed, counter-clockwise front faces) is
// converted on the way in and out.
Status WriteGltf(const std::filesystem::path& file, const Model& model);
Result<Model> ReadGltf(const std::filesystem::path& file);

}  // namespace lh
