#pragma once

#include <epoxy/gl.h>

namespace lh {

// Where a pass draws: a framebuffer (0 for the window's own) and its size.
struct GlTarget {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;

    // Draws into it from now on, over all of it.
    void Bind() const;
};

// An off-screen target: a colour texture and a depth buffer, either of which may be left
// out. The depth can be a texture, for the shadow map to be sampled.
class GlFramebuffer {
  public:
    enum class Depth { None, Buffer, Texture };

    GlFramebuffer() = default;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    ~GlFramebuffer();

    // Makes the target this size and kind; nothing happens when it already is.
    void Ensure(int width, int height, bool color, Depth depth);
    // Draws into it from now on, over all of it.
    void Bind() const;

    GlTarget target() const { return {framebuffer_, width_, height_}; }
    GLuint id() const { return framebuffer_; }
    GLuint color() const { return color_; }
    GLuint depth() const { return depthTexture_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depthBuffer_ = 0;
    GLuint depthTexture_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool hasColor_ = false;
    Depth depthKind_ = Depth::None;
};

}  // namespace lh
