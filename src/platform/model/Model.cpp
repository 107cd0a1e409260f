/*
 * Looks up a mesh by exact name; among duplicates the first one wins.
 */
#include "platform/model/Model.h"

namespace lh {

const ModelMesh* Model::Find(const std::string& meshName) const {
    for (const ModelMesh& mesh : meshes) {
        if (mesh.name == meshName) return &mesh;
    }
    return nullptr;
}

}  // namespace lh
