/*
 * Builds the static meshes that are not vehicles: cab accessories, parking bay marks and the test
 * track. Each mesh comes from a MeshBuilder whose constructor fixes the order of the material
 * slots, is filled with boxes, cylinders, lofts and panels at literal or layout-derived positions,
 * and is turned into a BuiltMesh by Build under the name callers look it up by. Nothing is shared
 * between calls. In the track, the road, dashes and ramp are worked out from the same TrackLayout
 * values, so their formulas have to change together.
 */
#include "Props.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "Palette.h"

namespace lh::vehiclegen {
namespace {

constexpr float kPi = 3.14159265f;

// A chrome housing with a clear lens on its +z end. The housing ends 0.06 in front of its centre
// and the lens spans 0.055 to 0.075, so it sinks in slightly and leaves no gap.
void Lamp(MeshBuilder& b, glm::vec3 at, float radius) {
    b.CylinderZ(mat::kChrome, at, radius + 0.02f, 0.12f, 10);
    b.CylinderZ(mat::kLensClear, at + glm::vec3(0, 0, 0.065f), radius, 0.02f, 10);
}

}  // namespace

std::vector<BuiltMesh> BuildAccessories() {
    std::vector<BuiltMesh> out;
    {
        MeshBuilder b({mat::kChrome, mat::kLensClear, mat::kTrim});
        // The brackets rise from y = 0 to 0.14, the axis of this tube. The lamp housings reach
        // down to 0.26 - 0.11 = 0.15, below the tube's top at 0.17, so the parts overlap instead
        // of floating.
        b.CylinderX(mat::kChrome, {0, 0.14f, 0.05f}, 0.03f, 1.9f, 8);
        for (const float x : {-0.9f, 0.9f})
            b.Box(mat::kChrome, {x, 0.07f, 0.0f}, {0.04f, 0.14f, 0.12f});
        for (const float x : {-0.6f, -0.2f, 0.2f, 0.6f})
            Lamp(b, {x, 0.26f, 0.08f}, 0.09f);
        out.push_back(b.Build("Top1"));
    }
    {
        MeshBuilder b({mat::kChrome, mat::kLensAmber, mat::kTrim});
        for (const float x : {-0.35f, 0.35f}) {
            b.CylinderZ(mat::kChrome, {x, 0.12f, -0.3f}, 0.05f, 0.8f, 8);
            // The horn's mouth. Its first ring lies at z = 0.1, where the tube ends (-0.3 + 0.8 /
            // 2), and is as wide as the tube; the second is twice that size. Both rings list their
            // corners in the same order, which Loft needs to join them without a twist.
            b.Loft(mat::kChrome, {{{x - 0.05f, 0.07f, 0.1f},
                                   {x + 0.05f, 0.07f, 0.1f},
                                   {x + 0.05f, 0.17f, 0.1f},
                                   {x - 0.05f, 0.17f, 0.1f}},
                                  {{x - 0.1f, 0.02f, 0.25f},
                                   {x + 0.1f, 0.02f, 0.25f},
                                   {x + 0.1f, 0.22f, 0.25f},
                                   {x - 0.1f, 0.22f, 0.25f}}});
        }
        for (const float x : {-1.0f, 1.0f}) {
            // The base reaches up to 0.08 and the amber dome starts at 0.07, a small overlap that
            // hides the joint.
            b.CylinderY(mat::kTrim, {x, 0.04f, -0.1f}, 0.09f, 0.08f, 8);
            b.CylinderY(mat::kLensAmber, {x, 0.15f, -0.1f}, 0.07f, 0.16f, 8);
        }
        out.push_back(b.Build("Top2"));
    }
    {
        // Grille guard of chrome tubes.
        MeshBuilder b({mat::kChrome});
        for (const float x : {-0.85f, 0.85f})
            b.CylinderY(mat::kChrome, {x, -0.55f, 0.2f}, 0.04f, 1.1f, 8);
        b.CylinderX(mat::kChrome, {0, 0.0f, 0.22f}, 0.04f, 1.75f, 8);
        b.CylinderX(mat::kChrome, {0, -1.05f, 0.35f}, 0.045f, 2.1f, 8);
        // These stubs run from z = 0.18 to 0.38, joining the uprights at 0.2 to the lower tube,
        // which stands further out at 0.35.
        for (const float x : {-0.85f, 0.85f})
            b.Box(mat::kChrome, {x, -1.05f, 0.28f}, {0.05f, 0.05f, 0.2f});
        out.push_back(b.Build("Middle1"));
    }
    {
        MeshBuilder b({mat::kTrim, mat::kChrome, mat::kLensClear});
        b.Box(mat::kTrim, {0, -0.28f, 0.08f}, {1.3f, 0.06f, 0.1f});
        for (const float x : {-0.45f, -0.15f, 0.15f, 0.45f})
            Lamp(b, {x, -0.2f, 0.12f}, 0.07f);
        out.push_back(b.Build("Middle2"));
    }
    {
        // Chrome tubes along the cab's lower sides, under the doors.
        MeshBuilder b({mat::kChrome});
        for (const float x : {-1.3f, 1.3f}) {
            b.CylinderZ(mat::kChrome, {x, -0.62f, -1.35f}, 0.04f, 1.3f, 8);
            // Brackets sit 0.1 in from the tube's ends at -2.0 and -0.7. The factor 0.97 moves
            // them towards the cab on both sides, as it shrinks x whatever its sign.
            for (const float z : {-1.9f, -0.8f})
                b.Box(mat::kChrome, {x * 0.97f, -0.62f, z}, {0.08f, 0.03f, 0.03f});
        }
        out.push_back(b.Build("Middle3"));
    }
    {
        MeshBuilder b({mat::kTrim, mat::kLensClear, mat::kChrome});
        // A three-sided wedge stretched across the bumper: the two rings are the same triangle at
        // x = -1.15 and 1.15.
        b.Loft(mat::kTrim,
               {{{-1.15f, 0.0f, -0.2f}, {-1.15f, -0.12f, 0.04f}, {-1.15f, -0.04f, 0.08f}},
                {{1.15f, 0.0f, -0.2f}, {1.15f, -0.12f, 0.04f}, {1.15f, -0.04f, 0.08f}}});
        for (const float x : {-0.8f, 0.8f})
            b.CylinderZ(mat::kLensClear, {x, -0.06f, 0.06f}, 0.045f, 0.04f, 8);
        out.push_back(b.Build("Bottom1"));
    }
    {
        MeshBuilder b({mat::kChrome});
        b.Box(mat::kChrome, {0, 0.06f, 0.03f}, {2.3f, 0.08f, 0.06f});
        b.Box(mat::kChrome, {0, 0.22f, 0.03f}, {2.3f, 0.04f, 0.05f});
        out.push_back(b.Build("Bottom2"));
    }
    {
        MeshBuilder b({mat::kTrim, mat::kLensAmber});
        b.Box(mat::kTrim, {0, -0.04f, -0.05f}, {2.0f, 0.05f, 0.12f});
        for (int i = 0; i < 6; ++i) {
            // Six lamps centred on the bumper: x runs from -0.9 to -0.9 + 0.36 * 5 = 0.9. A change
            // in the count needs a new step to stay symmetric.
            const float x = -0.9f + 0.36f * static_cast<float>(i);
            b.Box(mat::kLensAmber, {x, -0.08f, 0.0f}, {0.14f, 0.05f, 0.06f});
        }
        out.push_back(b.Build("Bottom3"));
    }
    return out;
}

BuiltMesh BuildParkSpotMarks() {
    MeshBuilder b({mat::kLine});
    // Lays a flat rectangle facing up; size.y is ignored. The marks lie at y = 0.03 so they don't
    // flicker against ground at 0 or a road at 0.02.
    const auto strip = [&](glm::vec3 centre, glm::vec3 size) {
        b.Panel(mat::kLine,
                {centre + glm::vec3(-size.x, 0, -size.z) * 0.5f,
                 centre + glm::vec3(size.x, 0, -size.z) * 0.5f,
                 centre + glm::vec3(size.x, 0, size.z) * 0.5f,
                 centre + glm::vec3(-size.x, 0, size.z) * 0.5f},
                {0, 1, 0});
    };
    strip({-1.8f, 0.03f, 0}, {0.15f, 0, 15.5f});
    strip({1.8f, 0.03f, 0}, {0.15f, 0, 15.5f});
    // Closes the rear end only, leaving +z open. Its 3.75 width matches the outer edges of the
    // side lines: 2 * (1.8 + 0.075).
    strip({0, 0.03f, -7.7f}, {3.75f, 0, 0.15f});
    // An arrow pointing along the spot's forward, the way the truck leaves.
    b.Panel(mat::kLine, {{-0.9f, 0.03f, 5.0f}, {0.9f, 0.03f, 5.0f}, {0.0f, 0.03f, 6.5f}},
            {0, 1, 0});
    // The arrow's shaft, from z = 3 to 5, where the head's base begins.
    strip({0, 0.03f, 4.0f}, {0.4f, 0, 2.0f});
    return b.Build("Marks");
}

std::vector<BuiltMesh> BuildTrack(const TrackLayout& t) {
    std::vector<BuiltMesh> out;
    {
        MeshBuilder b({mat::kGrass});
        b.Panel(mat::kGrass, {{-400, 0, -400}, {400, 0, -400}, {400, 0, 400}, {-400, 0, 400}},
                {0, 1, 0});
        out.push_back(b.Build("Ground"));
    }
    // The loop: a straight along +z at x = 0, a half circle, the return straight at
    // x = 2R with the ramp, and the closing half circle. Road surface sits 2 cm up.
    MeshBuilder road({mat::kAsphalt});
    MeshBuilder lines({mat::kLine});
    const float half = t.roadWidth * 0.5f;
    const float R = t.loopRadius;
    const float L = t.straight;
    // The corners must go round the outline in order; Panel is told the face points up.
    const auto quad = [](MeshBuilder& m, const std::string& material, glm::vec3 a, glm::vec3 b,
                         glm::vec3 c, glm::vec3 d) {
        m.Panel(material, {a, b, c, d}, {0, 1, 0});
    };
    const auto straight = [&](float x, float z0, float z1, float lift) {
        quad(road, mat::kAsphalt, {x - half, lift, z0}, {x + half, lift, z0}, {x + half, lift, z1},
             {x - half, lift, z1});
        // Dashes are 3 long and start every 8. The test drops a dash that would reach the end:
        // from 0 to 160 the last starts at 152.
        for (float z = z0; z + 3.0f < z1; z += 8.0f)
            quad(lines, mat::kLine, {x - 0.08f, lift + 0.01f, z}, {x + 0.08f, lift + 0.01f, z},
                 {x + 0.08f, lift + 0.01f, z + 3}, {x - 0.08f, lift + 0.01f, z + 3});
    };
    straight(0.0f, 0.0f, L, 0.02f);
    // The return straight is left open for the ramp, which is three ramp lengths long and centred.
    // By default the gap runs from 80 - 45 = 35 to 125. The layout must keep 3 * rampLength below
    // straight, or these pieces turn inside out.
    straight(2 * R, 0.0f, L * 0.5f - t.rampLength * 1.5f, 0.02f);
    straight(2 * R, L * 0.5f + t.rampLength * 1.5f, L, 0.02f);
    const int segments = 48;
    for (const auto& [cz, start] : {std::pair{L, 0.0f}, std::pair{0.0f, kPi}}) {
        for (int i = 0; i < segments; ++i) {
            const float a0 = start + kPi * static_cast<float>(i) / segments;
            const float a1 = start + kPi * static_cast<float>(i + 1) / segments;
            const auto at = [&](float a, float r) {
                // Measured from x = R. For the first curve, angle 0 gives (0, L), a quarter turn
                // (R, L + R) and a half turn (2R, L), so it joins both straights; the second
                // starts at pi and returns from (2R, 0) to (0, 0). The radius must exceed half the
                // road width.
                return glm::vec3(R - std::cos(a) * r, 0.02f, cz + std::sin(a) * r);
            };
            quad(road, mat::kAsphalt, at(a0, R - half), at(a0, R + half), at(a1, R + half),
                 at(a1, R - half));
            // Every other segment gets a dash. With R = 45 a segment is about 2.9 long, close to
            // the dashes on the straights.
            if (i % 2 == 0) {
                quad(lines, mat::kLine, at(a0, R - 0.08f) + glm::vec3(0, 0.01f, 0),
                     at(a0, R + 0.08f) + glm::vec3(0, 0.01f, 0),
                     at(a1, R + 0.08f) + glm::vec3(0, 0.01f, 0),
                     at(a1, R - 0.08f) + glm::vec3(0, 0.01f, 0));
            }
        }
    }
    out.push_back(road.Build("Road"));
    out.push_back(lines.Build("Lines"));
    {
        // The ramp on the return straight: up, level, down; a solid so its sides show.
        MeshBuilder b({mat::kAsphalt, mat::kConcrete});
        const float x = 2 * R;
        const float z0 = L * 0.5f - t.rampLength * 1.5f;
        const float h = t.rampHeight;
        const float l = t.rampLength;
        // The rings are the ramp's side profile, a trapezoid, at the two road edges, so the end
        // caps become its sides. By default it climbs 2.5 over 30.
        b.Loft(mat::kAsphalt, {{{x - half, 0, z0},
                                {x - half, 0, z0 + 3 * l},
                                {x - half, h, z0 + 2 * l},
                                {x - half, h, z0 + l}},
                               {{x + half, 0, z0},
                                {x + half, 0, z0 + 3 * l},
                                {x + half, h, z0 + 2 * l},
                                {x + half, h, z0 + l}}});
        out.push_back(b.Build("Ramp"));
    }
    {
        MeshBuilder b({mat::kConcrete});
        // Fixed, not taken from the layout. By default the loop reaches 80 + 45 + 4.5 = 129.5 from
        // the centre along z, exactly the inner face of a wall 1 thick at 130, so a larger loop
        // needs a larger extent.
        const float extent = 130.0f;
        const float cx = R;
        const float cz = L * 0.5f;
        for (const float s : {-1.0f, 1.0f}) {
            b.Box(mat::kConcrete, {cx + s * extent, 1.0f, cz}, {1.0f, 2.0f, 2 * extent});
            b.Box(mat::kConcrete, {cx, 1.0f, cz + s * extent}, {2 * extent, 2.0f, 1.0f});
        }
        out.push_back(b.Build("Walls"));
    }
    {
        MeshBuilder b({mat::kStage});
        // Centred at half its height, so the disc stands on y = 0.
        b.CylinderY(mat::kStage, {0, 0.05f, 0}, 14.0f, 0.1f, 40);
        out.push_back(b.Build("Stage"));
    }
    return out;
}

}  // namespace lh::vehiclegen
