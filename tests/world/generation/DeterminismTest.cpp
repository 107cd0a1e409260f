#include <gtest/gtest.h>

#include "Polyline.h"
#include "WorldFixture.h"
#include "WorldMeshes.h"

namespace lh::worldgen::test {
namespace {

TEST(DeterminismTest, TheSameSeedGivesTheSameRoutesAndGround) {
    const WorldBuilder again(RealWorld(), BuildOptions{});
    EXPECT_EQ(again.BuildRoutes().navigation, RealBuilder().BuildRoutes().navigation);
    const glm::vec2 origin = RealBuilder().network().cities().front().centre;
    const ModelMesh a = GroundMesh(RealBuilder().terrain(), "G", origin, 1000.0f, 20);
    const ModelMesh b = GroundMesh(again.terrain(), "G", origin, 1000.0f, 20);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.indices, b.indices);
}

TEST(DeterminismTest, AnotherSeedGivesOtherHills) {
    WorldDescription other = RealWorld();
    other.seed += 1;
    const WorldBuilder builder(other, BuildOptions{});
    const glm::vec2 p(1234.0f, -2345.0f);
    EXPECT_NE(builder.terrain().land().Height(p), RealBuilder().terrain().land().Height(p));
}

TEST(DeterminismTest, TheGroundNeverRisesThroughARoad) {
    const WorldBuilder& builder = RealBuilder();
    for (const Road& road : builder.network().roads()) {
        for (std::size_t i = 0; i < road.samples.size(); i += 25) {
            const RoadSample& s = road.samples[i];
            if (s.tunnel) continue;
            const float ground = builder.terrain().Height(Flat(s.position));
            EXPECT_LE(ground, s.position.y + 0.05f) << road.number << " at " << s.distance;
        }
    }
}

// The ground meets every ordinary stretch of road, also where two roads of different heights
// run side by side near an interchange; bridges and tunnels stand clear of it.
TEST(DeterminismTest, TheGroundMeetsTheRoads) {
    const WorldBuilder& builder = RealBuilder();
    for (const Road& road : builder.network().roads()) {
        for (std::size_t i = 0; i < road.samples.size(); i += 5) {
            const RoadSample& s = road.samples[i];
            bool clear = false;
            for (const auto* spans : {&road.bridges, &road.tunnels}) {
                for (const Span& span : *spans)
                    clear = clear || (s.distance > span.from - 60 && s.distance < span.to + 60);
            }
            if (clear) continue;
            const float ground = builder.terrain().Height(Flat(s.position));
            EXPECT_GE(ground, s.position.y - 1.0f) << road.number << " at " << s.distance;
        }
    }
}

}  // namespace
}  // namespace lh::worldgen::test
