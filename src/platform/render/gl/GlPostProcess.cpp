/*
 * Lays bloom and colour grading over the camera's image. Composite takes an image drawn into Scene
 * and writes it, scaled, over a destination; AddBloom takes a frame already drawn and blends only
 * the glow onto it. Both feed a chain of shrinking levels, where the bright pass lands in
 * levels_[0] and the smaller levels are added back up into it. On a software rasterizer AddBloom
 * does that spreading on the CPU and draws just the cells that glow. The scene pass that draws the
 * full-screen triangles is held by reference and must outlive this object.
 */
#include "platform/render/gl/GlPostProcess.h"

#include <algorithm>

#include "platform/render/gl/GlScenePass.h"
#include "platform/render/gl/PostShaderSource.h"

namespace lh {

namespace {

// Bloom starts at a quarter of the image's size: its four taps still see every pixel, and a
// glow needs no finer detail. It then halves a few times for its reach.
constexpr int kBloomLevels = 4;
// The shorter side of a level never falls below this: a source 36 high gives levels of 18 and 9,
// and stops because the next would be 4.
constexpr int kSmallestLevel = 8;
// Cells of the glow's first level, in its texels, that are added to the frame or left alone
// as a whole: 32 pixels of a full-size frame, few enough to find and draw in no time.
constexpr int kGlowCell = 8;

}  // namespace

// Builds every shader up front, so that a compile or link error surfaces here and not in the
// middle of a frame. The first failure ends it, and the programs built so far delete themselves.
Result<std::unique_ptr<GlPostProcess>> GlPostProcess::Create(const GlScenePass& fullScreen,
                                                             bool softwareRasterizer) {
    auto down = GlProgram::Build("Bloom downsample", "", shaders::kFullScreenVertex,
                                 shaders::kDownsampleFragment);
    if (!down) return down.error();
    auto up = GlProgram::Build("Bloom upsample", "", shaders::kFullScreenVertex,
                               shaders::kUpsampleFragment);
    if (!up) return up.error();
    auto add =
        GlProgram::Build("Bloom add", "", shaders::kFullScreenVertex, shaders::kAddBloomFragment);
    if (!add) return add.error();
    auto addCells =
        GlProgram::Build("Bloom add cells", "", shaders::kCellVertex, shaders::kAddBloomFragment);
    if (!addCells) return addCells.error();
    std::vector<GlProgram> composites;
    // The variant's bits are the index Composite works out, so the order of this loop and that sum
    // must agree: 5 is bloom at the same size without grading.
    for (int variant = 0; variant < 8; ++variant) {
        std::string defines;
        if (variant & 1) defines += "#define BLOOM\n";
        if (variant & 2) defines += "#define GRADING\n";
        if (variant & 4) defines += "#define SAME_SIZE\n";
        auto built = GlProgram::Build("Composite", defines, shaders::kFullScreenVertex,
                                      shaders::kCompositeFragment);
        if (!built) return built.error();
        // Uniforms go to the program in use, so Use comes before Set. The texture units never
        // change and are set just this once.
        built->Use();
        built->Set("u_scene", 0);
        built->Set("u_bloom", 1);
        composites.push_back(std::move(built.value()));
    }
    return std::unique_ptr<GlPostProcess>(new GlPostProcess(
        fullScreen, softwareRasterizer, std::move(down.value()), std::move(up.value()),
        std::move(add.value()), std::move(addCells.value()),
        {std::move(composites[0]), std::move(composites[1]), std::move(composites[2]),
         std::move(composites[3]), std::move(composites[4]), std::move(composites[5]),
         std::move(composites[6]), std::move(composites[7])}));
}

GlPostProcess::GlPostProcess(const GlScenePass& fullScreen, bool softwareRasterizer,
                             GlProgram downsample, GlProgram upsample, GlProgram add,
                             GlProgram addCells, std::array<GlProgram, 8> composites)
    : fullScreen_(fullScreen),
      softwareRasterizer_(softwareRasterizer),
      downsample_(std::move(downsample)),
      upsample_(std::move(upsample)),
      add_(std::move(add)),
      addCells_(std::move(addCells)),
      composites_(std::move(composites)) {
    // The vertex array remembers cellBuffer_ and its layout of two floats per vertex. AddGlowCells
    // can therefore refill the buffer without describing it again.
    glGenVertexArrays(1, &cellVao_);
    glGenBuffers(1, &cellBuffer_);
    glBindVertexArray(cellVao_);
    glBindBuffer(GL_ARRAY_BUFFER, cellBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

GlPostProcess::~GlPostProcess() {
    glDeleteVertexArrays(1, &cellVao_);
    glDeleteBuffers(1, &cellBuffer_);
}

GlFramebuffer& GlPostProcess::Scene(int width, int height) {
    scene_.Ensure(width, height, true, GlFramebuffer::Depth::Buffer);
    return scene_;
}

// Halves the size until kBloomLevels is reached or the next level would be too small. A 960 x 540
// source gives 480 x 270, 240 x 135, 120 x 67 and 60 x 33. Framebuffers are added as needed and
// kept, so levels_ can hold more than the returned count; callers must go by the count.
std::size_t GlPostProcess::SizeLevels(int sourceWidth, int sourceHeight) {
    // Halving down to a few pixels.
    int width = sourceWidth, height = sourceHeight;
    std::size_t count = 0;
    while (count < kBloomLevels && std::min(width, height) / 2 >= kSmallestLevel) {
        width /= 2;
        height /= 2;
        if (levels_.size() <= count) levels_.push_back(std::make_unique<GlFramebuffer>());
        levels_[count]->Ensure(width, height, true, GlFramebuffer::Depth::None);
        ++count;
    }
    return count;
}

void GlPostProcess::Downsample(std::size_t level, GLuint source, int sourceWidth, int sourceHeight,
                               float threshold) {
    downsample_.Use();
    glActiveTexture(GL_TEXTURE0);
    levels_[level]->Bind();
    glBindTexture(GL_TEXTURE_2D, source);
    // The step comes from the size passed in, not from the texture. Composite passes half the
    // scene's size with the full scene texture, so a step there spans two of its pixels.
    downsample_.Set("u_texel", glm::vec2(1.0f / static_cast<float>(sourceWidth),
                                         1.0f / static_cast<float>(sourceHeight)));
    downsample_.Set("u_threshold", threshold);
    fullScreen_.DrawFullScreen();
}

bool GlPostProcess::Bloom(const PostSettings& settings, GLuint source, int sourceWidth,
                          int sourceHeight) {
    const std::size_t count = SizeLevels(sourceWidth, sourceHeight);
    if (count == 0) return false;
    for (std::size_t i = 0; i < count; ++i) {
        // The threshold applies to the first level alone: later ones shrink what has already
        // passed it, and 0 lets all of that through.
        Downsample(i, source, sourceWidth, sourceHeight, i == 0 ? settings.bloomThreshold : 0.0f);
        source = levels_[i]->color();
        sourceWidth = levels_[i]->width();
        sourceHeight = levels_[i]->height();
    }
    // Each level added back onto the next larger one.
    upsample_.Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // From the smallest level up, so that each one already holds the glow of those below it when
    // it is added on. With a single level the loop does nothing.
    for (std::size_t i = count - 1; i > 0; --i) {
        const GlFramebuffer& from = *levels_[i];
        levels_[i - 1]->Bind();
        glBindTexture(GL_TEXTURE_2D, from.color());
        upsample_.Set("u_texel", glm::vec2(1.0f / static_cast<float>(from.width()),
                                           1.0f / static_cast<float>(from.height())));
        fullScreen_.DrawFullScreen();
    }
    glDisable(GL_BLEND);
    return true;
}

void GlPostProcess::Composite(const PostSettings& settings, const GlTarget& destination) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Bloom starts from a quarter of the image.
    const bool bloom = settings.bloom && settings.bloomIntensity > 0 &&
                       Bloom(settings, scene_.color(), scene_.width() / 2, scene_.height() / 2);
    // Bound after Bloom, which leaves one of its own levels bound.
    destination.Bind();
    const bool sameSize =
        destination.width == scene_.width() && destination.height == scene_.height();
    // Bloom and grading at another size give 1 + 2 = 3. The uniforms below are set for each
    // variant alike; those a variant lacks are ignored by the GL.
    GlProgram& composite =
        composites_[(bloom ? 1 : 0) + (settings.grading ? 2 : 0) + (sameSize ? 4 : 0)];
    composite.Use();
    composite.Set("u_bloomIntensity", settings.bloomIntensity);
    composite.Set("u_exposure", settings.exposure);
    composite.Set("u_contrast", settings.contrast);
    composite.Set("u_saturation", settings.saturation);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.color());
    if (bloom) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, levels_[0]->color());
        // Unit 0 is made active again because the texture binds elsewhere in this class count on
        // it.
        glActiveTexture(GL_TEXTURE0);
    }
    fullScreen_.DrawFullScreen();
}

void GlPostProcess::AddBloom(const PostSettings& settings, const GlTarget& frame) {
    if (!settings.bloom || settings.bloomIntensity <= 0) return;
    // Halving with a linear filter averages each 2 x 2 block exactly; the bloom's first
    // level then sees every pixel of the frame, at a fraction of a full-screen pass's cost.
    const int width = std::max(frame.width / 2, 1), height = std::max(frame.height / 2, 1);
    half_.Ensure(width, height, true, GlFramebuffer::Depth::None);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.framebuffer);
    // The back buffer exists only for the window's own framebuffer; naming it for an off-screen
    // one is a GL error.
    if (frame.framebuffer == 0) glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, half_.id());
    glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (softwareRasterizer_) {
        // Only the bright pass here; the rest of the chain is worked out on the read-back.
        const std::size_t levels = SizeLevels(width, height);
        if (levels == 0) return;
        // For a 1920 x 1080 frame, half_ is 960 x 540 and this bright pass 480 x 270, which is all
        // that is read back.
        Downsample(0, half_.color(), width, height, settings.bloomThreshold);
        frame.Bind();
        AddGlowCells(settings.bloomIntensity, static_cast<int>(levels));
        return;
    }
    if (!Bloom(settings, half_.color(), width, height)) return;
    // The blit and the bloom passes bound other framebuffers, so the frame has to be bound again
    // before the glow is added.
    frame.Bind();
    add_.Use();
    add_.Set("u_bloomIntensity", settings.bloomIntensity);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, levels_[0]->color());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    fullScreen_.DrawFullScreen();
    glDisable(GL_BLEND);
}

// Expects levels_[0] to hold the bright pass, the frame to be bound and texture unit 0 to be
// active, as AddBloom leaves them.
void GlPostProcess::AddGlowCells(float intensity, int levels) {
    const GlFramebuffer& glow = *levels_[0];
    // The read waits for the frame to be drawn, which costs a software rasterizer little:
    // the frame's last work is all that is left to queue after it.
    glow_.resize(static_cast<std::size_t>(glow.width()) * static_cast<std::size_t>(glow.height()) *
                 4);
    // Binds for reading only, so the frame stays the target of the draw at the end.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, glow.id());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, glow.width(), glow.height(), GL_RGBA, GL_UNSIGNED_BYTE, glow_.data());
    pyramid_.Spread(glow_, glow.width(), glow.height(), levels);
    // The spread glow replaces the bright pass in the same texture, which the cells then sample.
    glBindTexture(GL_TEXTURE_2D, glow.color());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, glow.width(), glow.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    glow_.data());
    FindGlowCells(glow_, glow.width(), glow.height(), kGlowCell, cells_);
    // Nothing glows, so there is nothing to add and no draw.
    if (cells_.empty()) return;
    cellVertices_.clear();
    for (const UvRect& r : cells_) {
        // Two triangles per cell, six corners of two floats. Three cells make 36 floats, and half
        // of that, 18, is the vertex count drawn below.
        cellVertices_.insert(cellVertices_.end(), {r.x0, r.y0, r.x1, r.y0, r.x1, r.y1, r.x0, r.y0,
                                                   r.x1, r.y1, r.x0, r.y1});
    }
    glBindBuffer(GL_ARRAY_BUFFER, cellBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cellVertices_.size() * sizeof(float)),
                 cellVertices_.data(), GL_STREAM_DRAW);
    addCells_.Use();
    addCells_.Set("u_bloomIntensity", intensity);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glow.color());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(cellVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(cellVertices_.size() / 2));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace lh
