/*
 * Finds meshes, textures, materials, render textures and cube maps by name, keeping one table for
 * each kind. A lookup tries its table first and only then builds, loads or creates the resource
 * and stores it, so later callers share the same object. Failures go through ReportOnce; some are
 * stored as well, which decides whether the next lookup tries again. The Add methods replace
 * whatever a name held. Model meshes have a table of their own, because ReleaseUnusedMeshes may
 * empty only that one.
 */
#include "platform/render/RenderAssets.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/model/ModelLibrary.h"
#include "platform/render/MaterialFile.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshFromModel.h"

namespace lh {

namespace {

// A resource's file under folder, named as content files are (see Resources::FileNameFor).
std::string ContentPath(std::string_view folder, std::string_view name,
                        std::string_view extension) {
    // The code relies on FileNameFor ending its result in ".json": it cuts those five characters
    // off whatever they are, then adds the wanted extension. A file name "Wood.json" under
    // "textures" with ".png" becomes "textures/Wood.png".
    std::string file = Resources::FileNameFor(name);
    file.resize(file.size() - std::string_view(".json").size());
    return fmt::format("{}/{}{}", folder, file, extension);
}

}  // namespace

RenderAssets::RenderAssets(ContentFolders folders, const Log& log, ModelSource models)
    : folders_(std::move(folders)), log_(log), models_(std::move(models)) {}

// The key joins kind and name, so a mesh and a texture of the same name are each reported. The
// message is not part of the key: a second, different failure of the same mesh stays silent.
void RenderAssets::ReportOnce(std::string_view kind, std::string_view name,
                              std::string_view message) {
    const std::string key = fmt::format("{}:{}", kind, name);
    if (reported_.contains(key)) return;
    reported_.insert(key);
    log_.Error(message);
}

// The order matters: meshes_ comes first, so a mesh given to AddMesh wins over a model mesh or a
// primitive of the same name. A name in model form never reaches the primitives. An unknown name
// is not stored, so each lookup tries it again.
std::shared_ptr<const Mesh> RenderAssets::FindMesh(std::string_view name) {
    if (const auto found = meshes_.find(name); found != meshes_.end()) return found->second;
    if (ModelLibrary::IsModelMeshName(name)) {
        if (const auto found = modelMeshes_.find(name); found != modelMeshes_.end())
            return found->second;
        return LoadModelMesh(name);
    }
    if (auto built = BuildBuiltinMesh(name)) {
        auto mesh = std::make_shared<const Mesh>(std::move(*built));
        meshes_.emplace(std::string(name), mesh);
        return mesh;
    }
    ReportOnce("mesh", name, fmt::format("no mesh named '{}'", name));
    return nullptr;
}

// Called by FindMesh once modelMeshes_ has no entry for the name. The library is asked for on
// every call, so one that appears later is still found.
std::shared_ptr<const Mesh> RenderAssets::LoadModelMesh(std::string_view name) {
    ModelLibrary* library = models_ ? models_() : nullptr;
    if (!library) {
        ReportOnce("mesh", name, fmt::format("no model library to find the mesh '{}' in", name));
        return nullptr;
    }
    // The library reports a missing file or mesh itself; a miss is looked for again later, as
    // a generator may not have written the file yet.
    const std::shared_ptr<const ModelMesh> model = library->FindMesh(name);
    if (!model) return nullptr;
    auto converted = MeshFromModel(*model, std::string(name));
    if (!converted) {
        ReportOnce("mesh", name, converted.error().message);
        // The null entry makes FindMesh return nullptr at once from now on, where a miss in the
        // library above is not stored and gets another try.
        modelMeshes_.emplace(std::string(name), nullptr);
        return nullptr;
    }
    auto mesh = std::make_shared<const Mesh>(std::move(converted.value()));
    modelMeshes_.emplace(std::string(name), mesh);
    return mesh;
}

// Holders of a replaced mesh keep the old one alive through their own pointers; only later lookups
// see the new one.
void RenderAssets::AddMesh(std::string name, std::shared_ptr<const Mesh> mesh) {
    meshes_.insert_or_assign(std::move(name), std::move(mesh));
}

// A use count of 1 means that the table is the only owner. Raw pointers, such as the one a
// DrawItem gets, do not count as owners. Null entries stay, so a failed conversion is not tried
// again after a release.
std::size_t RenderAssets::ReleaseUnusedMeshes() {
    return std::erase_if(modelMeshes_, [](const auto& entry) {
        return entry.second != nullptr && entry.second.use_count() == 1;
    });
}

// Unlike a model mesh, a texture that fails to load is stored as nullptr: its file is not looked
// for again, and only AddTexture can fill the name afterwards.
std::shared_ptr<Texture> RenderAssets::FindTexture(std::string_view name) {
    if (const auto found = textures_.find(name); found != textures_.end()) return found->second;
    const std::string relative = ContentPath("textures", name, ".png");
    const auto file = folders_.Locate(relative);
    auto loaded = file ? Texture::LoadPng(*file, std::string(name))
                       : Result<std::shared_ptr<Texture>>(
                             Error{fmt::format("no texture '{}' ({} is missing)", name, relative)});
    if (!loaded) {
        ReportOnce("texture", name, loaded.error().message);
        textures_.emplace(std::string(name), nullptr);
        return nullptr;
    }
    textures_.emplace(std::string(name), loaded.value());
    return loaded.value();
}

// The texture must not be null, as its own name becomes the key.
void RenderAssets::AddTexture(std::shared_ptr<Texture> texture) {
    const std::string name = texture->name();
    textures_.insert_or_assign(name, std::move(texture));
}

std::shared_ptr<Material> RenderAssets::FindMaterial(std::string_view name) {
    if (const auto found = materials_.find(name); found != materials_.end()) return found->second;
    const std::string relative = ContentPath("materials", name, ".json");
    const auto file = folders_.Locate(relative);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    std::shared_ptr<Material> material;
    if (!in) {
        ReportOnce("material", name,
                   fmt::format("no material '{}' ({} is missing)", name, relative));
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        auto parsed = ParseMaterial(std::string(name), text.str(), relative);
        if (parsed) {
            material = std::make_shared<Material>(std::move(parsed.value()));
        } else {
            ReportOnce("material", name, parsed.error().message);
        }
    }
    // The plain material is stored like a parsed one, so all users of the name share it and the
    // file is not read again.
    if (!material) material = std::make_shared<Material>(std::string(name));
    materials_.emplace(std::string(name), material);
    return material;
}

void RenderAssets::AddMaterial(std::shared_ptr<Material> material) {
    const std::string name = material->name;
    materials_.insert_or_assign(name, std::move(material));
}

// The size counts only when the texture is made: a later call with another size gets the existing
// one unchanged. The reference stays good while other textures are added, because a std::map does
// not move its elements.
RenderTexture& RenderAssets::GetOrCreateRenderTexture(std::string_view name, int width,
                                                      int height) {
    auto found = renderTextures_.find(name);
    if (found == renderTextures_.end()) {
        // Each side is at least 1, so a request for 0 x 256 makes a 1 x 256 texture.
        RenderTexture texture{std::string(name), std::max(width, 1), std::max(height, 1), 0};
        found = renderTextures_.emplace(std::string(name), std::move(texture)).first;
    }
    return found->second;
}

RenderTexture* RenderAssets::FindRenderTexture(std::string_view name) {
    const auto found = renderTextures_.find(name);
    return found == renderTextures_.end() ? nullptr : &found->second;
}

// As with render textures, an existing cube map keeps its face size here;
// Renderer::RenderToCubemap sets a new one itself.
Cubemap& RenderAssets::GetOrCreateCubemap(std::string_view name, int faceSize) {
    auto found = cubemaps_.find(name);
    if (found == cubemaps_.end())
        found =
            cubemaps_
                .emplace(std::string(name), Cubemap{std::string(name), std::max(faceSize, 1), 0})
                .first;
    return found->second;
}

Cubemap* RenderAssets::FindCubemap(std::string_view name) {
    const auto found = cubemaps_.find(name);
    return found == cubemaps_.end() ? nullptr : &found->second;
}

const Cubemap* RenderAssets::FindCubemap(std::string_view name) const {
    const auto found = cubemaps_.find(name);
    return found == cubemaps_.end() ? nullptr : &found->second;
}

}  // namespace lh
