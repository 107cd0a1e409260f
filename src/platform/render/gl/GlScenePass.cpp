/*
 * Draws batches as lit surfaces or as depth alone, and the sky as a grid over the screen. A pass
 * sorts its batches, Upload lays out their geometry and matrices for that order, and neighbours
 * that lie one after another then share a draw call. The per-batch arrays (merged_, mergedCounts_,
 * offsets_) are indexed by a batch's place in DrawBatches, not by draw order, and hold only until
 * the next Upload. DrawSurfaces and DrawDepth share these arrays and order_, so one must finish
 * before the other starts. The passes expect culling on, depth writes on and GL_LESS, and leave
 * them that way.
 */
#include "platform/render/gl/GlScenePass.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/Material.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/DepthShaderSource.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/SkyShaderSource.h"

namespace lh {

namespace {

glm::vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

glm::vec4 Rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}

const MaterialTexture* GlossMap(const Material& material) {
    const char* name =
        material.shadingModel() == ShadingModel::Specular ? "_SpecGlossMap" : "_MetallicGlossMap";
    return material.GetTexture(name);
}

// A material may carry its emission under either name; _EmisColor wins when both are there.
Color Emission(const Material& material) {
    if (material.HasColor("_EmisColor")) return material.GetColor("_EmisColor");
    return material.GetColor("_EmissionColor");
}

// Cut-out surfaces (leaves, trees as crossed quads) show both sides, in shadows too.
bool CutOut(const Material& material) {
    return material.IsKeywordEnabled("_ALPHATEST_ON");
}

// Batches of one mesh side by side, its submeshes in the order they lie in its index buffer.
bool MeshThenSubmesh(const DrawBatch& a, const DrawBatch& b) {
    // Comparing unrelated pointers with plain < has no guaranteed order, while std::less gives a
    // consistent one, which std::sort needs. The order itself means nothing; it only brings equal
    // meshes together.
    if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
    return a.submesh < b.submesh;
}

float Cutoff(const Material& material) {
    return material.GetFloat("_Cutoff", 0.5f);
}

// Either switch turns highlights off: the keyword, or the float set to 0. A material with neither
// has them on.
bool SpecularHighlights(const Material& material) {
    return !material.IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF") &&
           material.GetFloat("_SpecularHighlights", 1.0f) != 0.0f;
}

// Surfaces large enough to hide much of a view (the ground, road and district chunks) go into
// its depth pass. Small things (the truck's parts, cars, posts) would cost the GL thread a
// second pass for the few pixels they hide: they are lit first instead, writing their depth,
// and hide what is lit after them all the same.
constexpr float kOccluderSize = 8.0f;  // metres across its bounds

// A software rasterizer's threads fill the lit surfaces sent so far while the rest are sent.
// Each hand-over costs them a visit to every tile the part covers, so not after every draw.
constexpr int kLitDrawsPerFlush = 16;

bool HidesMuch(const DrawBatch& batch) {
    if (batch.instances.empty()) return false;
    const glm::vec3 size = batch.mesh->bounds().Transformed(batch.instances.front()).size();
    return glm::length(size) >= kOccluderSize;
}

// With an index buffer bound, GL takes a byte offset in the form of a pointer: index 6 becomes 24.
// Widening before the multiplication keeps large offsets from wrapping at 32 bits.
GLvoid* IndexOffset(std::uint32_t firstIndex) {
    return reinterpret_cast<GLvoid*>(static_cast<std::size_t>(firstIndex) * sizeof(std::uint32_t));
}

}  // namespace

// Builds the depth, cut-out and sky programs first and returns the first error, so the constructor
// and its GL buffers are reached only when all three exist. The lit programs are asked for by
// variant while drawing.
Result<std::unique_ptr<GlScenePass>> GlScenePass::Create(GlResources& resources, const Log& log) {
    auto depth = GlProgram::Build("Depth", "", shaders::kDepthVertex, shaders::kDepthFragment);
    if (!depth) return depth.error();
    auto cutout = GlProgram::Build("Cut-out depth", "", shaders::kCutoutDepthVertex,
                                   shaders::kCutoutDepthFragment);
    if (!cutout) return cutout.error();
    auto sky = GlProgram::Build("Sky", "", shaders::kSkyVertex, shaders::kSkyFragment);
    if (!sky) return sky.error();
    return std::unique_ptr<GlScenePass>(new GlScenePass(resources, log, std::move(depth.value()),
                                                        std::move(cutout.value()),
                                                        std::move(sky.value())));
}

GlScenePass::GlScenePass(GlResources& resources, const Log& log, GlProgram depth,
                         GlProgram cutoutDepth, GlProgram sky)
    : resources_(resources),
      lit_(log),
      depth_(std::move(depth)),
      cutoutDepth_(std::move(cutoutDepth)),
      sky_(std::move(sky)) {
    glGenBuffers(1, &instances_);
    // A core profile refuses to draw without a bound vertex array, even when the vertex shader
    // reads no attributes. DrawFullScreen binds this one.
    glGenVertexArrays(1, &emptyVao_);
    // The sky's grid: triangles over the screen in clip space.
    constexpr int kColumns = 16, kRows = 9;
    // Each of the 16 x 9 cells gives two triangles with vertices of their own, 864 in all. The
    // first cell runs from (-1, -1) to (-0.875, -0.778).
    std::vector<glm::vec2> grid;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const glm::vec2 a(-1.0f + 2.0f * static_cast<float>(x) / kColumns,
                              -1.0f + 2.0f * static_cast<float>(y) / kRows);
            const glm::vec2 b(-1.0f + 2.0f * static_cast<float>(x + 1) / kColumns,
                              -1.0f + 2.0f * static_cast<float>(y + 1) / kRows);
            grid.insert(grid.end(), {a, {b.x, a.y}, b, a, b, {a.x, b.y}});
        }
    }
    skyVertices_ = static_cast<GLsizei>(grid.size());
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyBuffer_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(glm::vec2)),
                 grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
}

GlScenePass::~GlScenePass() {
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &skyBuffer_);
}

// Prepares both ways of drawing. Batches that suit merging are added to the stream in the order of
// layout, and merged_ keeps where their indices start; the others keep -1 there and get their
// matrices packed into instances_. A run can only form between batches that are neighbours in
// layout, so the caller must pass the order it will draw in.
void GlScenePass::Upload(const DrawBatches& batches, const MergedFacing& facing,
                         std::span<const std::size_t> layout) {
    stream_.Clear();
    const auto all = batches.batches();
    merged_.assign(all.size(), -1);
    mergedCounts_.assign(all.size(), 0);
    bool anyMerged = false;
    for (const std::size_t i : layout) {
        const DrawBatch& batch = all[i];
        if (!GlMergedStream::Suits(batch)) continue;
        // Cut-outs show both sides, so they do not take the pass's facing.
        const MergedFacing shown = CutOut(*batch.material) ? MergedFacing{} : facing;
        merged_[i] = static_cast<std::int64_t>(stream_.Add(batch, shown, mergedCounts_[i]));
        anyMerged = true;
    }
    if (anyMerged) stream_.Upload();

    std::size_t count = 0;
    // Counting first sizes the array once, before matrices are copied into it.
    for (std::size_t i = 0; i < merged_.size(); ++i) {
        if (merged_[i] < 0) count += batches.batches()[i].instances.size();
    }
    instanceData_.resize(count * 16);
    offsets_.clear();
    std::size_t at = 0;
    for (std::size_t i = 0; i < merged_.size(); ++i) {
        // Merged batches get an offset too, though unused, so that offsets_ can be indexed like
        // the batches. With 2 instances, then a merged batch, then 1 instance, the offsets are 0,
        // 128 and 128 bytes, as a matrix takes 64.
        offsets_.push_back(at * sizeof(float));
        if (merged_[i] >= 0) continue;
        const DrawBatch& batch = batches.batches()[i];
        std::memcpy(instanceData_.data() + at, batch.instances.data(),
                    batch.instances.size() * sizeof(glm::mat4));
        at += batch.instances.size() * 16;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Specifying the whole store anew lets the driver give fresh memory while earlier draws still
    // read the old contents. The buffer is refilled for each pass.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.data(), GL_STREAM_DRAW);
}

// Chooses the shader features a batch needs; batches with equal keys can share a program. A
// replacement model from the pass overrides the material's own, and the features that depend on
// the model follow the replacement. Unlit surfaces get neither shadows nor local lights, and only
// Specular and Metallic get highlights, reflections, occlusion and gloss maps.
LitVariant GlScenePass::VariantFor(const DrawBatch& batch, const PassLighting& lighting) const {
    const Material& material = *batch.material;
    const bool receiveShadows = batch.receiveShadows;
    LitVariant v;
    v.model = lighting.replacement.value_or(material.shadingModel());
    const bool lit = v.model != ShadingModel::Unlit;
    const bool standard = v.model == ShadingModel::Specular || v.model == ShadingModel::Metallic;
    // Shadows end at the shadow distance: a batch wholly beyond it skips the lookups.
    v.shadows =
        lit && receiveShadows && lighting.shadowMap != 0 && batch.nearSide < lighting.shadowFade.x;
    v.fog = lighting.fog;
    v.localLights = lit && (!lighting.spots.empty() || !lighting.points.empty());
    v.mainTexture = material.GetTexture("_MainTex") != nullptr;
    v.detail = material.GetTexture("_DetailAlbedoMap") != nullptr;
    v.highlights = standard && SpecularHighlights(material);
    v.envCube = standard && lighting.envCube != 0;
    v.occlusionMap = standard && material.GetTexture("_OcclusionMap") != nullptr;
    v.glossMap = standard && GlossMap(material) != nullptr;
    v.emissionMap = material.GetTexture("_EmissionMap") != nullptr;
    v.vertexColor = !batch.mesh->colors.empty();
    v.alphaTest = CutOut(material);
    return v;
}

// Uniform values belong to a program, so each variant needs its own copy of the pass's values.
// DrawSurfaces calls this once per variant and pass, after the program is in use.
void GlScenePass::SetPassUniforms(GlProgram& p, const PassLighting& l) const {
    p.Set("u_viewProjection", l.viewProjection);
    p.Set("u_eye", l.eye);
    p.Set("u_sunDirection", l.sunDirection);
    p.Set("u_sunColor", l.sunColor);
    p.Set("u_ambientSky", l.ambientSky);
    p.Set("u_ambientGround", l.ambientGround);
    p.Set("u_skyColor", l.skyColor);
    p.Set("u_horizonColor", l.horizonColor);
    p.Set("u_groundColor", l.groundColor);
    p.Set("u_reflectionIntensity", l.reflectionIntensity);
    p.Set("u_envLevels", l.envLevels);
    // The fourth component is the fog switch, 1 or 0, beside the colour.
    p.Set("u_fog", glm::vec4(l.fogColor, l.fog ? 1.0f : 0.0f));
    p.Set("u_fogRange", l.fogRange);
    p.Set("u_shadowMatrix", l.shadowMatrix);
    p.Set("u_shadowFade", l.shadowFade);
    p.Set("u_shadowNormalBias", l.shadowNormalBias);
    // Lights beyond kMaxLocalLights are dropped from the end of the list, so their order decides
    // which ones shine.
    const auto spots =
        static_cast<GLsizei>(std::min(l.spots.size(), PassLighting::kMaxLocalLights));
    p.Set("u_spotCount", static_cast<int>(spots));
    for (GLsizei i = 0; i < spots; ++i) {
        const SpotLightData& spot = l.spots[static_cast<std::size_t>(i)];
        p.Set(fmt::format("u_spotPositionRange[{}]", i), spot.positionRange);
        p.Set(fmt::format("u_spotDirectionCos[{}]", i), spot.directionCos);
        p.Set(fmt::format("u_spotColor[{}]", i), spot.color);
    }
    const auto points =
        static_cast<GLsizei>(std::min(l.points.size(), PassLighting::kMaxLocalLights));
    p.Set("u_pointCount", static_cast<int>(points));
    for (GLsizei i = 0; i < points; ++i) {
        const PointLightData& point = l.points[static_cast<std::size_t>(i)];
        p.Set(fmt::format("u_pointPositionRange[{}]", i), point.positionRange);
        p.Set(fmt::format("u_pointColor[{}]", i), point.color);
    }
}

// Sets what differs between materials, binding only the textures the variant asks for. The units
// are fixed: 0 main, 1 detail, 2 occlusion, 3 gloss and 4 emission. DrawSurfaces keeps the shadow
// map on 5 and the reflection cube on 6, so a new texture here must not take those.
void GlScenePass::SetMaterial(GlProgram& p, const Material& m, const LitVariant& v) {
    p.Set("u_color", Rgba(m.color()));
    p.Set("u_emission", Rgb(Emission(m)));
    const MaterialTexture* main = m.GetTexture("_MainTex");
    // Without a main texture the scale is 1 and the offset 0, which leaves texture coordinates as
    // they are.
    p.Set("u_mainST", main ? main->scaleOffset : glm::vec4(1, 1, 0, 0));
    if (v.mainTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, resources_.Texture(main));
    }
    if (v.detail) {
        const MaterialTexture* detail = m.GetTexture("_DetailAlbedoMap");
        p.Set("u_detailST", detail->scaleOffset);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, resources_.Texture(detail));
    }
    if (v.occlusionMap) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, resources_.Texture(m.GetTexture("_OcclusionMap")));
    }
    if (v.glossMap) {
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, resources_.Texture(GlossMap(m)));
        p.Set("u_glossScale", m.GetFloat("_GlossMapScale", 1.0f));
    }
    if (v.emissionMap) {
        glActiveTexture(GL_TEXTURE4);
        glBindTexture(GL_TEXTURE_2D, resources_.Texture(m.GetTexture("_EmissionMap")));
    }
    // _GlossMapScale takes precedence over _Glossiness whenever the material has it, even if no
    // gloss map is set.
    const float smoothness = m.HasFloat("_GlossMapScale") ? m.GetFloat("_GlossMapScale")
                                                          : m.GetFloat("_Glossiness", 0.5f);
    const float clamped = std::clamp(smoothness, 0.0f, 1.0f);
    p.Set("u_smoothness", clamped);
    // Worked out here once per material, not per pixel. A smoothness of 0 gives a power of 2, 0.5
    // gives 64 and 1 gives 2048; for 64 the pair is about (2.87, 92.3).
    const float power = std::exp2(10.0f * clamped + 1.0f);
    p.Set("u_specularLobe", glm::vec2((power + 8.0f) * 0.0398f, power * 1.4427f));
    p.Set("u_metallic", std::clamp(m.GetFloat("_Metallic", 0.0f), 0.0f, 1.0f));
    p.Set("u_specColor",
          m.HasColor("_SpecColor") ? Rgb(m.GetColor("_SpecColor")) : glm::vec3(0.2f));
    p.Set("u_occlusionStrength", m.GetFloat("_OcclusionStrength", 1.0f));
    if (v.alphaTest) p.Set("u_cutoff", Cutoff(m));
}

// Counts how many batches from at onwards can go in one draw. Each must start in the stream
// exactly where the one before ends, and match the first by same. Starts of 0, 300 and 420 with
// counts of 300, 120 and 60 give a run of 3; were the third to start at 450, the run would be 2.
// The result is at least 1, so a caller's loop moves on, and an unmerged batch stands alone.
std::size_t GlScenePass::MergedRun(std::span<const std::size_t> order, std::size_t at,
                                   const SameDraw& same) const {
    const std::size_t first = order[at];
    if (merged_[first] < 0) return 1;
    std::size_t length = 1;
    std::size_t last = first;
    while (at + length < order.size()) {
        const std::size_t next = order[at + length];
        if (merged_[next] < 0 || merged_[next] != merged_[last] + mergedCounts_[last] ||
            !same(first, next))
            break;
        last = next;
        ++length;
    }
    return length;
}

// The length must come from MergedRun: only then do the indices lie without gaps, so that the
// first start and the summed counts describe the whole run.
long GlScenePass::DrawRun(std::span<const DrawBatch> all, std::span<const std::size_t> order,
                          std::size_t at, std::size_t length) {
    const std::size_t first = order[at];
    if (merged_[first] < 0) return Draw(all[first], first);
    std::uint32_t count = 0;
    for (std::size_t k = at; k < at + length; ++k)
        count += mergedCounts_[order[k]];
    return DrawMerged(static_cast<std::uint32_t>(merged_[first]), count);
}

// Merged batches have no matrices in instances_, so they go out as a single instance.
long GlScenePass::DrawMerged(std::uint32_t firstIndex, std::uint32_t count) {
    stream_.Bind();
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            IndexOffset(firstIndex), 1);
    return static_cast<long>(count / 3);
}

long GlScenePass::Draw(const DrawBatch& batch, std::size_t index) {
    if (merged_[index] >= 0)
        return DrawMerged(static_cast<std::uint32_t>(merged_[index]), mergedCounts_[index]);
    const SubMesh sub = batch.mesh->submesh(batch.submesh);
    // OpenGL 3.3 and ES 3.0 have no base instance for draws, so the batch's place in the matrix
    // buffer is passed as a byte offset when its mesh is bound.
    resources_.meshes().Bind(*batch.mesh, instances_, offsets_[index]);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            IndexOffset(sub.firstIndex),
                            static_cast<GLsizei>(batch.instances.size()));
    // Counts triangles over all instances: 36 indices drawn 5 times make 60.
    return static_cast<long>(sub.indexCount / 3 * batch.instances.size());
}

// Gives each batch the smallest distance in its group, so that a later sort can move groups as a
// whole. Members of a group must already be side by side in grouped. Distances 9 and 4 in one
// group and 7 in the next become 4, 4 and 7. The result is indexed by batch, and entries for
// batches outside grouped are not written, so they must not be read.
void GlScenePass::NearestOfEachGroup(std::span<const DrawBatch> all,
                                     std::span<const std::size_t> grouped, const SameDraw& same,
                                     std::vector<float>& nearest) {
    nearest.resize(all.size());
    for (std::size_t at = 0; at < grouped.size();) {
        std::size_t end = at + 1;
        float least = all[grouped[at]].nearest;
        for (; end < grouped.size() && same(grouped[at], grouped[end]); ++end)
            least = std::min(least, all[grouped[end]].nearest);
        for (std::size_t k = at; k < end; ++k)
            nearest[grouped[k]] = least;
        at = end;
    }
}

// Finds how near each material comes to the camera. Groups are split by variant key as well, since
// one material under two variants cannot share a draw. keys_ must be filled for these batches
// beforehand, and the returned vector is a member that the next call overwrites.
const std::vector<float>& GlScenePass::MaterialNearest(std::span<const DrawBatch> all) {
    byMaterial_.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        byMaterial_[i] = i;
    std::sort(byMaterial_.begin(), byMaterial_.end(), [&](std::size_t a, std::size_t b) {
        if (keys_[a] != keys_[b]) return keys_[a] < keys_[b];
        return std::less<const Material*>()(all[a].material, all[b].material);
    });
    NearestOfEachGroup(
        all, byMaterial_,
        [&](std::size_t a, std::size_t b) {
            return all[a].material == all[b].material && keys_[a] == keys_[b];
        },
        materialNearest_);
    return materialNearest_;
}

void GlScenePass::OrderDepthPass(std::span<const DrawBatch> all) {
    // Meshes nearest first, so that the depth pass itself skips most of what is hidden, and
    // the submeshes of one mesh side by side in the order they lie in it: the depth takes no
    // materials, and a mesh's parts (a ground chunk's fields, meadows and rocks) go in one draw.
    depthOrder_.clear();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (inDepthPass_[i]) depthOrder_.push_back(i);
    }
    // Sorting by mesh comes first because NearestOfEachGroup only sees groups whose members are
    // neighbours.
    std::sort(depthOrder_.begin(), depthOrder_.end(),
              [&](std::size_t a, std::size_t b) { return MeshThenSubmesh(all[a], all[b]); });
    NearestOfEachGroup(
        all, depthOrder_, [&](std::size_t a, std::size_t b) { return all[a].mesh == all[b].mesh; },
        meshNearest_);
    // The stable sort keeps the submesh order within a mesh, whose parts all have the same
    // distance here. It also keeps two equally near meshes from mixing. Either would break up the
    // joined draws in DrawDepthRuns.
    std::stable_sort(depthOrder_.begin(), depthOrder_.end(), [&](std::size_t a, std::size_t b) {
        return meshNearest_[a] < meshNearest_[b];
    });
}

// Draws the given batches with the program in use and joins neighbours where it can, ignoring
// materials. It therefore suits only opaque batches, already uploaded.
GlScenePass::DepthDrawn GlScenePass::DrawDepthRuns(std::span<const DrawBatch> all,
                                                   std::span<const std::size_t> order) {
    DepthDrawn drawn;
    for (std::size_t at = 0; at < order.size();) {
        const std::size_t i = order[at];
        ++drawn.draws;
        if (merged_[i] >= 0) {
            // Merged meshes laid out in the stream in this order: as many as follow on, at once.
            const std::size_t run =
                MergedRun(order, at, [](std::size_t, std::size_t) { return true; });
            drawn.triangles += DrawRun(all, order, at, run);
            at += run;
            continue;
        }
        ++at;
        const DrawBatch& batch = all[i];
        const SubMesh first = batch.mesh->submesh(batch.submesh);
        std::uint32_t count = first.indexCount;
        // The next submeshes of the same objects, where they follow on in the index buffer.
        for (; at < order.size(); ++at) {
            const DrawBatch& next = all[order[at]];
            const SubMesh sub = next.mesh->submesh(next.submesh);
            // Joining needs the same mesh, the same instances and no gap in the indices. Submeshes
            // starting at 0 with 300 indices and at 300 with 150 become one draw of 450; one
            // starting at 600 begins a new draw. The loop stops on the first batch that does not
            // fit, and the outer loop resumes there.
            if (merged_[order[at]] >= 0 || next.mesh != batch.mesh ||
                sub.firstIndex != first.firstIndex + count || next.instances != batch.instances)
                break;
            count += sub.indexCount;
        }
        resources_.meshes().Bind(*batch.mesh, instances_, offsets_[i]);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                IndexOffset(first.firstIndex),
                                static_cast<GLsizei>(batch.instances.size()));
        drawn.triangles += static_cast<long>(count / 3 * batch.instances.size());
    }
    return drawn;
}

// Fills the depth buffer with the large surfaces while leaving the colours alone. The depth
// program must be in use with the camera's matrix. Its work is counted apart from the lit draws.
void GlScenePass::DrawDepthFirst(std::span<const DrawBatch> all, PassStats& stats) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const DepthDrawn drawn = DrawDepthRuns(all, depthOrder_);
    stats.depthTriangles += drawn.triangles;
    stats.depthDrawCalls += drawn.draws;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Draws the lit surfaces of one view. The steps depend on each other: variants and keys decide
// whether a depth pass is worth it, that decides the order, Upload follows the order, and only
// then can anything be drawn.
void GlScenePass::DrawSurfaces(const DrawBatches& batches, const PassLighting& lighting,
                               PassStats& stats) {
    const auto all = batches.batches();
    std::vector<LitVariant>& variants = variants_;
    variants.resize(all.size());
    order_.resize(all.size());
    inDepthPass_.assign(all.size(), false);
    keys_.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        order_[i] = i;
        variants[i] = VariantFor(all[i], lighting);
        keys_[i] = variants[i].Key();
    }
    // One program for every batch (those beyond the shadow distance only leave out the
    // lookups) is drawn nearest first as it is, each pixel shaded about once. Surfaces of
    // several kinds (road over ground, the cab over the road, cut-out leaves) cannot all be:
    // the depth of the large ones goes first, and then each visible pixel is lit about once.
    // On a software rasterizer a lit pixel costs several times what its depth alone does.
    const auto family = [&](std::size_t i) {
        LitVariant v = variants[i];
        v.shadows = false;
        return v.Key();
    };
    // With no batch or just one the loop does not run, so family(0) is not asked of an empty list.
    bool mixed = false;
    for (std::size_t i = 1; i < all.size() && !mixed; ++i)
        mixed = family(i) != family(0);
    const bool depthFirst = mixed && drawsDepthFirst_;
    MergedFacing facing;
    facing.cull = !lighting.mirrored;
    facing.from = lighting.eye;
    if (mixed) {
        if (depthFirst) {
            // Cut-outs stay out because the depth program is given no texture: their holes would
            // be filled with depth and hide what shows through them. Without a depth pass the
            // flags stay false, which sends each batch down the material branch of the sort below.
            for (std::size_t i = 0; i < all.size(); ++i)
                inDepthPass_[i] = !variants[i].alphaTest && HidesMuch(all[i]);
        }
        // What is not in the depth pass first: cut-outs and small things hide what lies behind
        // them from the large surfaces lit after. They go by material, the materials nearest
        // first, so that the small meshes of one material (a car's rubber or glass, whatever
        // the model) go out in one draw; the large ones by variant, for fewer program changes.
        // Without the depth pass (where the GL thread's sending is the frame) everything goes
        // by material.
        const std::vector<float>& materialNearest = MaterialNearest(all);
        // The rules apply from the top, the next one only on a tie. A cut-out at 30, two small
        // parts of one material at 20 and 4, and ground in the depth pass at 1 come out as the
        // cut-out, the part at 4, the part at 20, then the ground. Comparing keys and material
        // addresses after the distance keeps two equally near materials from mixing, which would
        // cut their runs short.
        std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            if (variants[a].alphaTest != variants[b].alphaTest) return variants[a].alphaTest;
            if (inDepthPass_[a] != inDepthPass_[b]) return static_cast<bool>(inDepthPass_[b]);
            if (!inDepthPass_[a] && materialNearest[a] != materialNearest[b])
                return materialNearest[a] < materialNearest[b];
            if (keys_[a] != keys_[b]) return keys_[a] < keys_[b];
            if (!inDepthPass_[a] && all[a].material != all[b].material)
                return std::less<const Material*>()(all[a].material, all[b].material);
            return all[a].nearest < all[b].nearest;
        });
    } else {
        std::sort(order_.begin(), order_.end(),
                  [&](std::size_t a, std::size_t b) { return all[a].nearest < all[b].nearest; });
    }
    if (depthFirst) {
        // The stream holds the depth pass's merged meshes first, in its order, and then the
        // rest in the lit order, so that either pass's runs lie one after another in it.
        OrderDepthPass(all);
        layout_.assign(depthOrder_.begin(), depthOrder_.end());
        for (const std::size_t i : order_) {
            if (!inDepthPass_[i]) layout_.push_back(i);
        }
        // One upload serves both passes, so it must come before the depth draws and not be
        // repeated before the lit ones.
        Upload(batches, facing, layout_);
        depth_.Use();
        depth_.Set("u_viewProjection", lighting.viewProjection);
        DrawDepthFirst(all, stats);
        // The depth is filled while the lit surfaces are sent.
        if (flushesEarly_) glFlush();
        // Surfaces from the depth pass now meet their own depth in the buffer. GL_LESS would
        // reject them, so equal depth has to pass.
        glDepthFunc(GL_LEQUAL);
    } else {
        Upload(batches, facing, order_);
    }
    // Bound once for the whole pass, as SetMaterial uses only the units below these.
    if (lighting.shadowMap) {
        glActiveTexture(GL_TEXTURE5);
        glBindTexture(GL_TEXTURE_2D, lighting.shadowMap);
    }
    if (lighting.envCube) {
        glActiveTexture(GL_TEXTURE6);
        glBindTexture(GL_TEXTURE_CUBE_MAP, lighting.envCube);
    }
    std::vector<std::uint32_t>& prepared = prepared_;
    // The list starts empty in each pass because the camera and lights may differ from those the
    // programs last received.
    prepared.clear();
    GlProgram* current = nullptr;
    const Material* currentMaterial = nullptr;
    int sinceFlush = 0;
    // Depth pass membership is part of the test because it sets the depth mask, which cannot
    // change within one draw.
    const auto sameDraw = [&](std::size_t a, std::size_t b) {
        return all[a].material == all[b].material && keys_[a] == keys_[b] &&
               inDepthPass_[a] == inDepthPass_[b];
    };
    for (std::size_t at = 0; at < order_.size();) {
        const std::size_t i = order_[at];
        const std::size_t run = MergedRun(order_, at, sameDraw);
        const std::size_t start = at;
        at += run;
        const DrawBatch& batch = all[i];
        GlProgram* program = lit_.Get(variants[i]);
        // Without a program the whole run is left out and not counted; at has already moved past
        // it.
        if (!program) continue;
        if (program != current) {
            program->Use();
            const std::uint32_t key = keys_[i];
            if (std::find(prepared.begin(), prepared.end(), key) == prepared.end()) {
                SetPassUniforms(*program, lighting);
                prepared.push_back(key);
            }
            current = program;
            // Material values live in the program too, so after a switch even the same material
            // has to be set again.
            currentMaterial = nullptr;
        }
        if (batch.material != currentMaterial) {
            SetMaterial(*program, *batch.material, variants[i]);
            currentMaterial = batch.material;
        }
        // Surfaces from the depth pass have their depth in place already. The others must write
        // theirs, or they would not hide what is drawn after them.
        glDepthMask(inDepthPass_[i] ? GL_FALSE : GL_TRUE);
        if (variants[i].alphaTest) glDisable(GL_CULL_FACE);
        stats.triangles += DrawRun(all, order_, start, run);
        if (variants[i].alphaTest) glEnable(GL_CULL_FACE);
        ++stats.drawCalls;
        // With 40 draws this flushes after the 16th and the 32nd.
        if (flushesEarly_ && ++sinceFlush == kLitDrawsPerFlush) {
            glFlush();
            sinceFlush = 0;
        }
    }
    // The depth mask also governs glClear, so leaving it off would stop a later clear from
    // resetting the depth.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    // Counted once per pass, though large surfaces are drawn twice when there is a depth pass.
    stats.instances += batches.instanceCount();
    glBindVertexArray(0);
}

// Draws shadow casters into the bound target as depth, seen through viewProjection. It refills the
// shared order and stream, so nothing uploaded for an earlier pass can be drawn afterwards.
void GlScenePass::DrawDepth(const DrawBatches& batches, const glm::mat4& viewProjection,
                            glm::vec3 sunTravel, PassStats& stats) {
    const auto all = batches.batches();
    // The opaque casters first, all with one program: the merged ones one after another in
    // the stream, the others by mesh, so that the depth of each run goes in one draw whatever
    // its materials. Cut-outs after them, each with its texture.
    order_.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        order_[i] = i;
    constexpr std::uint8_t kMerged = 0, kOpaque = 1, kCutOut = 2;
    casterRanks_.resize(all.size());
    // The cut-out test comes first: a cut-out that also suits merging must still be drawn with its
    // texture. Upload may merge it all the same, which Draw handles.
    for (std::size_t i = 0; i < all.size(); ++i) {
        casterRanks_[i] = CutOut(*all[i].material)        ? kCutOut
                          : GlMergedStream::Suits(all[i]) ? kMerged
                                                          : kOpaque;
    }
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        if (casterRanks_[a] != casterRanks_[b]) return casterRanks_[a] < casterRanks_[b];
        return MeshThenSubmesh(all[a], all[b]);
    });
    Upload(batches, MergedFacing{true, true, sunTravel, true}, order_);
    // The place of the first cut-out. Without any it equals the size of the list, so the opaque
    // part covers everything and the block below is skipped.
    const auto cutouts = static_cast<std::size_t>(
        std::find_if(order_.begin(), order_.end(),
                     [&](std::size_t i) { return casterRanks_[i] == kCutOut; }) -
        order_.begin());
    depth_.Use();
    depth_.Set("u_viewProjection", viewProjection);
    const DepthDrawn opaque = DrawDepthRuns(all, std::span(order_).first(cutouts));
    stats.triangles += opaque.triangles;
    stats.drawCalls += opaque.draws;
    if (cutouts < order_.size()) {
        cutoutDepth_.Use();
        cutoutDepth_.Set("u_viewProjection", viewProjection);
        cutoutDepth_.Set("u_mainTex", 0);
        glDisable(GL_CULL_FACE);
        for (std::size_t at = cutouts; at < order_.size(); ++at) {
            const std::size_t i = order_[at];
            const Material& material = *all[i].material;
            // A cut-out without a main texture passes null on, for which GlResources gives the
            // white texture.
            const MaterialTexture* main = material.GetTexture("_MainTex");
            cutoutDepth_.Set("u_mainST", main ? main->scaleOffset : glm::vec4(1, 1, 0, 0));
            cutoutDepth_.Set("u_alpha", material.color().a);
            cutoutDepth_.Set("u_cutoff", Cutoff(material));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, resources_.Texture(main));
            // Cut-outs go one batch at a time, since the texture, alpha and cutoff are set for
            // each.
            stats.triangles += Draw(all[i], i);
            ++stats.drawCalls;
        }
        glEnable(GL_CULL_FACE);
    }
    stats.instances += batches.instanceCount();
    glBindVertexArray(0);
}

// Draws the sky grid with the pass's colours and sun. The matrix must be the inverse of the same
// camera's view and projection, or the sky would not line up with the scene.
void GlScenePass::DrawSky(const PassLighting& lighting, const glm::mat4& inverseViewProjection) {
    sky_.Use();
    sky_.Set("u_inverseViewProjection", inverseViewProjection);
    sky_.Set("u_eye", lighting.eye);
    sky_.Set("u_skyColor", lighting.skyColor);
    sky_.Set("u_horizonColor", lighting.horizonColor);
    sky_.Set("u_groundColor", lighting.groundColor);
    sky_.Set("u_sunDirection", lighting.sunDirection);
    sky_.Set("u_sunColor", lighting.sunColor);
    // GL_LEQUAL also lets through a fragment whose depth equals the stored one, which GL_LESS
    // would reject. With depth writes off, the sky leaves the scene's depth unchanged.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, skyVertices_);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Sends three vertices without any attributes, so the caller's program must be in use already and
// derive its positions from the vertex number.
void GlScenePass::DrawFullScreen() const {
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace lh
