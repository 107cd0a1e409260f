/*
 * Compares worlds built from the real description with each other, and the ground and water of the
 * shared one with its roads. The first two tests build a second world, with the same seed or the
 * next one, and look for equal or different results. The rest walk along the road samples at fixed
 * steps and compare heights at the same point of the ground plane, where a 2D point holds x and z
 * and height is y.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Polyline.h"
#include "WorldFixture.h"
#include "WorldMeshes.h"

namespace lh::worldgen::test {
namespace {

TEST(DeterminismTest, TheSameSeedGivesTheSameRoutesAndGround) {
    const WorldBuilder again(RealWorld(), BuildOptions{});
    // The second world is planned from scratch while RealBuilder() hands out the shared one, so
    // two separate runs are compared. Equality is exact here and for the meshes below: a rounding
    // difference between runs fails too.
    EXPECT_EQ(again.BuildRoutes().navigation, RealBuilder().BuildRoutes().navigation);
    const glm::vec2 origin = RealBuilder().network().cities().front().centre;
    const ModelMesh a = GroundMesh(RealBuilder().terrain(), "G", origin, 1000.0f, 20);
    const ModelMesh b = GroundMesh(again.terrain(), "G", origin, 1000.0f, 20);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.indices, b.indices);
}

TEST(DeterminismTest, AnotherSeedGivesOtherHills) {
    WorldDescription other = RealWorld();
    // Nothing but the seed differs, so a change in height can have no other cause.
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
            // The ground may stand at most 5 cm above the road's sample. Bridges are not skipped,
            // since ground far below them passes as well.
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

// Where a road runs beside a river, both its carriageways stay dry: the river's water stands
// under every point across the road, below the ground laid just under it.
TEST(DeterminismTest, NoRiverFloodsARoad) {
    const WorldBuilder& builder = RealBuilder();
    const ModelMesh water = WaterMesh(builder.terrain().land(), RealWorld());
    ASSERT_FALSE(water.indices.empty());
    // The water's surface at a point, if a quad of it lies there.
    const auto waterAt = [&](glm::vec2 p) -> std::optional<float> {
        for (std::size_t t = 0; t + 2 < water.indices.size(); t += 3) {
            const glm::vec3 a = water.positions[water.indices[t]];
            const glm::vec3 b = water.positions[water.indices[t + 1]];
            const glm::vec3 c = water.positions[water.indices[t + 2]];
            // The cross product in the ground plane: its sign tells on which side of the edge from
            // u to v the point lies. For a (0, 0), b (4, 0), c (0, 4) in x and z, the point (1, 1)
            // gives 4, 8 and 4 and is inside; (5, 1) gives -8 for the edge b to c and is outside.
            const auto side = [&](glm::vec3 u, glm::vec3 v) {
                return (v.x - u.x) * (p.y - u.z) - (v.z - u.z) * (p.x - u.x);
            };
            const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
            // Both signs are accepted so that the winding of the triangle doesn't matter, and zero
            // counts a point on an edge as inside. The first corner's height stands for the whole
            // triangle, without interpolation.
            if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return a.y;
        }
        return std::nullopt;
    };
    int besideWater = 0;
    for (const Road& road : builder.network().roads()) {
        for (std::size_t i = 0; i < road.samples.size(); i += 5) {
            const RoadSample& s = road.samples[i];
            if (s.tunnel || s.bridge) continue;
            for (const float across : {-10.0f, 0.0f, 10.0f}) {
                // The points lie on the centre line and 10 m to either side; each is held against
                // the height of the one road sample.
                const glm::vec2 p = Flat(s.position) + RightOf(s.direction) * across;
                const auto surface = waterAt(p);
                if (!surface) continue;
                ++besideWater;
                EXPECT_GT(s.position.y, *surface + 0.5f)
                    << road.number << " at " << s.distance << ", " << across << " m across";
            }
        }
    }
    EXPECT_GT(besideWater, 0) << "no road passes a river: the test shows nothing";
}

}  // namespace
}  // namespace lh::worldgen::test
