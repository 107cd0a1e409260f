/*
 * Hands out the GL objects behind the textures, render textures and cube maps that the scene
 * refers to, making render targets and cube textures at their first request. Those two kinds are
 * kept by the address of the scene object, so the same object has to be passed again to reach its
 * entry. The other textures come from the texture cache.
 */
#include "platform/render/gl/GlResources.h"

#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/UiDrawList.h"

namespace lh {

GlResources::~GlResources() {
    for (auto& [cubemap, entry] : cubes_)
        glDeleteTextures(1, &entry.id);
}

GLuint GlResources::Texture(const MaterialTexture* texture) {
    if (!texture) return textures_.white();
    if (texture->texture) return textures_.Get(texture->texture.get());
    // Render textures are looked up first, so one of them wins over a picture with the same name.
    if (const RenderTexture* target = assets_.FindRenderTexture(texture->name))
        return Target(*target).color();
    return textures_.Get(assets_.FindTexture(texture->name).get());
}

GLuint GlResources::Texture(const UiTexture& texture) {
    if (texture.target) return Target(*texture.target).color();
    return textures_.Get(texture.picture);
}

GlFramebuffer& GlResources::Target(const RenderTexture& texture) {
    auto& target = targets_[&texture];
    if (!target) target = std::make_unique<GlFramebuffer>();
    // Ensure runs at each request, so a changed texture size reaches the existing target.
    target->Ensure(texture.width, texture.height, true, GlFramebuffer::Depth::Buffer);
    return *target;
}

GLuint GlResources::Cube(const Cubemap& cubemap) {
    CubeEntry& entry = cubes_[&cubemap];
    if (entry.id && entry.size == cubemap.faceSize) return entry.id;
    if (!entry.id) glGenTextures(1, &entry.id);
    // A new face size reallocates the storage under the same id, so ids handed out before stay
    // valid.
    entry.size = cubemap.faceSize;
    glBindTexture(GL_TEXTURE_CUBE_MAP, entry.id);
    for (GLenum face = 0; face < 6; ++face) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, entry.size, entry.size, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // The mipmap filter needs a complete chain of levels before the cube can be sampled.
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    return entry.id;
}

GLuint GlResources::FindCube(const Cubemap* cubemap) const {
    if (!cubemap) return 0;
    const auto found = cubes_.find(cubemap);
    return found == cubes_.end() ? 0 : found->second.id;
}

void GlResources::Sweep() {
    meshes_.Sweep();
    textures_.Sweep();
}

}  // namespace lh
