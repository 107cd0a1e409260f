/*
 * Checks the geometry the renderer works out on the CPU, without opening a window: fills of
 * interface rectangles, the built-in meshes, bounds, view culling and the fit of the sun's shadow
 * map. The inputs are simple enough for the expected numbers to follow from school geometry, such
 * as areas, angles and the width of a 60 degree view. Helpers at file level supply what several
 * tests share: a triangle area sum, one gauge rectangle, an overhead sun and a camera looking
 * along z. Each test builds its own data, so they may run in any order.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/UiGeometry.h"

namespace lh {
namespace {

// Sums half the absolute cross product of two edges of each triangle, so the winding does not
// matter, but overlapping triangles count twice. No vertices give zero, which is what a fill of
// nothing needs.
float Area(const std::vector<UiVertex>& triangles) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position, b = triangles[i + 1].position,
                        c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Spans x from 100 to 300 and y from 50 to 150, with its centre at 200, 100. Being twice as wide
// as high, it shows whether angles are taken in the rectangle's own proportions or in pixels.
const Rect kGauge{{100, 50}, {200, 100}};

// The sweep is by angle: each eighth of a turn reaches the next corner or edge middle and
// covers an eighth of the rectangle.
class RadialFillTest : public ::testing::TestWithParam<float> {};

TEST_P(RadialFillTest, EachEighthOfATurnCoversAnEighth) {
    std::vector<UiVertex> out;
    AppendRadialFill(out, kGauge, {0, 0, 1, 1}, GetParam(), Color{});
    // An eighth is the triangle from the centre to the middle of the bottom edge and the corner:
    // 100 * 50 / 2 = 2500, an eighth of 20000.
    EXPECT_NEAR(Area(out), GetParam() * 200 * 100, 1.0f);
}

// Only multiples of an eighth belong here. Between them the sweep passes along a straight edge at
// an uneven pace, and the area is no longer in proportion to the amount.
INSTANTIATE_TEST_SUITE_P(Amounts, RadialFillTest,
                         ::testing::Values(0.0f, 0.125f, 0.25f, 0.5f, 0.625f, 1.0f));

TEST(RadialFillTest, EndsWhereTheAngleSays) {
    // 0.375 of a turn from the bottom, clockwise: 135 degrees, the top left corner.
    std::vector<UiVertex> out;
    // The checks below read the last vertex, so they rely on the fill ending with the point where
    // the sweep stops.
    AppendRadialFill(out, kGauge, {0, 0, 1, 1}, 0.375f, Color{});
    ASSERT_FALSE(out.empty());
    EXPECT_NEAR(out.back().position.x, 100, 1e-3);
    EXPECT_NEAR(out.back().position.y, 150, 1e-3);
    // 0.3 of a turn: 108 degrees, on the left edge above its middle.
    out.clear();
    AppendRadialFill(out, kGauge, {0, 0, 1, 1}, 0.3f, Color{});
    // Squeezes the rectangle into a unit square around zero, where the angle is measured. With
    // both signs turned, atan2 gives 0 at the bottom and 90 degrees at the left. The end point
    // here is about 100, 116.2.
    const glm::vec2 t = (out.back().position - kGauge.min) / kGauge.size - 0.5f;
    EXPECT_NEAR(std::atan2(-t.x, -t.y), glm::radians(108.0f), 1e-4);
}

TEST(RadialFillTest, AQuarterIsTheSliceFromTheBottomToTheLeft) {
    std::vector<UiVertex> out;
    AppendRadialFill(out, kGauge, {0, 0, 1, 1}, 0.25f, Color{});
    // The slice lies in the lower left quarter, so no vertex may pass the centre at 200, 100.
    for (const UiVertex& v : out) {
        EXPECT_LE(v.position.x, 200.0f + 1e-3f);
        EXPECT_LE(v.position.y, 100.0f + 1e-3f);
        // The uvs follow the positions across the rectangle.
        EXPECT_NEAR(v.uv.x, (v.position.x - 100) / 200, 1e-5);
        EXPECT_NEAR(v.uv.y, (v.position.y - 50) / 100, 1e-5);
    }
}

TEST(HorizontalFillTest, KeepsTheLeftPartAndItsPicture) {
    std::vector<UiVertex> out;
    // The fill is cut at x = 100 + 0.3 * 200 = 160, and u stops at 0.3 with it: the picture is
    // cropped, not squeezed into the narrower strip.
    AppendHorizontalFill(out, kGauge, {0, 0, 1, 1}, 0.3f, Color{});
    EXPECT_NEAR(Area(out), 0.3f * 200 * 100, 0.5f);
    for (const UiVertex& v : out) {
        EXPECT_LE(v.position.x, 160.0f + 1e-3f);
        EXPECT_LE(v.uv.x, 0.3f + 1e-5f);
    }
}

TEST(RotateVerticesTest, TurnsAnticlockwiseAboutThePivot) {
    // The point lies one unit right of the pivot; a quarter turn with y upwards puts it one unit
    // above, at 1, 2.
    std::vector<UiVertex> v{{{2, 1}, {}, {}}};
    RotateVertices(v, {1, 1}, 90);
    EXPECT_NEAR(v[0].position.x, 1, 1e-5);
    EXPECT_NEAR(v[0].position.y, 2, 1e-5);
}

struct PrimitiveCase {
    const char* name;
    glm::vec3 min, max;
    std::size_t triangles;
};

class BuiltinMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(BuiltinMeshTest, HasItsSizeAndFacesOutwards) {
    const auto mesh = BuildBuiltinMesh(GetParam().name);
    ASSERT_TRUE(mesh.has_value());
    EXPECT_EQ(mesh->triangleCount(), GetParam().triangles);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->bounds().min[axis], GetParam().min[axis], 1e-4) << axis;
        EXPECT_NEAR(mesh->bounds().max[axis], GetParam().max[axis], 1e-4) << axis;
    }
    // One index picks the position, normal and uv of a vertex, so the lists must be equally long;
    // the loop below would otherwise read past the end of the normals.
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
    // Clockwise seen from the side the normals face: the left-handed cross product points
    // along them.
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const glm::vec3 a = mesh->positions[mesh->indices[i]];
        const glm::vec3 b = mesh->positions[mesh->indices[i + 1]];
        const glm::vec3 c = mesh->positions[mesh->indices[i + 2]];
        const glm::vec3 facing = glm::cross(b - a, c - a);
        // A triangle without area has no side to face, so its direction cannot be compared. It
        // still counts in the number of triangles above.
        if (glm::length(facing) < 1e-8f) continue;
        // The first corner's normal speaks for the triangle. Asking only for a positive product
        // leaves room for smooth normals that lean away from the flat face.
        EXPECT_GT(glm::dot(facing, mesh->normals[mesh->indices[i]]), 0) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, BuiltinMeshTest,
    ::testing::Values(PrimitiveCase{"Cube", glm::vec3(-0.5f), glm::vec3(0.5f), 12},
                      PrimitiveCase{"Plane", {-5, 0, -5}, {5, 0, 5}, 200},
                      PrimitiveCase{"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 2},
                      PrimitiveCase{"Sphere", glm::vec3(-0.5f), glm::vec3(0.5f), 720},
                      PrimitiveCase{"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 96}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& param) { return param.param.name; });

// An unknown name gives an empty result, not some default mesh.
TEST(BuiltinMeshTest, UnknownNamesBuildNothing) {
    EXPECT_FALSE(BuildBuiltinMesh("Capsule").has_value());
}

TEST(BoundsTest, FollowTheirTransform) {
    const Bounds unit{glm::vec3(-0.5f), glm::vec3(0.5f)};
    // The matrices apply from right to left: the cube is stretched along x, turned about y, then
    // moved.
    const glm::mat4 turned = glm::translate(glm::mat4(1.0f), {10, 0, 0}) *
                             glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), {0, 1, 0}) *
                             glm::scale(glm::mat4(1.0f), {2, 1, 1});
    const Bounds moved = unit.Transformed(turned);
    EXPECT_NEAR(moved.center().x, 10, 1e-5);
    EXPECT_NEAR(moved.extents().y, 0.5f, 1e-5);
    // The half sides are 1 and 0.5 after the stretch. Turned by 45 degrees, the box around them
    // reaches (1 + 0.5) * 0.707 = 1.06 along x.
    EXPECT_NEAR(moved.extents().x, (2 + 1) * 0.5f * std::sqrt(0.5f), 1e-5);
}

// The half size is also the radius of a sphere at the same centre, and both share one expected
// answer. A new case must therefore not touch the view with the box's corners alone. Inside and
// Crosses both go with visible.
struct CullCase {
    const char* what;
    glm::vec3 centre;
    float halfSize;
    bool visible;
    Frustum::Overlap overlap;
};

class FrustumTest : public ::testing::TestWithParam<CullCase> {};

TEST_P(FrustumTest, KeepsWhatTheViewCanSee) {
    // Looking down -z from the origin, as OpenGL views do, 60 degrees high, 1 to 100 m.
    const Frustum frustum(glm::perspective(glm::radians(60.0f), 1.0f, 1.0f, 100.0f));
    const CullCase& c = GetParam();
    EXPECT_EQ(frustum.Intersects(Bounds{c.centre - c.halfSize, c.centre + c.halfSize}), c.visible);
    EXPECT_EQ(frustum.IntersectsSphere(c.centre, c.halfSize), c.visible);
    EXPECT_EQ(frustum.Classify(Bounds{c.centre - c.halfSize, c.centre + c.halfSize}), c.overlap);
}

// The view reaches 10 * tan 30 = 5.8 m to each side at 10 m. The box at -6.2 has its centre
// outside but reaches in to -5.2, so it must be kept.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumTest,
    ::testing::Values(
        CullCase{"ahead", {0, 0, -10}, 1, true, Frustum::Overlap::Inside},
        CullCase{"behind", {0, 0, 10}, 1, false, Frustum::Overlap::Outside},
        CullCase{"beyond the far plane", {0, 0, -120}, 1, false, Frustum::Overlap::Outside},
        CullCase{"straddling the far plane", {0, 0, -100}, 1, true, Frustum::Overlap::Crosses},
        CullCase{"straddling the near plane", {0, 0, -1}, 0.5f, true, Frustum::Overlap::Crosses},
        CullCase{"far to the left", {-50, 0, -10}, 1, false, Frustum::Overlap::Outside},
        CullCase{"touching the left side", {-6.2f, 0, -10}, 1, true, Frustum::Overlap::Crosses},
        CullCase{"above", {0, 40, -10}, 2, false, Frustum::Overlap::Outside}),
    [](const ::testing::TestParamInfo<CullCase>& param) {
        // GoogleTest allows only letters, digits and underscores in the names of cases, so the
        // spaces have to go.
        std::string name = param.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(FrustumTest, SweptSphereReachesAlongItsPath) {
    const Frustum frustum(glm::perspective(glm::radians(60.0f), 1.0f, 1.0f, 100.0f));
    // At 20 m the view reaches 11.5 m up, far below the sphere at 60. Without a path it is missed,
    // a path down to the axis brings it in, and one further up does not.
    EXPECT_FALSE(frustum.IntersectsSweptSphere({0, 60, -20}, 1, {0, 0, 0}));
    EXPECT_TRUE(frustum.IntersectsSweptSphere({0, 60, -20}, 1, {0, -60, 0}));
    EXPECT_FALSE(frustum.IntersectsSweptSphere({0, 60, -20}, 1, {0, 30, 0}));
}

TEST(ShadowFitTest, HoldsTheViewUpToTheShadowDistance) {
    ShadowView view;
    view.eye = {10, 2, -5};
    view.forward = glm::normalize(glm::vec3(1, -0.2f, 1));
    view.aspect = 16.0f / 9.0f;
    view.shadowDistance = 70;
    const glm::vec3 sun = glm::normalize(glm::vec3(0.4f, -1, 0.3f));
    const SunShadow fit = FitSunShadow(view, sun, 2048);
    // The far corners of the slice, in the sun's clip space, lie inside it.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), view.forward));
    const glm::vec3 up = glm::cross(view.forward, right);
    // Half the height of the view at the shadow distance; times the aspect it gives half the
    // width.
    const float h = view.shadowDistance * std::tan(glm::radians(view.verticalFov) / 2);
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const glm::vec3 corner = view.eye + view.forward * view.shadowDistance +
                                     right * (sx * h * view.aspect) + up * (sy * h);
            // The result is compared without dividing by w, which stays 1 in the parallel
            // projection a sun needs.
            const glm::vec4 clip = fit.viewProjection * glm::vec4(corner, 1);
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(std::abs(clip[axis]), 1.0f) << axis;
        }
    }
    EXPECT_GT(fit.texelSize, 0.0f);
    // Keeps the fit from passing by being far too wide: 2048 texels of 0.2 would already span
    // about 410 units.
    EXPECT_LT(fit.texelSize, 0.2f);
}

// The sun looks straight down on a 200 m square mapped onto 1000 texels (5 a metre).
const glm::mat4 kSunOverhead = glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, -100.0f, 100.0f) *
                               glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0), glm::vec3(0, 0, 1));

// A square view, 60 degrees each way, that starts 0.3 in front of the eye and looks along positive
// z.
glm::mat4 ViewAlongZ(glm::vec3 eye, float depth) {
    return glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, depth) *
           glm::lookAt(eye, eye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
}

TEST(ReceiverTexelsTest, HoldEveryReceiverAndLittleMore) {
    const glm::mat4 view = ViewAlongZ({0, 2, 0}, 30);
    const TexelRect rect = ReceiverTexels(view, kSunOverhead, 1000, 2);
    const glm::mat4 inverse = glm::inverse(view);
    // Walks the view's whole clip volume, corners included: 0.25 is exact in binary, so each loop
    // does reach 1.
    for (float x = -1; x <= 1; x += 0.25f) {
        for (float y = -1; y <= 1; y += 0.25f) {
            for (float z = -1; z <= 1; z += 0.25f) {
                // Undoing a perspective leaves w other than 1, so the point must be divided by it
                // before the sun's matrix is applied.
                glm::vec4 world = inverse * glm::vec4(x, y, z, 1);
                const glm::vec4 sun = kSunOverhead * (world / world.w);
                // Takes clip space, -1 to 1, to texels, 0 to 1000.
                const glm::vec2 texel = (glm::vec2(sun) * 0.5f + 0.5f) * 1000.0f;
                EXPECT_GE(texel.x, static_cast<float>(rect.x));
                EXPECT_LE(texel.x, static_cast<float>(rect.x + rect.width));
                EXPECT_GE(texel.y, static_cast<float>(rect.y));
                EXPECT_LE(texel.y, static_cast<float>(rect.y + rect.height));
            }
        }
    }
    // 30 m deep and 2 * 30 * tan 30 = 34.6 m wide at its far end, and the margin.
    EXPECT_NEAR(rect.width, 173 + 4, 3);
    // From 0.3 to 30 m is 29.7 m, at 5 texels a metre about 149. The margin of 2 counts on both
    // sides, hence the 4.
    EXPECT_NEAR(rect.height, 149 + 4, 3);
}

TEST(ReceiverTexelsTest, StayOnTheMap) {
    // At its far end this view reaches x = 95 + 17.3, beyond the map's edge at 100. The overhead
    // sun sees world x mirrored, so the eye falls on texel 25 and the overrun is below 0, where
    // the rectangle has to be cut.
    const TexelRect rect = ReceiverTexels(ViewAlongZ({95, 2, 0}, 30), kSunOverhead, 1000, 2);
    EXPECT_GE(rect.x, 0);
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.x + rect.width, 1000);
    EXPECT_LE(rect.y + rect.height, 1000);
    // Cutting must leave the part that is still on the map.
    EXPECT_GT(rect.width, 0);
}

}  // namespace
}  // namespace lh
