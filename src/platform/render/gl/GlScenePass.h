#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/gl/GlMergedStream.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/LitPrograms.h"
#include "platform/render/gl/PassLighting.h"

namespace lh {

class DrawBatches;
class GlResources;
class Log;
class Material;
struct DrawBatch;
struct PassStats;

// Draws a pass's batches, instanced: the lit surfaces of a camera's view, the depth of the
// sun's shadow map, and the sky behind them.
class GlScenePass {
  public:
    static Result<std::unique_ptr<GlScenePass>> Create(GlResources& resources, const Log& log);
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;
    ~GlScenePass();

    // Hand the depth of a view over to a software rasterizer before its lit surfaces, and
    // these in parts (SoftwareRasterizer::FlushesEarly).
    void SetFlushesEarly(bool flushes) { flushesEarly_ = flushes; }
    // Whether a view of several kinds of surface lays down the depth of its large ones first
    // (SoftwareRasterizer::DrawsDepthFirst); without, such a view is drawn by material.
    void SetDrawsDepthFirst(bool drawsDepthFirst) { drawsDepthFirst_ = drawsDepthFirst; }
    void DrawSurfaces(const DrawBatches& batches, const PassLighting& lighting, PassStats& stats);
    // sunTravel: the direction the sun's light travels; the pass draws back faces.
    void DrawDepth(const DrawBatches& batches, const glm::mat4& viewProjection, glm::vec3 sunTravel,
                   PassStats& stats);
    void DrawSky(const PassLighting& lighting, const glm::mat4& inverseViewProjection);
    // A full-screen triangle for post passes (they bind their own program first).
    void DrawFullScreen() const;

  private:
    GlScenePass(GlResources& resources, const Log& log, GlProgram depth, GlProgram cutoutDepth,
                GlProgram sky);

    LitVariant VariantFor(const DrawBatch& batch, const PassLighting& lighting) const;
    void SetPassUniforms(GlProgram& program, const PassLighting& lighting) const;
    void SetMaterial(GlProgram& program, const Material& material, const LitVariant& variant);
    // The instances of every batch, instanced or merged, on the GPU for this pass; the merged
    // ones laid out in the stream in the order given, so that batches drawn one after another
    // lie one after another in it and can go out in one draw.
    void Upload(const DrawBatches& batches, const MergedFacing& facing,
                std::span<const std::size_t> layout);
    // Returns the triangles it sent: merged meshes leave out those facing away.
    long Draw(const DrawBatch& batch, std::size_t index);
    // Whether two batches (by index) may be drawn as one.
    using SameDraw = std::function<bool(std::size_t, std::size_t)>;
    // How many batches from order[at] on go out in one draw: merged, one after another in
    // the stream, and the same to draw.
    std::size_t MergedRun(std::span<const std::size_t> order, std::size_t at,
                          const SameDraw& same) const;
    long DrawRun(std::span<const DrawBatch> all, std::span<const std::size_t> order, std::size_t at,
                 std::size_t length);
    long DrawMerged(std::uint32_t firstIndex, std::uint32_t count);
    // For each batch in `grouped` (sorted so that each group's batches lie side by side, `same`
    // telling them apart), the nearest of its group's batches.
    static void NearestOfEachGroup(std::span<const DrawBatch> all,
                                   std::span<const std::size_t> grouped, const SameDraw& same,
                                   std::vector<float>& nearest);
    // For each batch, the nearest of the batches of its material and variant (keys_).
    const std::vector<float>& MaterialNearest(std::span<const DrawBatch> all);
    // The order of the large opaque batches' depth (inDepthPass_) into depthOrder_.
    void OrderDepthPass(std::span<const DrawBatch> all);
    // Their depth into the bound target, with the depth program in use.
    void DrawDepthFirst(std::span<const DrawBatch> all, PassStats& stats);
    struct DepthDrawn {
        long triangles = 0;
        int draws = 0;
    };
    // The depth of opaque batches in this order, with the depth program in use: merged ones
    // that follow on in the stream, and submeshes of one mesh that follow on in its index
    // buffer, in one draw.
    DepthDrawn DrawDepthRuns(std::span<const DrawBatch> all, std::span<const std::size_t> order);

    GlResources& resources_;
    LitPrograms lit_;
    GlProgram depth_;
    GlProgram cutoutDepth_;
    GlProgram sky_;
    GLuint instances_ = 0;
    GLuint emptyVao_ = 0;
    GLuint skyVao_ = 0;
    GLuint skyBuffer_ = 0;
    GLsizei skyVertices_ = 0;
    bool flushesEarly_ = false;
    bool drawsDepthFirst_ = true;
    std::vector<float> instanceData_;
    std::vector<std::size_t> offsets_;  // byte offset of each batch's instances
    std::vector<std::int64_t> merged_;  // first merged index of each batch, or -1
    std::vector<std::uint32_t> mergedCounts_;
    GlMergedStream stream_;
    std::vector<std::size_t> order_;
    // Per-pass scratch, kept so that a steady scene allocates nothing.
    std::vector<LitVariant> variants_;
    std::vector<bool> inDepthPass_;    // of a view whose depth goes first
    std::vector<std::uint32_t> keys_;  // of variants_
    std::vector<float> materialNearest_;
    std::vector<std::size_t> byMaterial_;
    std::vector<std::size_t> depthOrder_;
    std::vector<float> meshNearest_;         // of the batches in the depth pass
    std::vector<std::uint8_t> casterRanks_;  // the shadow pass's batches: merged, opaque, cut-out
    std::vector<std::size_t> layout_;        // of the merged stream
    std::vector<std::uint32_t> prepared_;    // variants whose pass uniforms are set
};

}  // namespace lh
