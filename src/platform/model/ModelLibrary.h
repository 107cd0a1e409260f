#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ContentFolders.h"
#include "platform/model/Model.h"

namespace lh {

class Log;

// Model meshes by name, an engine service (engine.Get<ModelLibrary>()). A mesh name
// "Truck/Renault#Cab" is the mesh "Cab" of models/Truck/Renault.glb, looked for in each
// content folder in turn. Files are read on first use and kept until ReleaseUnused finds no mesh of
// theirs in use.
class ModelLibrary {
  public:
    ModelLibrary(ContentFolders folders, const Log& log);

    // nullptr (reported once) for a missing file or mesh; names without '#' are not models.
    std::shared_ptr<const ModelMesh> FindMesh(std::string_view meshName);

    static bool IsModelMeshName(std::string_view meshName);

    // The whole model of a file name without extension ("Truck/Renault"), or nullptr.
    std::shared_ptr<const Model> FindModel(std::string_view modelName);

    void ReleaseUnused();

  private:
    void ReportOnce(const std::string& what, const std::string& message);

    ContentFolders folders_;
    const Log& log_;
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace lh
