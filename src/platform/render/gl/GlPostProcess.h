#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/base/Result.h"
#include "platform/render/GlowCells.h"
#include "platform/render/GlowPyramid.h"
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
    // softwareRasterizer: the glow is read back, small, and added only where it is; a GPU
    // adds it over the whole frame rather than wait for the read.
    static Result<std::unique_ptr<GlPostProcess>> Create(const GlScenePass& fullScreen,
                                                         bool softwareRasterizer);
    GlPostProcess(const GlPostProcess&) = delete;
    GlPostProcess& operator=(const GlPostProcess&) = delete;
    ~GlPostProcess();

    // The target the camera draws into, at this size.
    GlFramebuffer& Scene(int width, int height);
    // Draws the scene image over all of the destination, scaled to its size.
    void Composite(const PostSettings& settings, const GlTarget& destination);

    // Whether the effects can be laid over an image drawn straight into the frame: bloom
    // only adds light, while grading has to read every pixel and write it again.
    static bool AddsOnly(const PostSettings& settings) { return !settings.grading; }
    // Adds the bloom of what the frame shows onto it.
    void AddBloom(const PostSettings& settings, const GlTarget& frame);

  private:
    GlPostProcess(const GlScenePass& fullScreen, bool softwareRasterizer, GlProgram downsample,
                  GlProgram upsample, GlProgram add, GlProgram addCells,
                  std::array<GlProgram, 8> composites);

    // Sizes levels_ for a source of this size, the first half its size; how many it takes
    // (0 when the source is too small to bloom).
    std::size_t SizeLevels(int sourceWidth, int sourceHeight);
    // Halves the source into levels_[level], passing only what is brighter than threshold.
    void Downsample(std::size_t level, GLuint source, int sourceWidth, int sourceHeight,
                    float threshold);
    // The glow of an image into levels_[0]. False when the image is too small to bloom.
    bool Bloom(const PostSettings& settings, GLuint source, int width, int height);
    // Reads back the bright pass in levels_[0], spreads it over `levels` levels on the CPU
    // and adds it to the bound frame only over the cells where it shows.
    void AddGlowCells(float intensity, int levels);

    const GlScenePass& fullScreen_;
    bool softwareRasterizer_;
    GlProgram downsample_;
    GlProgram upsample_;
    GlProgram add_;
    GlProgram addCells_;
    std::array<GlProgram, 8> composites_;  // by bloom + 2 * grading + 4 * same size
    GlFramebuffer scene_;
    GlFramebuffer half_;  // the frame at half its size, where AddBloom starts
    std::vector<std::unique_ptr<GlFramebuffer>> levels_;
    GLuint cellVao_ = 0;
    GLuint cellBuffer_ = 0;
    GlowPyramid pyramid_;
    std::vector<std::uint8_t> glow_;  // levels_[0] read back, then the whole glow
    std::vector<UvRect> cells_;
    std::vector<float> cellVertices_;
};

}  // namespace lh
