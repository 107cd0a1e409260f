/*
 * Checks that the layer matrix decides which pairs touch, for solid contacts and for triggers
 * alike. A crate falls through a trigger zone towards a road slab; both are on the road layer, so
 * one matrix entry governs landing and the zone's message together. The tests set the crate's
 * layer or the matrix, run the simulation, then read the crate's height and the lines its
 * listeners wrote.
 */
#include "platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

constexpr int kRoad = 8;
constexpr int kGhost = 9;

struct LayerCase {
    const char* name;
    int crateLayer;
    bool ignoreRoadGhost;
    bool landsOnRoad;
};

// A crate dropped onto a road slab that is also a trigger zone's neighbour: the matrix
// decides whether it lands and whether the zone hears of it.
class LayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {
  protected:
    LayerTest() {
        road_ = &Floor("Road");
        road_->SetLayer(kRoad);
        zone_ = &world().CreateObject("Zone");
        zone_->SetLayer(kRoad);
        zone_->transform().SetPosition({0, 2, 0});
        zone_->AddComponent<BoxCollider>().SetTrigger(true);
        Listen(*zone_);
        crate_ = &Box("Crate", {0, 4, 0});
        Listen(*crate_);
    }

    GameObject* road_ = nullptr;
    GameObject* zone_ = nullptr;
    GameObject* crate_ = nullptr;
};

TEST_P(LayerTest, MatrixFiltersContactsAndTriggers) {
    const LayerCase& c = GetParam();
    crate_->SetLayer(c.crateLayer);
    physics().IgnoreLayerCollision(kRoad, kGhost, c.ignoreRoadGhost);
    // Long enough for both outcomes: landing leaves the crate's center at 0.5, half its height,
    // while at 9.8 m/s² a free fall covers nearly 20 m, far below -5.
    Simulate(2);
    const auto heard = [&](const std::string& line) {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    };
    EXPECT_EQ(heard("Zone enter Crate"), c.landsOnRoad);
    EXPECT_EQ(heard("Crate collide Road"), c.landsOnRoad);
    if (c.landsOnRoad) {
        EXPECT_NEAR(crate_->transform().position().y, 0.5f, 0.01f);
    } else {
        EXPECT_LT(crate_->transform().position().y, -5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerTest,
                         ::testing::Values(LayerCase{"DefaultLayer", 0, true, true},
                                           LayerCase{"GhostIgnored", kGhost, true, false},
                                           LayerCase{"GhostAllowed", kGhost, false, true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(LayerTest, MatrixIsSymmetricAndIgnoresLayersOutOfRange) {
    physics().SetLayerCollision(3, 17, false);
    EXPECT_FALSE(physics().GetLayerCollision(17, 3));
    EXPECT_TRUE(physics().GetLayerCollision(3, 3));
    // Neither number is a layer from 0 to 31, so the call must change nothing; the mask below also
    // shows that only bit 17 was cleared for layer 3.
    physics().SetLayerCollision(-1, 40, false);
    EXPECT_TRUE(physics().GetLayerCollision(0, 0));
    EXPECT_EQ(physics().layers().Mask(3), ~(1u << 17));
}

TEST_F(LayerTest, ChangingTheMatrixUnderARestingBodyLetsItFall) {
    crate_->SetLayer(kGhost);
    Simulate(4);
    ASSERT_NEAR(crate_->transform().position().y, 0.5f, 0.01f);
    // The crate must be asleep first, since the point is that a matrix change wakes a body that
    // would otherwise stay where it is.
    ASSERT_TRUE(crate_->GetComponent<Rigidbody>()->IsSleeping());
    physics().IgnoreLayerCollision(kRoad, kGhost);
    Simulate(1);
    EXPECT_LT(crate_->transform().position().y, -1.0f);
}

TEST_F(LayerTest, MovingAnObjectToAnotherLayerTakesEffectNextFrame) {
    physics().IgnoreLayerCollision(kRoad, kGhost);
    Simulate(3);
    ASSERT_NEAR(crate_->transform().position().y, 0.5f, 0.01f);
    // Until now the crate was not on the ignored layer, so it could land; only this switch takes
    // the road from under it.
    crate_->SetLayer(kGhost);
    Simulate(1);
    EXPECT_LT(crate_->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace lh::test
