#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace lh {

class Log;

// The renderer's resources by name. Meshes are the built-in primitives and those added in
// code (glTF models later); textures load from content/textures/<name>.png and materials
// from content/materials/<name>.json on first use. A missing name is reported once.
class RenderAssets {
  public:
    RenderAssets(std::filesystem::path contentDir, const Log& log);

    // nullptr for an unknown mesh.
    std::shared_ptr<const Mesh> FindMesh(std::string_view name);
    void AddMesh(std::string name, std::shared_ptr<const Mesh> mesh);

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

    std::filesystem::path contentDir_;
    const Log& log_;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::map<std::string, RenderTexture, std::less<>> renderTextures_;
    std::map<std::string, Cubemap, std::less<>> cubemaps_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace lh
