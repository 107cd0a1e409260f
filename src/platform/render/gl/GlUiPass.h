#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "platform/base/Result.h"
#include "platform/render/gl/GlProgram.h"

namespace lh {

class GlResources;
class UiDrawList;
struct PassStats;

// Draws a frame's user interface over the image, blended, in the list's order.
class GlUiPass {
  public:
    static Result<std::unique_ptr<GlUiPass>> Create(GlResources& resources);
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;
    ~GlUiPass();

    // Into the bound target, which is width x height pixels.
    void Draw(const UiDrawList& list, int width, int height, PassStats& stats);

  private:
    GlUiPass(GlResources& resources, GlProgram program);

    GlResources& resources_;
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace lh
