/*
 * Turns a scene snapshot into the instanced draws of one pass. Build culls the items, picks a mesh
 * for each by distance, and files every submesh under a key holding all that one draw must share;
 * BatchIndex finds or makes the batch for that key. The first used_ entries of batches_ are the
 * current result and the rest are spare buffers, so the next Build overwrites what batches()
 * handed out.
 */
#include "platform/render/DrawBatches.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>

#include "platform/render/Frustum.h"

namespace lh {

std::size_t DrawBatches::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<const void*>()(key.mesh);
    h = h * 31 + std::hash<const void*>()(key.material);
    h = h * 31 + key.submesh;
    // Bands stay below 8 and the two flags fill the lowest two bits, so these parts never overlap;
    // more than eight bands would need a larger factor.
    h = h * 8 + key.band;
    return h * 4 + (key.receiveShadows ? 1 : 0) + (key.crossesEdge ? 2 : 0);
}

int DistanceBand(float distance) {
    int band = 0;
    // The edges are 8, 16, 32, 64 and 128 m: 20 m passes two of them and gives band 2, and
    // everything from 128 m on shares band 5.
    for (float edge = 8.0f; band < kDistanceBands - 1 && distance >= edge; edge *= 2.0f)
        ++band;
    return band;
}

const Mesh* MeshForDistance(const DrawItem& item, float distance) {
    const Mesh* mesh = item.mesh;
    if (!item.lods) return mesh;
    for (const MeshLod& lod : *item.lods) {
        // The search does not stop at a match, so the list must run from near to far for the last
        // level reached to win. A level without a mesh keeps the one before it.
        if (distance >= lod.distance && lod.mesh) mesh = lod.mesh.get();
    }
    return mesh;
}

std::size_t DrawBatches::BatchIndex(const Key& key) {
    // A pass has a handful of batches as a rule: looking through them beats hashing.
    if (index_.empty()) {
        for (std::size_t i = 0; i < used_; ++i) {
            const DrawBatch& batch = batches_[i];
            if (batch.mesh == key.mesh && batch.submesh == key.submesh &&
                batch.material == key.material && batch.receiveShadows == key.receiveShadows &&
                batch.crossesEdge == key.crossesEdge && batch.band == key.band) {
                return i;
            }
        }
        // The seventeenth distinct key falls through here and copies the sixteen known batches
        // into index_. From then until the next Build index_ is not empty, so lookups go straight
        // to the hash.
        if (used_ < kScannedBatches) return AddBatch(key);
        for (std::size_t i = 0; i < used_; ++i) {
            const DrawBatch& batch = batches_[i];
            index_.emplace(Key{batch.mesh, batch.submesh, batch.material, batch.receiveShadows,
                               batch.crossesEdge, batch.band},
                           i);
        }
    }
    // A new key is stored with used_, the very slot AddBatch fills next, so nothing may add a
    // batch between these two lines.
    const auto [found, added] = index_.try_emplace(key, used_);
    if (added) AddBatch(key);
    return found->second;
}

std::size_t DrawBatches::AddBatch(const Key& key) {
    if (used_ == batches_.size()) batches_.emplace_back();
    DrawBatch& batch = batches_[used_];
    batch.mesh = key.mesh;
    batch.submesh = key.submesh;
    batch.material = key.material;
    batch.receiveShadows = key.receiveShadows;
    batch.crossesEdge = key.crossesEdge;
    batch.band = key.band;
    // Clearing keeps the capacity left from earlier passes, which is what lets a steady scene go
    // without allocating.
    batch.instances.clear();
    batch.distances.clear();
    batch.nearest = 0;
    batch.nearSide = 0;
    return used_++;
}

void DrawBatches::Build(const SceneSnapshot& scene, const PassView& view) {
    index_.clear();
    used_ = 0;
    triangles_ = 0;
    instanceCount_ = 0;
    const Frustum frustum(view.viewProjection);
    // Neighbouring items are mostly copies of one another: remember the last batch so that
    // a run of them skips the lookup.
    Key lastKey{nullptr, 0, nullptr, false, false, 0};
    std::size_t lastBatch = 0;
    for (const DrawItem& item : scene.items) {
        if (!(item.layerBit & view.layerMask)) continue;
        if (view.shadowCasters && !item.castShadows) continue;
        const float distance = glm::distance(view.eye, item.worldBounds.center());
        if (item.cullDistance > 0 && distance > item.cullDistance) continue;
        // Half the box's diagonal: the radius of a sphere around the bounds, which stands in for
        // the box in the distance tests below.
        const float reach = glm::length(item.worldBounds.extents());
        // Measured to the sphere's near side, unlike the cull distance, which goes by the centre:
        // with a limit of 100 m, an item at 110 m reaching 15 m is still drawn.
        if (view.maxDistance > 0 && distance - reach > view.maxDistance) continue;
        const Frustum::Overlap overlap = frustum.Classify(item.worldBounds);
        if (overlap == Frustum::Overlap::Outside) continue;
        if (view.receivers && !view.receivers->IntersectsSweptSphere(item.worldBounds.center(),
                                                                     reach, view.receiverSweep))
            continue;

        const Mesh* mesh = MeshForDistance(item, distance);
        const auto band =
            static_cast<std::uint8_t>(view.orderAcrossMaterials ? DistanceBand(distance) : 0);
        const auto& materials = *item.materials;
        for (std::size_t s = 0; s < mesh->submeshCount(); ++s) {
            // Submeshes beyond the material list share its last entry: with two materials, the
            // third submesh uses the second. The list must not be empty.
            const Material* material = materials[std::min(s, materials.size() - 1)].get();
            const Key key{
                mesh, s, material, item.receiveShadows, overlap == Frustum::Overlap::Crosses, band};
            // The used_ test forces a lookup while no batch exists. The submesh is part of the
            // key, so the shortcut helps runs of single-submesh items.
            if (!(key == lastKey) || used_ == 0) {
                lastBatch = BatchIndex(key);
                lastKey = key;
            }
            // Taken only after BatchIndex, which may grow batches_ and move its elements.
            DrawBatch& batch = batches_[lastBatch];
            // Ordered by their far sides, so that the ground under everything goes last.
            const float farSide = distance + reach;
            const float nearSide = std::max(distance - reach, 0.0f);
            // The first instance sets both distances, since their starting zeros would win every
            // comparison. Far sides of 12 and 9 m leave 9.
            if (batch.instances.empty() || farSide < batch.nearest) batch.nearest = farSide;
            if (batch.instances.empty() || nearSide < batch.nearSide) batch.nearSide = nearSide;
            batch.instances.push_back(item.world);
            batch.distances.push_back(distance);
            triangles_ += static_cast<long>(mesh->submesh(s).indexCount / 3);
        }
        // Counts items, not draws: one with three submeshes adds three instances to batches but
        // one here.
        ++instanceCount_;
    }
    if (view.sortNearFirst) {
        for (std::size_t b = 0; b < used_; ++b)
            SortNearFirst(batches_[b]);
    }
}

void DrawBatches::SortNearFirst(DrawBatch& batch) {
    order_.resize(batch.instances.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<std::uint32_t>(i);
    // Sorts small indices rather than whole matrices, then gathers the matrices once; the swap
    // leaves the old buffer in sorted_ for the next batch.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return batch.distances[a] < batch.distances[b];
    });
    sorted_.resize(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        sorted_[i] = batch.instances[order_[i]];
    batch.instances.swap(sorted_);
}

}  // namespace lh
