/*
 * Checks how a scene is culled, sorted and cut into instanced draw batches. Tests place props
 * before a camera, gather the world into a snapshot and build batches from that snapshot and a
 * description of the pass. They then compare batch, instance and triangle counts with totals
 * worked out by hand. Most go through the fixture's Build, while those that need other pass
 * settings fill in a PassView themselves. No test reads pixels; only the lists made for drawing
 * are looked at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "HeadlessFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneSnapshot.h"

namespace lh::test {
namespace {

// A camera at the origin looking along +z, and props placed around it.
class BatchingTest : public HeadlessRenderTest {
  protected:
    // The far plane at 500 m leaves room for the distance tests, while the prop at 800 m is still
    // cut off.
    BatchingTest() {
        camera_ = &world().CreateObject("Camera").AddComponent<Camera>();
        camera_->farClipPlane = 500;
        paint_ = std::make_shared<Material>("Paint");
        chrome_ = std::make_shared<Material>("Chrome");
    }

    // Makes a new object on each call but keeps the material shared, so props given the same mesh
    // name and material can land in one batch.
    MeshRenderer& Prop(glm::vec3 position, std::shared_ptr<Material> material,
                       const char* mesh = "Cube") {
        GameObject& object = world().CreateObject("Prop");
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>().SetMesh(mesh);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Gathers the scene again each time, so changes made since the last call are seen. The result
    // refers to the one batches_ member, so another call replaces what an earlier one returned.
    const DrawBatches& Build(bool shadowCasters = false) {
        GatherScene(world(), scene_);
        PassView view;
        // The view matrix applies first and the projection second. An aspect of 1 makes the view
        // as wide as it is high.
        view.viewProjection = camera_->ProjectionMatrix(1.0f) * camera_->ViewMatrix();
        view.eye = camera_->transform().position();
        view.layerMask = camera_->layerMask();
        view.shadowCasters = shadowCasters;
        view.sortNearFirst = true;
        batches_.Build(scene_, view);
        return batches_;
    }

    Camera* camera_ = nullptr;
    std::shared_ptr<Material> paint_;
    std::shared_ptr<Material> chrome_;
    SceneSnapshot scene_;
    DrawBatches batches_;
};

TEST_F(BatchingTest, RenderersSharingMeshAndMaterialDrawAsOneInstancedBatch) {
    for (int i = 0; i < 50; ++i)
        Prop({static_cast<float>(i % 10) - 5, 0, 20.0f + static_cast<float>(i)}, paint_);
    Prop({0, 0, 15}, chrome_);
    Prop({1, 0, 15}, paint_, "Sphere");

    const auto batches = Build().batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].instances.size(), 50u);
    // Fifty painted cubes and the chrome one have 12 triangles each, and the sphere has 720.
    EXPECT_EQ(batches_.triangles(), 51 * 12 + 720);
    EXPECT_EQ(batches_.instanceCount(), 52);
}

TEST_F(BatchingTest, InstancesAcrossTheViewsEdgeDrawApartFromThoseWhollyInside) {
    // The view is 60 degrees high and as wide: at 20 m its sides are 11.5 m either way.
    for (const float x : {-2.0f, 0.0f, 2.0f})
        Prop({x, 0, 20}, paint_);
    // The side of the view is 20 * tan(30°), about 11.55 m, and this cube reaches from 11 to 12,
    // so it straddles the edge.
    Prop({11.5f, 0, 20}, paint_);
    Prop({0, 0, 0.5f}, paint_);  // through the near plane

    const auto batches = Build().batches();
    ASSERT_EQ(batches.size(), 2u);
    for (const DrawBatch& batch : batches) {
        EXPECT_EQ(batch.material, paint_.get());
        // The order of the two batches is left open, so each is judged by its own flag: the two
        // straddling cubes in one, the three inner ones in the other.
        EXPECT_EQ(batch.instances.size(), batch.crossesEdge ? 2u : 3u);
    }
    EXPECT_NE(batches[0].crossesEdge, batches[1].crossesEdge);
    EXPECT_EQ(batches_.instanceCount(), 5);
}

TEST_F(BatchingTest, ManyMaterialsEachKeepTheirOwnInstances) {
    // More batches than are looked up by scanning them.
    std::vector<std::shared_ptr<Material>> materials;
    // Material m gets m % 3 + 1 props, so the sizes run 1, 2, 3, 1 and so on, and an instance
    // filed under the wrong material shows up as a wrong count.
    for (int m = 0; m < 40; ++m) {
        materials.push_back(std::make_shared<Material>("Paint" + std::to_string(m)));
        for (int i = 0; i <= m % 3; ++i)
            Prop({static_cast<float>(i) - 1, static_cast<float>(m % 5) - 2,
                  30.0f + static_cast<float>(m)},
                 materials.back());
    }
    // The second round builds into the same object, so instances left over from the first would
    // show.
    for (int round = 0; round < 2; ++round) {
        const auto batches = Build().batches();
        ASSERT_EQ(batches.size(), materials.size());
        for (const DrawBatch& batch : batches) {
            // The position of the material in the list gives back m, and from that the expected
            // number of instances.
            const auto at = std::find_if(materials.begin(), materials.end(),
                                         [&](const auto& m) { return m.get() == batch.material; });
            ASSERT_NE(at, materials.end());
            EXPECT_EQ(batch.instances.size(),
                      static_cast<std::size_t>((at - materials.begin()) % 3) + 1);
        }
    }
}

TEST_F(BatchingTest, GatherFindsTheFilterWhereverItSitsAndSkipsDisabledRenderers) {
    struct Case {
        bool rendererFirst;
        bool rendererEnabled;
        int drawn;
    };
    for (const Case c : {Case{false, true, 1}, Case{true, true, 1}, Case{true, false, 0}}) {
        GameObject& object = world().CreateObject("Prop");
        object.transform().SetPosition({0, 0, 10});
        // The two components are added in either order, since the gathering must not depend on the
        // filter coming first.
        MeshRenderer* renderer = c.rendererFirst ? &object.AddComponent<MeshRenderer>() : nullptr;
        object.AddComponent<MeshFilter>().SetMesh("Cube");
        if (!renderer) renderer = &object.AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(paint_);
        renderer->SetEnabled(c.rendererEnabled);
        EXPECT_EQ(Build().instanceCount(), c.drawn) << c.rendererFirst << c.rendererEnabled;
        world().Destroy(object);
        // Destroyed objects stay until they are flushed. Without this, the prop would still be
        // there when the next case counts.
        world().FlushDestroyed();
    }
}

TEST_F(BatchingTest, ADifferentMaterialInstanceSplitsTheBatch) {
    Prop({0, 0, 10}, paint_);
    MeshRenderer& own = Prop({1, 0, 10}, paint_);
    EXPECT_EQ(Build().batches().size(), 1u);
    // Asking for material() gives this renderer a copy of its own to colour. The other prop keeps
    // the shared paint, so the two can no longer be drawn together.
    own.material().SetColor(Color{1, 0, 0, 1});
    EXPECT_EQ(Build().batches().size(), 2u);
}

TEST_F(BatchingTest, CullsPerInstanceByViewLayerAndShadowCasting) {
    Prop({0, 0, 10}, paint_);
    Prop({0, 0, -10}, paint_);                          // behind the camera
    Prop({0, 0, 800}, paint_);                          // beyond the far plane
    Prop({2, 0, 10}, paint_).gameObject().SetLayer(8);  // a layer the camera does not see
    Prop({-2, 0, 10}, paint_).castShadows = false;
    // Every layer except 8 stays visible.
    camera_->cullingMask = ~(1 << 8);
    Prop({4, 0, 10}, paint_).SetEnabled(false);
    Prop({6, 0, 10}, paint_).gameObject().SetActive(false);

    // Only the first prop and the one that casts no shadow pass the view, layer and enabled
    // checks. The shadow pass then drops the second of these as well, leaving one.
    EXPECT_EQ(Build().instanceCount(), 2);
    EXPECT_EQ(Build(true).instanceCount(), 1);
}

// The tree at 10 m keeps its full sphere of 720 triangles and the one at 60 m is past the 50 m
// switch to the coarse mesh. The one at 200 m is dropped by its own cull distance of 150, although
// the far plane would still let it through.
TEST_F(BatchingTest, PicksTheLevelOfDetailByDistanceAndDropsWhatIsTooFar) {
    auto coarse = std::make_shared<const Mesh>(BuildSphere(0.5f, 6, 4));
    for (const float z : {10.0f, 60.0f, 200.0f}) {
        MeshRenderer& tree = Prop({0, 0, z}, paint_, "Sphere");
        tree.SetLods({{coarse, 50.0f}});
        tree.cullDistance = 150;
    }
    const auto batches = Build().batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches_.instanceCount(), 2);
    EXPECT_EQ(batches_.triangles(), 720 + static_cast<long>(coarse->triangleCount()));
}

TEST_F(BatchingTest, SortsInstancesNearestFirst) {
    for (const float z : {40.0f, 10.0f, 25.0f})
        Prop({0, 0, z}, paint_);
    const auto batches = Build().batches();
    ASSERT_EQ(batches.size(), 1u);
    std::vector<float> order;
    for (const glm::mat4& m : batches[0].instances)
        order.push_back(m[3].z);
    // The fourth column of each matrix holds the position, so the depths read from it must rise
    // from nearest to farthest, whatever order the props were made in.
    EXPECT_EQ(order, (std::vector<float>{10, 25, 40}));
    // The nearest corner of the unit cube 10 m ahead: where a shadow lookup could be needed.
    EXPECT_NEAR(batches[0].nearSide, 10.0f - std::sqrt(0.75f), 1e-4f);
}

// Each lower limit belongs to the band it opens: 8 is already band 1 and 16 is band 2. The bands
// then start at 32, 64 and 128, and the last has no upper end, so 5000 is still band 5.
TEST(DistanceBandTest, DoublesFromEightMetres) {
    const std::pair<float, int> cases[] = {{0, 0},  {7.9f, 0}, {8, 1},   {15.9f, 1}, {16, 2},
                                           {40, 3}, {100, 4},  {127, 4}, {128, 5},   {5000, 5}};
    for (const auto& [distance, band] : cases)
        EXPECT_EQ(DistanceBand(distance), band) << distance;
}

TEST_F(BatchingTest, OrderingAcrossMaterialsSplitsEachMaterialByDistance) {
    Prop({0, 0, 5}, paint_);
    Prop({1, 0, 6}, paint_);
    Prop({0, 0, 50}, paint_);
    Prop({-1, 0, 5}, chrome_);
    Prop({0, 0, 60}, chrome_);
    GatherScene(world(), scene_);
    PassView view;
    view.viewProjection = camera_->ProjectionMatrix(1.0f) * camera_->ViewMatrix();
    view.sortNearFirst = true;
    // This setting also cuts each material by distance band. Props 5 to 6 m away fall in band 0,
    // and those at 50 and 60 m in band 3, which makes two batches for each material.
    view.orderAcrossMaterials = true;
    batches_.Build(scene_, view);

    // By their nearest instances, both materials' near batches come before either far one.
    std::vector<std::pair<float, const DrawBatch*>> order;
    // The pointers lead into batches_, so they hold only as long as it is not built again.
    for (const DrawBatch& batch : batches_.batches())
        order.emplace_back(batch.nearest, &batch);
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The lines below index four entries, so a wrong count has to stop the test here.
    ASSERT_EQ(order.size(), 4u);
    const std::vector<std::size_t> sizes = {
        order[0].second->instances.size(), order[1].second->instances.size(),
        order[2].second->instances.size(), order[3].second->instances.size()};
    EXPECT_EQ(order[0].second->band, 0);
    EXPECT_EQ(order[1].second->band, 0);
    EXPECT_NE(order[0].second->material, order[1].second->material);
    EXPECT_EQ(order[2].second->band, 3);
    EXPECT_EQ(order[3].second->band, 3);
    // The sizes are added up in pairs, so the test does not depend on which material comes first
    // within a band: 2 + 1 near and 1 + 1 far.
    EXPECT_EQ(sizes[0] + sizes[1], 3u);
    EXPECT_EQ(sizes[2] + sizes[3], 2u);
}

// Whether a caster is kept depends on where its shadow goes, not on whether the camera sees it.
// The receivers' frustum ends at 30 m, which rules out the prop at 60 m.
TEST_F(BatchingTest, ShadowPassKeepsOnlyCastersWhoseShadowReachesTheView) {
    // The sun shines straight down; the view's receivers lie 5 to 30 m ahead.
    const Frustum receivers(camera_->ProjectionMatrix(1.0f, {0.3f, 30.0f}) * camera_->ViewMatrix());
    Prop({0, 5, 20}, paint_);   // above the view: its shadow falls into it
    Prop({0, 5, 60}, paint_);   // beyond the shadow distance
    Prop({40, 5, 20}, paint_);  // off to the side
    GatherScene(world(), scene_);
    PassView view;
    // The light's box reaches 100 m to each side and holds all three props, so only the receiver
    // check can drop any. The up vector is z because the light looks straight down, and y would be
    // parallel to its direction.
    view.viewProjection = glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, -100.0f, 100.0f) *
                          glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    view.shadowCasters = true;
    view.receivers = &receivers;
    // Shadows are followed 40 m straight down. The prop at x = 40 stays at x = 40 on the way, far
    // outside the view's half-width of about 11.5 m at that depth.
    view.receiverSweep = {0, -40, 0};
    batches_.Build(scene_, view);
    EXPECT_EQ(batches_.instanceCount(), 1);
}

}  // namespace
}  // namespace lh::test
