#pragma once

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <memory>

#include "platform/base/Result.h"
#include "platform/render/gl/GlProgram.h"

namespace lh {

struct SkyState;

// What one view's dome needs besides the sky's state.
struct DomeView {
    glm::mat4 rotationViewProjection{1.0f};  // the camera's view and projection, no position
    bool fog = false;                        // the scene fades into the fog colour
    bool stars = true;
    bool clouds = true;
};

// Draws the sky dome (see SkyDome) behind what the view has drawn.
class GlSkyDome {
  public:
    static Result<std::unique_ptr<GlSkyDome>> Create();
    GlSkyDome(const GlSkyDome&) = delete;
    GlSkyDome& operator=(const GlSkyDome&) = delete;
    ~GlSkyDome();

    // Returns the triangles drawn.
    long Draw(const SkyState& sky, const DomeView& view);

  private:
    explicit GlSkyDome(GlProgram program);

    GlProgram program_;
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
    GLuint cloudNoise_ = 0;
};

}  // namespace lh
