#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneSnapshot.h"

namespace lh {

class Frustum;

// One draw: a submesh with one material, once for each of its instances' world matrices.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    std::size_t submesh = 0;
    const Material* material = nullptr;
    bool receiveShadows = true;
    // Its instances reach across the pass's view volume. llvmpipe sends every triangle of a
    // draw through its slow clipping path when any vertex of it lies outside, so the many
    // instances wholly inside are drawn apart from the few at the edges.
    bool crossesEdge = false;
    // Which band of distances from the eye its instances lie in, when the pass splits batches
    // by distance (PassView::orderAcrossMaterials).
    std::uint8_t band = 0;
    std::vector<glm::mat4> instances;
    std::vector<float> distances;  // of each instance from the pass's eye
    float nearest = 0;   // how far the nearest instance's far side is, for front-to-back order
    float nearSide = 0;  // how far the nearest point of any instance's bounds may be
};

// Which items a pass draws: inside the view volume, on the layers it sees, within their
// cull distances, and for a shadow pass only those that cast shadows.
struct PassView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};  // where level of detail and cull distances are measured from
    std::uint32_t layerMask = ~0u;
    bool shadowCasters = false;
    // For a shadow pass: only casters whose shadow, reaching receiverSweep along the light,
    // can fall into this volume (what the camera sees within the shadow distance).
    const Frustum* receivers = nullptr;
    glm::vec3 receiverSweep{0.0f};
    float maxDistance = 0;  // beyond it nothing is drawn; 0 for no limit
    // Instances nearest first, so that the depth test spares the pixels they hide.
    bool sortNearFirst = false;
    // Batches split by bands of distance (doubling from 8 m), so that drawn by their nearest
    // instances the near ones of every material go before the far ones of any: a batch per
    // material drawn whole would shade the far pixels that another material's near things hide.
    bool orderAcrossMaterials = false;
};

// The culled, batched draws of one pass. The buffers are kept between passes and frames so
// that a steady scene allocates nothing.
class DrawBatches {
  public:
    void Build(const SceneSnapshot& scene, const PassView& view);

    std::span<const DrawBatch> batches() const { return {batches_.data(), used_}; }
    long triangles() const { return triangles_; }
    int instanceCount() const { return instanceCount_; }

  private:
    struct Key {
        const Mesh* mesh;
        std::size_t submesh;
        const Material* material;
        bool receiveShadows;
        bool crossesEdge;
        std::uint8_t band;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    // Up to this many batches are found by looking through them, more through index_.
    static constexpr std::size_t kScannedBatches = 16;

    std::size_t BatchIndex(const Key& key);
    std::size_t AddBatch(const Key& key);
    void SortNearFirst(DrawBatch& batch);

    std::vector<DrawBatch> batches_;
    std::size_t used_ = 0;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    long triangles_ = 0;
    int instanceCount_ = 0;
    std::vector<std::uint32_t> order_;
    std::vector<glm::mat4> sorted_;
};

// The band of distances from the eye that `distance` falls in: 0 below 8 m, then one band for
// each doubling, up to kDistanceBands - 1.
inline constexpr int kDistanceBands = 6;
int DistanceBand(float distance);

// The mesh an item shows from this distance: its last LOD whose distance is reached.
const Mesh* MeshForDistance(const DrawItem& item, float distance);

}  // namespace lh
