#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/ContentFolders.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace lh {

class Log;
class ModelLibrary;

// The renderer's resources by name. Meshes are the built-in primitives, those added in code
// and the meshes of model files ("Truck/Renault#Cab": the mesh "Cab" of
// models/Truck/Renault.glb, through the engine's ModelLibrary). Textures load from
// textures/<name>.png and materials from materials/<name>.json on first use, from the first
// content folder that has the file (the authored one, then the generated one). A missing name
// is reported once. Model meshes can be released while nothing else holds them: a streamed map
// leaves behind far more of them than the memory budget holds, and they read back from their
// files when a piece comes on again.
class RenderAssets {
  public:
    // Where model meshes come from; it may answer nullptr (no models in this run).
    using ModelSource = std::function<ModelLibrary*()>;

    RenderAssets(ContentFolders folders, const Log& log, ModelSource models = {});

    // nullptr for an unknown mesh.
    std::shared_ptr<const Mesh> FindMesh(std::string_view name);
    void AddMesh(std::string name, std::shared_ptr<const Mesh> mesh);
    // Forgets the model meshes that only this table holds, so that their memory and their GPU
    // copies go; returns how many went. Built-in and added meshes stay: nothing could bring
    // an added one back.
    std::size_t ReleaseUnusedMeshes();

    // nullptr when there is no such texture.
    std::shared_ptr<Texture> FindTexture(std::string_view name);
    void AddTexture(std::shared_ptr<Texture> texture);

    // A missing or broken material file yields a plain "Standard" material of that name,
    // so the object still shows.
    std::shared_ptr<Material> FindMaterial(std::string_view name);
    void AddMaterial(std::shared_ptr<Material> material);

    // The render texture of that name, made at this size if it does not exist yet.
    RenderTexture& GetOrCreateRenderTexture(std::string_view name, int width, int height);
    RenderTexture* FindRenderTexture(std::string_view name);
    const std::map<std::string, RenderTexture, std::less<>>& renderTextures() const {
        return renderTextures_;
    }

    Cubemap& GetOrCreateCubemap(std::string_view name, int faceSize);
    Cubemap* FindCubemap(std::string_view name);
    const Cubemap* FindCubemap(std::string_view name) const;

  private:
    void ReportOnce(std::string_view kind, std::string_view name, std::string_view message);
    std::shared_ptr<const Mesh> LoadModelMesh(std::string_view name);
    ContentFolders folders_;
    const Log& log_;
    ModelSource models_;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
    // Converted from model files, apart from meshes_ so that they can be released; a failed
    // conversion stays here as nullptr, reported.
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> modelMeshes_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::map<std::string, RenderTexture, std::less<>> renderTextures_;
    std::map<std::string, Cubemap, std::less<>> cubemaps_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace lh
