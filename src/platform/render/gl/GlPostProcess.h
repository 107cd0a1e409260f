#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/base/Result.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlProgram.h"

namespace lh {

class GlScenePass;

struct PostSettings {
    bool bloom = false;
    float bloomThreshold = 0.8f;
    float bloomIntensity = 0.6f;
    bool grading = false;
    float exposure = 1;  // a factor, 2 to the power of the EV
    float contrast = 1;
    float saturation = 1;
};

// The screen camera's image, drawn off screen (smaller, with the resolution divisor) and
// then composited onto the frame with bloom and colour grading.
class GlPostProcess {
  public:
    static Result<std::unique_ptr<GlPostProcess>> Create(const GlScenePass& fullScreen);

    // The target the camera draws into, at this size.
    GlFramebuffer& Scene(int width, int height);
    // Draws the scene image over all of the destination, scaled to its size.
    void Composite(const PostSettings& settings, const GlTarget& destination);

  private:
    GlPostProcess(const GlScenePass& fullScreen, GlProgram downsample, GlProgram upsample,
                  std::array<GlProgram, 8> composites)
        : fullScreen_(fullScreen),
          downsample_(std::move(downsample)),
          upsample_(std::move(upsample)),
          composites_(std::move(composites)) {}

    // False when the image is too small to bloom.
    bool Bloom(const PostSettings& settings);

    const GlScenePass& fullScreen_;
    GlProgram downsample_;
    GlProgram upsample_;
    std::array<GlProgram, 8> composites_;  // by bloom + 2 * grading + 4 * same size
    GlFramebuffer scene_;
    std::vector<std::unique_ptr<GlFramebuffer>> levels_;
};

}  // namespace lh
