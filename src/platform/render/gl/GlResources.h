#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlTextureCache.h"

namespace lh {

class RenderAssets;
struct Cubemap;
struct MaterialTexture;
struct RenderTexture;
struct UiTexture;

// The GPU side of the renderer's resources: meshes, textures, the render textures cameras
// draw into and the cube maps for reflections, each found from what the scene names.
class GlResources {
  public:
    explicit GlResources(RenderAssets& assets) : assets_(assets) {}
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;
    ~GlResources();

    GlMeshCache& meshes() { return meshes_; }
    GlTextureCache& textures() { return textures_; }

    // A material's texture: one made in code, a render texture or a texture by name; white
    // when it names nothing.
    GLuint Texture(const MaterialTexture* texture);
    GLuint Texture(const UiTexture& texture);
    // The target a camera with this render texture draws into, at the texture's size.
    GlFramebuffer& Target(const RenderTexture& texture);
    // The cube texture of a cube map, at its face size, with mipmap storage for rough
    // reflections.
    GLuint Cube(const Cubemap& cubemap);
    // 0 when the cube map was never drawn.
    GLuint FindCube(const Cubemap* cubemap) const;

    void Sweep();

  private:
    struct CubeEntry {
        GLuint id = 0;
        int size = 0;
    };

    RenderAssets& assets_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::map<const RenderTexture*, std::unique_ptr<GlFramebuffer>> targets_;
    std::map<const Cubemap*, CubeEntry> cubes_;
};

}  // namespace lh
