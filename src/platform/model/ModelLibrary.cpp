/*
 * Turns mesh names into shared, read-only meshes, reading each model file on demand. FindMesh
 * splits the name at '#', gets the file's model from FindModel and hands out a pointer into it.
 * Models stay in models_ until ReleaseUnused drops those with no outside holder, and failures go
 * through ReportOnce.
 */
#include "platform/model/ModelLibrary.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/model/GltfFile.h"

namespace lh {

ModelLibrary::ModelLibrary(ContentFolders folders, const Log& log)
    : folders_(std::move(folders)), log_(log) {}

// The first '#' must have text on both sides: "Truck/Renault#Cab" passes with hash at 13, while
// "#Cab" and "Truck#" fail.
bool ModelLibrary::IsModelMeshName(std::string_view meshName) {
    const auto hash = meshName.find('#');
    return hash != std::string_view::npos && hash > 0 && hash + 1 < meshName.size();
}

std::shared_ptr<const Model> ModelLibrary::FindModel(std::string_view modelName) {
    if (auto found = models_.find(modelName); found != models_.end()) return found->second;
    const std::string name(modelName);
    const auto file = folders_.Locate(std::filesystem::path("models") / (name + ".glb"));
    if (!file) {
        ReportOnce(name, fmt::format("models/{}.glb: no such model file", name));
        return nullptr;
    }
    auto model = ReadGltf(*file);
    if (!model) {
        ReportOnce(name, model.error().message);
        return nullptr;
    }
    auto shared = std::make_shared<const Model>(std::move(model).value());
    // Only a successful read is stored, so a failed name is looked for again on the next call,
    // without a second log entry.
    models_.emplace(name, shared);
    return shared;
}

std::shared_ptr<const ModelMesh> ModelLibrary::FindMesh(std::string_view meshName) {
    if (!IsModelMeshName(meshName)) return nullptr;
    const auto hash = meshName.find('#');
    const auto model = FindModel(meshName.substr(0, hash));
    if (!model) return nullptr;
    const std::string part(meshName.substr(hash + 1));
    const ModelMesh* mesh = model->Find(part);
    if (mesh == nullptr) {
        // Keyed by the full mesh name, so two missing meshes of one file are each reported.
        ReportOnce(std::string(meshName),
                   fmt::format("models/{}.glb has no mesh \"{}\"", meshName.substr(0, hash), part));
        return nullptr;
    }
    // The mesh shares the model's lifetime, so releasing the model waits for its meshes.
    return std::shared_ptr<const ModelMesh>(model, mesh);
}

void ModelLibrary::ReleaseUnused() {
    // A count of 1 is the map's own reference. Mesh pointers from FindMesh share the model's
    // count, so one held mesh keeps its whole model here.
    std::erase_if(models_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void ModelLibrary::ReportOnce(const std::string& what, const std::string& message) {
    if (reported_.insert(what).second) log_.Error(message);
}

}  // namespace lh
