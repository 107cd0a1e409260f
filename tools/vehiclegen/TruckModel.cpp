/*
 * Builds the meshes and mounting points of a truck from a TruckStyle. BuildTruck runs Cab and Body
 * at full detail, then again at low detail, and adds the interior, steering wheel and wiper. Most
 * cab parts take their positions from Profile, which turns the style into a side view, so a change
 * there moves shell, glass, lamps and fittings together. Lit lamp surfaces and rain layers go to
 * separate builders that fill up during the full-detail passes and are built afterwards. The
 * low-detail passes get null builders and a throwaway layout, so they yield just their own mesh.
 */
#include "TruckModel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "Palette.h"

namespace lh::vehiclegen {
namespace {

// x runs across the truck with negative on the left, y is the height above the ground, and z grows
// towards the front. This is half the width at the cab's lower edge, before any taper.
constexpr float kHalfWidth = 1.25f;
constexpr float kCabFloor = 1.15f;  // the cab's lower edge, clear of the front tyres
constexpr float kBelt = 2.1f;       // the windscreen's foot
constexpr float kScreenTop = 3.0f;  // the windscreen's top
constexpr float kCabFront = 3.38f;  // the cab's front at its lower edge
constexpr float kDriverX = -0.55f;  // left-hand drive

// The cab's side view and the points derived from it.
struct Profile {
    // Held by reference, so the style must outlive the Profile. Here each Profile is a local that
    // ends before its caller's style does.
    const TruckStyle& style;
    float zf = kCabFront;
    // Depths of the windscreen's foot, its top, the roof's front edge and the cab's back, in that
    // order.
    float zBelt = 0, zTop = 0, zRoof = 0, zb = 0;

    // Each point is set back from the one before, so the order of the assignments matters. zb
    // alone is measured straight from the front, which makes depth the length of the cab at its
    // lower edge.
    explicit Profile(const TruckStyle& s) : style(s) {
        zBelt = zf - s.frontLean;
        zTop = zBelt - s.rake;
        zRoof = zTop - s.roofRun;
        zb = zf - s.depth;
    }
    // Half width of the cab's flat sides at a height: the sides draw in towards the roof.
    float HalfWidth(float y) const {
        // Full width up to kCabFloor, then a straight line down to kHalfWidth - taper at the roof.
        // With a roof at 3.15 and a taper of 0.1, height 2.15 is halfway and gives 1.25 - 0.05 =
        // 1.2. The roof must be higher than kCabFloor, as their difference is the divisor.
        return kHalfWidth -
               style.taper * std::clamp((y - kCabFloor) / (style.roof - kCabFloor), 0.0f, 1.0f);
    }
    // The front face's z at a height below the belt.
    float FaceZ(float y) const {
        // Heights above the belt are clamped and return zBelt, so this does not follow the
        // windscreen; Screen does that. Halfway up, at 1.625, the face has moved back by half of
        // frontLean.
        return zf - style.frontLean * std::clamp((y - kCabFloor) / (kBelt - kCabFloor), 0.0f, 1.0f);
    }
    // Degrees from the vertical. Callers pass it negated to RotateX, which tips the top of a part
    // backwards, in line with the face.
    float FaceLean() const { return glm::degrees(std::atan2(style.frontLean, kBelt - kCabFloor)); }
    float ScreenTilt() const { return glm::degrees(std::atan2(style.rake, kScreenTop - kBelt)); }
    // A point on the windscreen, t from 0 at its foot to 1 at its top.
    glm::vec3 Screen(float x, float t) const {
        // Both height and depth are linear in t: at 0.5 the point is at height 2.55 and half the
        // rake behind zBelt.
        return {x, kBelt + (kScreenTop - kBelt) * t, zBelt - style.rake * t};
    }
};

// A solid across the cab through a side-view polygon, with chamfered vertical corners and
// sides that draw in towards the roof. keepY marks the points whose height the chamfer must
// not move (where two shells meet).
void CabShell(MeshBuilder& b, const Profile& p, const std::vector<glm::vec2>& zy,
              const std::vector<bool>& keepY, const std::string& material) {
    // The points hold z in x and height in y. The centre is the plain average of the corners and
    // serves just to tell which way is inwards for each of them.
    glm::vec2 centre(0.0f);
    for (const glm::vec2& q : zy)
        centre += q;
    centre /= static_cast<float>(zy.size());
    const float bevel = p.style.bevel;
    std::vector<std::vector<glm::vec3>> rings;
    // Four rings from left to right make the chamfer: the outer pair has the full width but a
    // shrunken outline, the inner pair the full outline but less width. The 0.999 is a mark for
    // the inner rings, not a distance; it has to differ from 1 for the test below.
    for (const float side : {-1.0f, -0.999f, 0.999f, 1.0f}) {
        const bool outer = std::abs(side) == 1.0f;
        std::vector<glm::vec3> ring;
        for (std::size_t i = 0; i < zy.size(); ++i) {
            glm::vec2 q = zy[i];
            if (outer) {
                // Moves the corner inwards by the bevel in depth, and by half of it in height
                // unless keepY holds it. keepY therefore needs one entry for each point of zy.
                q.x += (centre.x > q.x ? 1.0f : -1.0f) * bevel;
                if (!keepY[i]) q.y += (centre.y > q.y ? 1.0f : -1.0f) * bevel * 0.5f;
            }
            // The width is taken at the height after the move, so a shifted corner still lies on
            // the tapered side. With a bevel of 0.1 at the cab's floor, an outer ring would stand
            // at 1.25 and an inner one at 1.15.
            const float half = p.HalfWidth(q.y) - (outer ? 0.0f : bevel);
            ring.emplace_back(side > 0 ? half : -half, q.y, q.x);
        }
        rings.push_back(ring);
    }
    // All rings have the same number of points in the same order, so each corner joins to its own
    // counterpart.
    b.Loft(material, rings);
}

// Adds a lens facing +z and, if a glow builder is given, a thin lit plate on its front. The plate
// is slightly smaller than the lens and centred 0.004 beyond its face, so that it shows in front
// of it. Lamps that face backwards cannot use this and call Glow with their own offset.
void Lens(MeshBuilder& b, MeshBuilder* glow, const std::string& lens, glm::vec3 centre,
          glm::vec3 size, const std::string& glowMaterial = mat::kLampHead) {
    b.Box(lens, centre, size);
    if (!glow) return;
    // The glow goes to another builder, which knows nothing of b's transforms. Copying the current
    // one puts it on the lens even inside mirrored or tilted frames.
    glow->Push(b.current());
    glow->Box(glowMaterial, centre + glm::vec3(0, 0, size.z * 0.5f + 0.004f),
              glm::vec3(size.x * 0.92f, size.y * 0.85f, 0.01f));
    glow->Pop();
}

// Puts glow boxes on the glow builder with the given lamp material (Lens uses the headlamp's).
void Glow(MeshBuilder& b, MeshBuilder& glow, const std::string& material, glm::vec3 centre,
          glm::vec3 size) {
    // As in Lens, the glow borrows b's current transform, so centre is given in the same local
    // frame as the lamp's own boxes. The Pop leaves the shared builder clean for the next lamp.
    glow.Push(b.current());
    glow.Box(material, centre, size);
    glow.Pop();
}

// One builder for each lamp function, shared by Cab and Body. Both add to the indicators: the
// front lamps come from Cab, the rear ones and the side repeaters from Body. None may be built
// until both have run.
struct Glows {
    MeshBuilder low{{mat::kLampHead}};
    MeshBuilder high{{mat::kLampHigh}};
    MeshBuilder tail{{mat::kLampTail}};
    MeshBuilder reverse{{mat::kLampReverse}};
    MeshBuilder left{{mat::kLampIndicator}};
    MeshBuilder right{{mat::kLampIndicator}};
};

void Headlamps(MeshBuilder& b, const Profile& p, Glows* glows, bool lod, TruckLayout& layout) {
    const TruckStyle& s = p.style;
    // Lamps other than the round ones fill the space from just outside the grille to the chamfer.
    // That leaves 1.19 - bevel - grilleWidth / 2 of width, which has to stay positive.
    const float inner = s.grilleWidth * 0.5f + 0.04f;
    for (const float side : {-1.0f, 1.0f}) {
        MeshBuilder* low = glows ? &glows->low : nullptr;
        MeshBuilder* high = glows ? &glows->high : nullptr;
        // The side is picked here because the geometry below is the same for both; negative x is
        // the left.
        MeshBuilder* indicator = glows ? (side < 0 ? &glows->left : &glows->right) : nullptr;
        // Everything in the loop is written for the +x side and mirrored for the other. The glows
        // follow, since they copy this transform.
        b.Push(Scale({side, 1, 1}));
        switch (s.lamps) {
            case LampKind::Round: {
                // Lamps sit in the bumper: two round ones and an indicator each side.
                const float z = p.zf + 0.1f;
                // The inner lamp, at x 0.78, is the high beam and the outer one, at 1.0, the low
                // beam.
                for (int i = 0; i < 2; ++i) {
                    const glm::vec3 c(0.78f + 0.22f * static_cast<float>(i), 0.78f, z + 0.01f);
                    b.CylinderZ(mat::kChrome, c, 0.1f, 0.04f, lod ? 6 : 10);
                    b.CylinderZ(mat::kLensClear, c + glm::vec3(0, 0, 0.02f), 0.08f, 0.03f,
                                lod ? 6 : 10);
                    MeshBuilder* g = i == 0 ? high : low;
                    if (g) {
                        g->Push(b.current());
                        // The material has to follow the builder that was picked above, as each
                        // glow builder is set up with one lamp material.
                        g->CylinderZ(g == low ? mat::kLampHead : mat::kLampHigh,
                                     c + glm::vec3(0, 0, 0.04f), 0.075f, 0.01f, 10);
                        g->Pop();
                    }
                }
                b.Box(mat::kLensAmber, {1.12f, 0.78f, z + 0.01f}, {0.12f, 0.1f, 0.04f});
                if (indicator)
                    Glow(b, *indicator, mat::kLampIndicator, {1.12f, 0.78f, z + 0.035f},
                         {0.11f, 0.09f, 0.01f});
                break;
            }
            case LampKind::Tall: {
                // An upright lamp up the cab's corner beside the grille, low beam below.
                const float y0 = 1.22f;
                const float y1 = 1.95f;
                // Width left between grille and chamfer: a grille 1.6 wide and a bevel of 0.1 give
                // inner 0.84 and w 0.29.
                const float w = kHalfWidth - s.bevel - inner - 0.02f;
                const float x = inner + w * 0.5f + 0.01f;
                // The parts of this lamp stay upright. Each takes FaceZ near its own height
                // instead of being rotated, so the stack steps back with the leaning face.
                b.Box(mat::kTrim, {x, (y0 + 1.5f) * 0.5f, p.FaceZ(1.35f) + 0.02f},
                      {w, 1.5f - y0, 0.06f});
                Lens(b, low, mat::kLensClear, {x, 1.36f, p.FaceZ(1.36f) + 0.05f},
                     {w * 0.9f, 0.2f, 0.04f});
                b.Box(mat::kTrim, {inner + 0.1f, (1.5f + y1) * 0.5f, p.FaceZ(1.7f) + 0.02f},
                      {0.18f, y1 - 1.5f, 0.05f});
                Lens(b, high, mat::kLensClear, {inner + 0.1f, 1.7f, p.FaceZ(1.7f) + 0.045f},
                     {0.14f, 0.36f, 0.03f}, mat::kLampHigh);
                b.Box(mat::kLensAmber, {x + w * 0.3f, 1.58f, p.FaceZ(1.58f) + 0.04f},
                      {w * 0.35f, 0.1f, 0.03f});
                if (indicator)
                    Glow(b, *indicator, mat::kLampIndicator,
                         {x + w * 0.3f, 1.58f, p.FaceZ(1.58f) + 0.06f}, {w * 0.33f, 0.09f, 0.01f});
                break;
            }
            // Rectangular, slanted and strip lamps share one layout and differ in height, housing
            // material and tilt.
            default: {
                const float outer = kHalfWidth - s.bevel - 0.02f;
                const float w = outer - inner;
                const float x = inner + w * 0.5f;
                const float y = s.lamps == LampKind::Strip ? 1.42f : 1.33f;
                const float h = s.lamps == LampKind::Strip ? 0.12f : 0.22f;
                const float z = p.FaceZ(y) + 0.03f;
                // Read from right to left: the lamp is tilted about its own centre, leaned back
                // with the face, then moved into place. The 7 degrees lift the outer end of a
                // slanted lamp, and the mirror makes the other side match.
                b.Push(Translate({x, y, z}) * RotateX(-p.FaceLean()) *
                       RotateZ(s.lamps == LampKind::Slanted ? 7.0f : 0.0f));
                b.Box(s.lamps == LampKind::Rect ? mat::kChrome : mat::kTrim, {0, 0, 0},
                      {w, h + 0.04f, 0.06f});
                // Positions are fractions of w from the middle: low beam from -0.40 to -0.04, high
                // beam from -0.01 to 0.29, amber from 0.32 to 0.48. A change to one must leave the
                // others their room within the housing's -0.5 to 0.5.
                Lens(b, low, mat::kLensClear, {-w * 0.22f, 0, 0.035f}, {w * 0.36f, h, 0.03f});
                Lens(b, high, mat::kLensClear, {w * 0.14f, 0, 0.035f}, {w * 0.3f, h, 0.03f},
                     mat::kLampHigh);
                b.Box(mat::kLensAmber, {w * 0.4f, 0, 0.035f}, {w * 0.16f, h, 0.03f});
                if (indicator)
                    Glow(b, *indicator, mat::kLampIndicator, {w * 0.4f, 0, 0.055f},
                         {w * 0.15f, h * 0.9f, 0.01f});
                b.Pop();
                // Comes after the Pop because the side piece belongs to the cab's frame, not to
                // the leaned lamp; the mirror is still in force.
                if (s.lamps == LampKind::Strip && !lod) {
                    // The lamp line wraps round the corner onto the side.
                    b.Box(mat::kLensAmber, {kHalfWidth - 0.01f, y, p.zf - 0.3f},
                          {0.03f, 0.08f, 0.35f});
                }
                break;
            }
        }
        b.Pop();
    }
    // One point midway between the two sides. The 1.35 stands in for the other lamp kinds, whose
    // low beams sit between 1.33 and 1.42.
    layout.headlight = {0.0f, s.lamps == LampKind::Round ? 0.78f : 1.35f, p.zf + 0.1f};
}

void Grille(MeshBuilder& b, const Profile& p, bool lod) {
    const TruckStyle& s = p.style;
    const float bottom = 1.5f;
    const float top = s.grilleTop;
    const float mid = (bottom + top) * 0.5f;
    const float h = top - bottom;
    // The frame's origin is the grille's middle and its plane leans with the face, so the bars
    // below need just a height from -h/2 to h/2. The style's grilleTop has to be above the fixed
    // bottom of 1.5.
    b.Push(Translate({0, mid, p.FaceZ(mid) + 0.005f}) * RotateX(-p.FaceLean()));
    const float w = s.grilleWidth;
    if (s.grille == GrilleKind::Trapezoid) {
        b.Panel(mat::kTrim,
                {{-w * 0.42f, -h * 0.5f, 0},
                 {w * 0.42f, -h * 0.5f, 0},
                 {w * 0.5f, h * 0.5f, 0},
                 {-w * 0.5f, h * 0.5f, 0}},
                {0, 0, 1});
        // A chrome surround.
        b.Box(mat::kChrome, {0, h * 0.5f, 0.02f}, {w, 0.05f, 0.04f});
    } else {
        b.Box(mat::kTrim, {0, 0, 0.0f}, {w, h, 0.02f});
    }
    if (!lod) {
        switch (s.grille) {
            case GrilleKind::Slats:
            case GrilleKind::Trapezoid:
                for (int i = 0; i < s.grilleBars; ++i) {
                    // Centre of the bar as a share of the height, half a step in from each end:
                    // five bars fall at 0.1, 0.3, 0.5, 0.7 and 0.9. With no bars the loop does not
                    // run, so there is no division by zero.
                    const float t =
                        (static_cast<float>(i) + 0.5f) / static_cast<float>(s.grilleBars);
                    // The trapezoid is 0.84 of w at the bottom and all of w at the top. Growing
                    // from 0.84 to 0.98 keeps the bars inside its slanted edges.
                    const float bw =
                        s.grille == GrilleKind::Trapezoid ? w * (0.84f + 0.14f * t) : w;
                    b.Box(s.grille == GrilleKind::Trapezoid ? mat::kChrome : mat::kTrim,
                          {0, -h * 0.5f + h * t, 0.025f},
                          {bw * 0.96f, h / static_cast<float>(s.grilleBars) * 0.4f, 0.03f});
                }
                break;
            case GrilleKind::Bars:
                // These bars have a fixed thickness of 0.07, unlike the slats, which take 0.4 of
                // their spacing. Many bars in a low grille would close the gaps.
                for (int i = 0; i < s.grilleBars; ++i) {
                    const float t =
                        (static_cast<float>(i) + 0.5f) / static_cast<float>(s.grilleBars);
                    b.Box(mat::kChrome, {0, -h * 0.5f + h * t, 0.03f}, {w * 0.98f, 0.07f, 0.04f});
                }
                b.Box(mat::kChrome, {-w * 0.5f, 0, 0.02f}, {0.05f, h, 0.04f});
                b.Box(mat::kChrome, {w * 0.5f, 0, 0.02f}, {0.05f, h, 0.04f});
                break;
            case GrilleKind::Mesh:
                // The mesh has a fixed count of wires and ignores grilleBars.
                for (int i = 0; i < 5; ++i) {
                    const float t = (static_cast<float>(i) + 0.5f) / 5.0f;
                    b.Box(mat::kFrame, {0, -h * 0.5f + h * t, 0.02f}, {w * 0.96f, 0.025f, 0.025f});
                }
                for (int i = 0; i < 9; ++i) {
                    const float t = (static_cast<float>(i) + 0.5f) / 9.0f;
                    b.Box(mat::kFrame, {-w * 0.5f + w * t, 0, 0.02f}, {0.025f, h * 0.96f, 0.025f});
                }
                break;
        }
    }
    b.Pop();
    // The lower grille between the lamps, over the bumper.
    b.Push(Translate({0, 1.32f, p.FaceZ(1.32f) + 0.005f}) * RotateX(-p.FaceLean()));
    b.Box(mat::kTrim, {0, 0, 0}, {s.grilleWidth * 0.9f, 0.2f, 0.02f});
    b.Pop();
}

void Mirrors(MeshBuilder& b, const Profile& p, bool lod) {
    for (const float side : {-1.0f, 1.0f}) {
        b.Push(Scale({side, 1, 1}));
        // Both mirrors hang just behind the windscreen's foot and outside the side's width at
        // height 2.5, so they move with rake-independent zBelt and with the taper.
        const float z = p.zBelt - 0.22f;
        const float x = p.HalfWidth(2.5f);
        if (!lod) {
            b.Box(mat::kTrim, {x + 0.14f, 2.62f, z}, {0.3f, 0.04f, 0.04f});
            b.Box(mat::kTrim, {x + 0.14f, 1.95f, z}, {0.3f, 0.04f, 0.04f});
        }
        b.Box(mat::kTrim, {x + 0.3f, 2.36f, z}, {0.22f, 0.6f, 0.09f});
        b.Box(mat::kTrim, {x + 0.28f, 1.96f, z}, {0.2f, 0.24f, 0.08f});
        if (!lod) {
            // The glass faces backwards and lies 0.002 behind its housing: the housing is 0.09
            // deep, so its back is at 0.045 and the glass at 0.047. The lower mirror keeps the
            // same gap, with 0.04 and 0.042.
            b.Panel(mat::kMirror,
                    {{x + 0.21f, 2.09f, z - 0.047f},
                     {x + 0.39f, 2.09f, z - 0.047f},
                     {x + 0.39f, 2.63f, z - 0.047f},
                     {x + 0.21f, 2.63f, z - 0.047f}},
                    {0, 0, -1});
            b.Panel(mat::kMirror,
                    {{x + 0.2f, 1.86f, z - 0.042f},
                     {x + 0.36f, 1.86f, z - 0.042f},
                     {x + 0.36f, 2.06f, z - 0.042f},
                     {x + 0.2f, 2.06f, z - 0.042f}},
                    {0, 0, -1});
        }
        b.Pop();
    }
}

void Windows(MeshBuilder& b, const Profile& p, MeshBuilder* rain, MeshBuilder* rain2) {
    // Stops short of the chamfered corners, so the flat panes stay on the flat part of the
    // windscreen.
    const float edge = kHalfWidth - p.style.bevel - 0.07f;
    const auto screen = [&](MeshBuilder& m, const std::string& material, float x0, float x1,
                            float lift) {
        // Perpendicular to the windscreen: its slope runs along (0, kScreenTop - kBelt, -rake),
        // and the product with this vector is zero. Moving along it lifts a pane evenly off the
        // surface.
        const glm::vec3 n = glm::normalize(glm::vec3(0, p.style.rake, kScreenTop - kBelt));
        m.Panel(material,
                {p.Screen(x0, 0.04f) + n * lift, p.Screen(x1, 0.04f) + n * lift,
                 p.Screen(x1, 0.95f) + n * lift, p.Screen(x0, 0.95f) + n * lift},
                n);
    };
    // The panes are stacked by lift, glass at 0.006 and rain at 0.012, so no two surfaces share a
    // plane and flicker.
    screen(b, mat::kGlass, -edge, edge, 0.006f);
    // The rain is split at the middle, left half in rain and right half in rain2. The low-detail
    // cab passes null for both.
    if (rain) screen(*rain, mat::kRain, -edge, 0.0f, 0.012f);
    if (rain2) screen(*rain2, mat::kRain, 0.0f, edge, 0.012f);
    for (const float side : {-1.0f, 1.0f}) {
        const float y0 = kBelt + 0.04f;
        const float y1 = kScreenTop - 0.08f;
        // The front edge runs parallel to the windscreen's rake, with 0.04 and 0.92 close to the
        // shares of its height at y0 and y1. The bevel is taken off because the flat side begins
        // behind the chamfer.
        const float front0 = p.zBelt - p.style.rake * 0.04f - p.style.bevel - 0.1f;
        const float front1 = p.zBelt - p.style.rake * 0.92f - p.style.bevel - 0.1f;
        const float back = p.zb + 0.75f;
        // Each height has its own width, so the pane leans in with the side and stays 0.006
        // outside it.
        const float x0 = side * (p.HalfWidth(y0) + 0.006f);
        const float x1 = side * (p.HalfWidth(y1) + 0.006f);
        b.Panel(mat::kGlass, {{x0, y0, back}, {x0, y0, front0}, {x1, y1, front1}, {x1, y1, back}},
                {side, 0, 0});
    }
}

void DoorDetails(MeshBuilder& b, const Profile& p) {
    for (const float side : {-1.0f, 1.0f}) {
        const float z = p.zb + 0.6f;
        // Draws a strip 0.016 wide between two points given as depth and height. The cross product
        // with the side's direction gives the way across the strip, so the two points must differ
        // or normalising fails.
        const auto line = [&](float za, float ya, float zb2, float yb2) {
            const float xa = side * (p.HalfWidth(ya) + 0.004f);
            const float xb = side * (p.HalfWidth(yb2) + 0.004f);
            const glm::vec3 a(xa, ya, za);
            const glm::vec3 c(xb, yb2, zb2);
            glm::vec3 across = glm::normalize(glm::cross(c - a, glm::vec3(side, 0, 0))) * 0.008f;
            b.Panel(mat::kTrim, {a - across, a + across, c + across, c - across}, {side, 0, 0});
        };
        // The rear gap runs up to the windscreen's top, the front one stops below the belt, where
        // the side window's area begins.
        line(z, kCabFloor + 0.05f, z, kScreenTop - 0.02f);
        line(p.zf - 0.45f, kCabFloor + 0.05f, p.zf - 0.45f, kBelt - 0.05f);
        b.Box(mat::kTrim, {side * (p.HalfWidth(1.9f) + 0.01f), 1.9f, z + 0.18f},
              {0.03f, 0.05f, 0.2f});
    }
}

void Bumper(MeshBuilder& b, const Profile& p, bool lod) {
    const TruckStyle& s = p.style;
    const std::string& material = s.paintedBumper ? TruckPaint(s.name) : mat::kFrame;
    // The front corners are set in by 0.12 and the rear ones by 0.02, which narrows the bumper
    // towards the front. Its face juts out by 0.12 near the bottom but 0.02 at the top, where it
    // meets the cab's floor.
    b.Loft(material, {{{-kHalfWidth + 0.02f, 0.45f, p.zf - 0.4f},
                       {-kHalfWidth + 0.02f, kCabFloor, p.zf - 0.4f},
                       {-kHalfWidth + 0.12f, kCabFloor, p.zf + 0.02f},
                       {-kHalfWidth + 0.12f, 0.5f, p.zf + 0.12f}},
                      {{kHalfWidth - 0.02f, 0.45f, p.zf - 0.4f},
                       {kHalfWidth - 0.02f, kCabFloor, p.zf - 0.4f},
                       {kHalfWidth - 0.12f, kCabFloor, p.zf + 0.02f},
                       {kHalfWidth - 0.12f, 0.5f, p.zf + 0.12f}}});
    b.Box(mat::kTrim, {0, 0.42f, p.zf - 0.1f}, {2.3f, 0.08f, 0.4f});
    // Tilted to follow the sloping face and about 0.01 in front of it: at height 0.56 the bumper
    // is at zf + 0.111 and the plate at zf + 0.12.
    b.Panel(mat::kPlate,
            {{-0.26f, 0.56f, p.zf + 0.12f},
             {0.26f, 0.56f, p.zf + 0.12f},
             {0.26f, 0.67f, p.zf + 0.105f},
             {-0.26f, 0.67f, p.zf + 0.105f}},
            {0, 0.1f, 1});
    // Round headlamps already sit in the bumper, and the outer one would overlap a lamp here.
    if (!lod && s.lamps != LampKind::Round) {
        for (const float side : {-1.0f, 1.0f}) {
            b.CylinderZ(mat::kLensClear, {side * 0.92f, 0.66f, p.zf + 0.1f}, 0.07f, 0.04f, 8);
        }
    }
}

void Steps(MeshBuilder& b, const Profile& p) {
    for (const float side : {-1.0f, 1.0f}) {
        const float z = p.zb + 0.3f;
        // The box reaches up to 1.15, the cab's lower edge. The treads stand 0.01 further out than
        // its side, so they remain visible.
        b.Box(TruckPaint(p.style.name), {side * 1.18f, 0.86f, z}, {0.14f, 0.58f, 0.5f});
        b.Box(mat::kTrim, {side * 1.2f, 0.62f, z}, {0.12f, 0.04f, 0.44f});
        b.Box(mat::kTrim, {side * 1.2f, 0.92f, z}, {0.12f, 0.04f, 0.44f});
    }
}

void FrontArches(MeshBuilder& b, float axle) {
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 5; ++i) {
            // Five plates at -70, -35, 0, 35 and 70 degrees from straight up, 0.62 from the axle's
            // centre, which clears the 0.52 tyre by 0.1. The same angle turns each plate square to
            // its radius. Neighbours are about 0.373 apart and 0.38 long, so the arch has no large
            // gaps.
            const float a = glm::radians(-70.0f + 35.0f * static_cast<float>(i));
            const glm::vec3 c(side * 1.03f, 0.52f + std::cos(a) * 0.62f,
                              axle + std::sin(a) * 0.62f);
            b.Push(Translate(c) * RotateX(glm::degrees(a)));
            b.Box(mat::kTrim, {0, 0, 0}, {0.44f, 0.03f, 0.38f});
            b.Pop();
        }
    }
}

// Builds the cab's outside at either level of detail. glows, rain and rain2 may be null, and then
// those surfaces are left out. The layout is written in both cases, so the low-detail call needs
// one it can discard.
BuiltMesh Cab(const TruckStyle& s, bool lod, Glows* glows, MeshBuilder* rain, MeshBuilder* rain2,
              TruckLayout& layout) {
    const Profile p(s);
    const std::string paint = TruckPaint(s.name);
    MeshBuilder b({paint, mat::kTrim, mat::kChrome, mat::kGlass, mat::kLensClear, mat::kLensAmber,
                   mat::kMirror, mat::kFrame, mat::kPlate});
    // The cab below the windscreen's top, and the roof cap above it.
    CabShell(b, p,
             {{p.zb, kCabFloor},
              {p.zf, kCabFloor},
              {p.zBelt, kBelt},
              {p.zTop, kScreenTop},
              {p.zb, kScreenTop}},
             {false, false, false, true, true}, paint);
    // The cap shares two points with the shell below, and keepY holds them in both, so the chamfer
    // opens no gap at kScreenTop. A roof no more than 0.05 above that height gets no cap.
    if (s.roof > kScreenTop + 0.05f) {
        CabShell(b, p,
                 {{p.zb, kScreenTop}, {p.zTop, kScreenTop}, {p.zRoof, s.roof}, {p.zb, s.roof}},
                 {true, true, false, false}, paint);
    }
    Windows(b, p, rain, rain2);
    Grille(b, p, lod);
    Headlamps(b, p, glows, lod, layout);
    Bumper(b, p, lod);
    Mirrors(b, p, lod);
    if (!lod) {
        // 2.2 is the front axle's depth; Body puts its axle beam at the same value, so the two
        // must change together.
        FrontArches(b, 2.2f);
        DoorDetails(b, p);
        Steps(b, p);
    }
    // Roof markers sit on the visor if there is one, in its tilted frame, and otherwise on the
    // roof's front edge. The 8 degrees tip the visor's front downwards.
    if (s.visor) {
        b.Push(Translate({0, kScreenTop + 0.06f, p.zTop + 0.16f}) * RotateX(8.0f));
        b.Box(paint, {0, 0, 0}, {2.0f * (kHalfWidth - s.bevel), 0.05f, 0.42f});
        if (s.roofMarkers) {
            for (int i = 0; i < 5; ++i) {
                b.Box(mat::kLensAmber, {-0.8f + 0.4f * static_cast<float>(i), 0.04f, 0.12f},
                      {0.1f, 0.04f, 0.06f});
            }
        }
        b.Pop();
    } else if (s.roofMarkers && !lod) {
        for (int i = 0; i < 4; ++i) {
            b.Box(mat::kLensAmber,
                  {-0.6f + 0.4f * static_cast<float>(i), s.roof + 0.02f, p.zRoof - 0.05f},
                  {0.1f, 0.05f, 0.06f});
        }
    }
    if (s.deflectors) {
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side * (p.HalfWidth(2.8f) - 0.03f);
            // Runs from height 2.2 to the roof and from 0.34 behind the cab's back to 0.02 inside
            // it, so no slit shows between them.
            b.Box(paint, {x, (2.2f + s.roof) * 0.5f, p.zb - 0.16f}, {0.04f, s.roof - 2.2f, 0.36f});
        }
    }
    if (s.roofSpoiler) {
        // The roof is kHalfWidth - taper wide on each side; the extra 0.05 keeps the wedge within
        // it.
        const float w = kHalfWidth - s.taper - 0.05f;
        b.Loft(paint, {{{-w, s.roof, p.zRoof - 0.2f},
                        {-w, s.roof, p.zb + 0.05f},
                        {-w, s.roof + 0.75f, p.zb + 0.05f}},
                       {{w, s.roof, p.zRoof - 0.2f},
                        {w, s.roof, p.zb + 0.05f},
                        {w, s.roof + 0.75f, p.zb + 0.05f}}});
    }
    if (s.exhaustStack) {
        b.CylinderY(mat::kChrome, {0.95f, 2.3f, p.zb - 0.14f}, 0.07f, 2.3f, lod ? 6 : 10);
    }
    // These points come from the profile and not from the mesh, so moving a part above means
    // changing its point here as well. The 0.12 is the bumper's furthest reach, and the 0.75 is
    // the spoiler's height.
    layout.frontZ = p.zf + 0.12f;
    layout.cabBackZ = p.zb;
    layout.roof = s.roof + (s.roofSpoiler ? 0.75f : 0.0f);
    layout.roofFront = {0.0f, s.roof, p.zRoof - 0.05f};
    layout.frontFace = {0.0f, 1.75f, p.FaceZ(1.75f)};
    layout.bumperBottom = {0.0f, 0.46f, p.zf + 0.12f};
    layout.eye = {kDriverX, 2.52f, p.zBelt - 1.15f};
    // The right-hand upper mirror: x and height are the middle of its glass, and the depth is just
    // behind it.
    layout.mirror = {p.HalfWidth(2.5f) + 0.3f, 2.36f, p.zBelt - 0.3f};
    layout.steeringWheel = {kDriverX, 2.02f, p.zBelt - 0.66f};
    layout.steeringTilt = -55.0f;
    layout.windscreenTilt = -p.ScreenTilt();
    // The pivots sit slightly above the glass's foot. A wiper reaches 0.82 along x, so unturned
    // the first sweeps up to -0.18 and the second starts at -0.05, clear of it.
    layout.wiperPivots[0] = p.Screen(-1.0f, 0.03f);
    layout.wiperPivots[1] = p.Screen(-0.05f, 0.03f);
    return b.Build(lod ? "CabLod" : "Cab");
}

// Has a single level of detail. Dashboard, seats and pillars hang from zBelt, as do the eye and
// steering wheel points in Cab, so the driver's place keeps its proportions whatever the front's
// lean.
BuiltMesh Interior(const TruckStyle& s) {
    const Profile p(s);
    MeshBuilder b({mat::kInterior, mat::kSeat, mat::kGauges, mat::kTrim});
    const float inner = kHalfWidth - 0.08f;
    b.Box(mat::kInterior, {0, kCabFloor + 0.04f, (p.zb + p.zf) * 0.5f},
          {2 * inner, 0.06f, s.depth});
    // Dashboard with the driver's binnacle and the gauges facing him.
    b.Loft(mat::kInterior, {{{-inner, 1.6f, p.zBelt - 0.55f},
                             {-inner, 2.0f, p.zBelt - 0.5f},
                             {-inner, kBelt - 0.02f, p.zBelt - 0.06f},
                             {-inner, 1.6f, p.zBelt - 0.06f}},
                            {{inner, 1.6f, p.zBelt - 0.55f},
                             {inner, 2.0f, p.zBelt - 0.5f},
                             {inner, kBelt - 0.02f, p.zBelt - 0.06f},
                             {inner, 1.6f, p.zBelt - 0.06f}}});
    b.Box(mat::kInterior, {kDriverX, 2.06f, p.zBelt - 0.42f}, {0.6f, 0.14f, 0.2f});
    b.Panel(mat::kGauges,
            {{kDriverX - 0.27f, 1.81f, p.zBelt - 0.525f},
             {kDriverX + 0.27f, 1.81f, p.zBelt - 0.525f},
             {kDriverX + 0.27f, 2.01f, p.zBelt - 0.505f},
             {kDriverX - 0.27f, 2.01f, p.zBelt - 0.505f}},
            {0, 0.1f, -1});
    b.Box(mat::kInterior, {0.0f, 1.4f, p.zBelt - 0.75f}, {0.36f, 0.5f, 0.45f});
    b.CylinderZ(mat::kTrim, {kDriverX, 1.98f, p.zBelt - 0.56f}, 0.04f, 0.16f, 6);
    // Seats.
    for (const float x : {kDriverX, -kDriverX}) {
        const float z = p.zBelt - 1.35f;
        b.Box(mat::kSeat, {x, 1.62f, z}, {0.56f, 0.14f, 0.55f});
        b.Box(mat::kTrim, {x, 1.4f, z}, {0.4f, 0.32f, 0.4f});
        // The backrest leans back by 12 degrees, and the headrest shares its frame, so it follows
        // any change of the angle.
        b.Push(Translate({x, 1.98f, z - 0.3f}) * RotateX(-12.0f));
        b.Box(mat::kSeat, {0, 0, 0}, {0.54f, 0.8f, 0.14f});
        b.Box(mat::kSeat, {0, 0.5f, 0}, {0.3f, 0.22f, 0.12f});
        b.Pop();
    }
    // The walls as seen from the seats: back wall with the bunk, headliner, door panels,
    // pillars.
    b.Box(mat::kInterior, {0, (kCabFloor + s.roof) * 0.5f, p.zb + 0.06f},
          {2 * inner, s.roof - kCabFloor - 0.1f, 0.04f});
    b.Box(mat::kSeat, {0, 1.6f, p.zb + 0.42f}, {2 * inner - 0.1f, 0.16f, 0.7f});
    b.Box(mat::kInterior, {0, kScreenTop + 0.03f, (p.zb + p.zTop) * 0.5f},
          {2 * inner, 0.04f, p.zTop - p.zb});
    for (const float side : {-1.0f, 1.0f}) {
        // Each panel is an upright box, so one height stands for the whole door; the 0.07 keeps it
        // inside the tapered shell.
        const float x = side * (p.HalfWidth(1.7f) - 0.07f);
        b.Box(mat::kInterior, {x, (kCabFloor + kBelt) * 0.5f, (p.zb + p.zBelt) * 0.5f},
              {0.04f, kBelt - kCabFloor, p.zBelt - p.zb});
        b.Box(mat::kInterior, {side * (p.HalfWidth(2.5f) - 0.07f), 2.55f, p.zb + 0.72f},
              {0.05f, kScreenTop - kBelt, 0.12f});
        // The pillar is a box laid along the windscreen: the distance from foot to top is its
        // length and their middle its place. With a rake of 0.4 it is about 0.985 long and tilted
        // by 24 degrees. It sits 0.05 further back, behind the glass.
        const glm::vec3 foot = p.Screen(side * (kHalfWidth - s.bevel - 0.06f), 0.0f);
        const glm::vec3 top = p.Screen(side * (kHalfWidth - s.bevel - 0.06f), 1.0f);
        const glm::vec3 mid = (foot + top) * 0.5f;
        b.Push(Translate(mid + glm::vec3(0, 0, -0.05f)) * RotateX(-p.ScreenTilt()));
        b.Box(mat::kInterior, {0, 0, 0}, {0.12f, glm::distance(foot, top), 0.06f});
        b.Pop();
    }
    return b.Build("Interior");
}

// Built round the z axis at the origin; Cab puts its place and tilt into the layout.
BuiltMesh SteeringWheelMesh() {
    MeshBuilder b({mat::kTrim, mat::kInterior});
    constexpr int kSegments = 14;
    constexpr float kRadius = 0.23f;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 360.0f * static_cast<float>(i) / kSegments;
        b.Push(RotateZ(a) * Translate({0, kRadius, 0}));
        // The arc of one segment plus 0.01: about 0.103 + 0.01 for 14 segments, so that
        // neighbouring boxes overlap and the rim has no gaps.
        b.Box(mat::kTrim, {0, 0, 0}, {2 * 3.1416f * kRadius / kSegments + 0.01f, 0.035f, 0.04f});
        b.Pop();
    }
    for (const float a : {90.0f, 210.0f, 330.0f}) {
        b.Push(RotateZ(a) * Translate({0, kRadius * 0.5f, 0}));
        b.Box(mat::kInterior, {0, 0, 0}, {0.05f, kRadius, 0.02f});
        b.Pop();
    }
    b.CylinderZ(mat::kInterior, {0, 0, 0.01f}, 0.07f, 0.06f, 8);
    return b.Build("SteeringWheel");
}

// The pivot is the origin and the arm points along +x, so turning the mesh about z swings it.
BuiltMesh Wiper() {
    MeshBuilder b({mat::kTrim});
    b.Box(mat::kTrim, {0.42f, 0.0f, 0.025f}, {0.8f, 0.02f, 0.02f});
    b.Box(mat::kTrim, {0.0f, 0.0f, 0.02f}, {0.05f, 0.05f, 0.03f});
    return b.Build("Wiper");
}

// Builds the chassis behind and below the cab. It does not read the layout, but it writes the rear
// end and the wheel offsets into it.
BuiltMesh Body(const TruckStyle& s, bool lod, Glows* glows, TruckLayout& layout) {
    const Profile p(s);
    const std::string paint = TruckPaint(s.name);
    MeshBuilder b({paint, mat::kFrame, mat::kTrim, mat::kSteel, mat::kChrome, mat::kRubber,
                   mat::kLensRed, mat::kLensAmber, mat::kLensClear});
    // The style needs at least one rear axle, as front and back of an empty list are undefined.
    // They must be listed from front to rear: the tank ends ahead of the first and the frame ends
    // behind the last.
    const float lastAxle = s.rearAxles.back();
    const float rearEnd = lastAxle - 0.95f;
    const float frontEnd = p.zf - 0.35f;
    layout.rearEnd = rearEnd;
    // Frame rails, cross members and axles.
    for (const float side : {-1.0f, 1.0f}) {
        b.Box(mat::kFrame, {side * 0.43f, 0.93f, (frontEnd + rearEnd) * 0.5f},
              {0.09f, 0.3f, frontEnd - rearEnd});
    }
    if (!lod) {
        for (const float z : {frontEnd - 0.3f, 0.2f, s.fifthWheel, rearEnd + 0.1f})
            b.Box(mat::kFrame, {0, 0.9f, z}, {0.86f, 0.2f, 0.1f});
    }
    // The beams lie at height 0.52, the wheel radius used in BuildTruckWheels, so the tyres touch
    // the ground at height zero.
    b.Box(mat::kFrame, {0, 0.52f, 2.2f}, {1.8f, 0.14f, 0.14f});
    for (const float axle : s.rearAxles) {
        b.Box(mat::kFrame, {0, 0.52f, axle}, {1.5f, 0.18f, 0.18f});
        if (!lod) b.CylinderY(mat::kFrame, {0, 0.52f, axle}, 0.2f, 0.3f, 8);
    }
    // Fifth wheel.
    b.Box(mat::kFrame, {0, 1.12f, s.fifthWheel}, {0.9f, 0.08f, 0.7f});
    // The plate's top is at 1.28, just below the kKingpinHeight of 1.3 that trailers are built to.
    b.CylinderY(mat::kSteel, {0, 1.23f, s.fifthWheel}, 0.46f, 0.1f, lod ? 8 : 14);
    // Deck behind the cab.
    b.Box(mat::kSteel, {0, 1.1f, p.zb - 0.35f}, {1.3f, 0.03f, 0.6f});
    // Fuel tank on the left, air tanks and battery box on the right.
    const float tankFront = std::min(p.zb + 0.05f, 1.1f);
    // The tank fills the space between cab and first rear axle: with that axle at -1.0 it ends at
    // -0.25 and starts no further forward than 1.1. The cylinders below take up to 0.5 off this
    // length, so it must be longer than that.
    const float tankBack = s.rearAxles.front() + 0.75f;
    // A half circle of radius 0.3 from bottom to top, bulging away from the truck's middle, with
    // its flat side at x. Ten points make steps of 20 degrees; the low-detail six make steps of
    // 36.
    const auto dShape = [&](float x, float z) {
        std::vector<glm::vec3> ring;
        for (int i = 0; i < (lod ? 6 : 10); ++i) {
            const float a = glm::radians(-90.0f + 180.0f * static_cast<float>(i) /
                                                      static_cast<float>(lod ? 5 : 9));
            ring.emplace_back(x + std::cos(a) * 0.3f * (x < 0 ? -1.0f : 1.0f),
                              0.74f + std::sin(a) * 0.3f, z);
        }
        return ring;
    };
    b.Loft(mat::kSteel, {dShape(-0.72f, tankBack), dShape(-0.72f, tankFront)});
    if (!lod) {
        b.CylinderZ(mat::kFrame, {-0.95f, 1.07f, (tankFront + tankBack) * 0.5f + 0.3f}, 0.05f, 0.1f,
                    6);
        b.CylinderZ(mat::kSteel, {0.8f, 0.62f, (tankFront + tankBack) * 0.5f}, 0.14f,
                    tankFront - tankBack - 0.3f, 8);
        b.CylinderZ(mat::kSteel, {0.8f, 0.92f, (tankFront + tankBack) * 0.5f}, 0.12f,
                    tankFront - tankBack - 0.5f, 8);
    }
    b.Box(mat::kTrim, {0.85f, 0.75f, tankFront - 0.3f}, {0.5f, 0.45f, 0.5f});
    if (s.sideSkirts) {
        for (const float side : {-1.0f, 1.0f}) {
            b.Box(paint, {side * 1.2f, 0.78f, (tankFront + tankBack) * 0.5f - 0.05f},
                  {0.05f, 0.66f, tankFront - tankBack + 0.1f});
        }
    }
    // Rear mudguards, mud flaps and the lamp bar.
    const float guardFront = s.rearAxles.front() + 0.65f;
    // One guard spans all rear axles and goes 0.62 past the last, which is 0.1 more than the
    // tyre's radius. The flaps hang at its rear edge.
    const float guardBack = lastAxle - 0.62f;
    for (const float side : {-1.0f, 1.0f}) {
        b.Box(mat::kTrim, {side * 0.98f, 1.14f, (guardFront + guardBack) * 0.5f},
              {0.62f, 0.04f, guardFront - guardBack});
        b.Box(mat::kRubber, {side * 0.98f, 0.62f, guardBack - 0.02f}, {0.6f, 0.6f, 0.02f});
    }
    b.Box(mat::kFrame, {0, 0.9f, rearEnd}, {2.4f, 0.14f, 0.08f});
    for (const float side : {-1.0f, 1.0f}) {
        // This frame is moved but not mirrored, so offsets are multiplied by side. The amber lens
        // ends up outermost, at 1.05 from the middle, and the clear one innermost, at 0.7.
        b.Push(Translate({side * 0.9f, 0.9f, rearEnd - 0.05f}));
        b.Box(mat::kTrim, {0, 0, 0}, {0.5f, 0.14f, 0.04f});
        b.Box(mat::kLensRed, {side * -0.07f, 0, -0.02f}, {0.22f, 0.1f, 0.02f});
        b.Box(mat::kLensAmber, {side * 0.15f, 0, -0.02f}, {0.1f, 0.1f, 0.02f});
        b.Box(mat::kLensClear, {side * -0.2f, 0, -0.02f}, {0.06f, 0.1f, 0.02f});
        if (glows) {
            // The lamps face backwards, so the glow goes towards -z. The lens ends at -0.03, where
            // the 0.01 thick glow begins.
            Glow(b, glows->tail, mat::kLampTail, {side * -0.07f, 0, -0.035f},
                 {0.21f, 0.09f, 0.01f});
            Glow(b, side < 0 ? glows->left : glows->right, mat::kLampIndicator,
                 {side * 0.15f, 0, -0.035f}, {0.09f, 0.09f, 0.01f});
            Glow(b, glows->reverse, mat::kLampReverse, {side * -0.2f, 0, -0.035f},
                 {0.05f, 0.09f, 0.01f});
        }
        b.Pop();
        // Side repeater behind the front wheel.
        if (glows) {
            // Pushed on b just so that Glow can copy the transform; b itself gets no geometry
            // here. At 1.255 the repeater's outer face clears the cab's side of 1.25.
            b.Push(Translate({side * 1.255f, 1.0f, p.zb + 0.1f}));
            Glow(b, side < 0 ? glows->left : glows->right, mat::kLampIndicator, {0, 0, 0},
                 {0.02f, 0.05f, 0.12f});
            b.Pop();
        }
    }
    layout.wheelX = 1.02f;
    // Dual wheels are 0.6 wide against 0.32, so their centre lies further in. The outer faces come
    // to 1.22 and 1.18, both within kHalfWidth.
    layout.dualWheelX = 0.92f;
    return b.Build(lod ? "BodyLod" : "Body");
}

}  // namespace

// The wheel turns about x, is centred on the origin and has its outer face towards +x. The builder
// has to know the rubber, rim and frame materials.
void AddWheel(MeshBuilder& b, float radius, float width, bool dual, int segments) {
    if (dual) {
        // Two tyres of 0.48 of the width, each a quarter off the middle, leave a thin gap: for 0.6
        // they are 0.288 wide and 0.012 apart.
        b.CylinderX(mat::kRubber, {-width * 0.25f, 0, 0}, radius, width * 0.48f, segments);
        b.CylinderX(mat::kRubber, {width * 0.25f, 0, 0}, radius, width * 0.48f, segments);
    } else {
        b.CylinderX(mat::kRubber, {0, 0, 0}, radius, width, segments);
    }
    b.CylinderX(mat::kRim, {width * 0.5f + 0.005f, 0, 0}, radius * 0.62f, 0.02f, segments);
    // The segment count doubles as the level of detail: 18 gets the hub and the inner disc, 8 does
    // not.
    if (segments > 10) {
        b.CylinderX(mat::kFrame, {width * 0.5f + 0.03f, 0, 0}, radius * 0.24f, 0.05f, 8);
        b.CylinderX(mat::kRim, {-width * 0.5f - 0.005f, 0, 0}, radius * 0.55f, 0.02f, 10);
    }
}

std::vector<BuiltMesh> BuildTruckWheels() {
    std::vector<BuiltMesh> meshes;
    for (const bool dual : {false, true}) {
        for (const bool lod : {false, true}) {
            MeshBuilder b({mat::kRubber, mat::kRim, mat::kFrame});
            AddWheel(b, 0.52f, dual ? 0.6f : 0.32f, dual, lod ? 8 : 18);
            BuiltMesh built = b.Build(std::string(dual ? "Dual" : "Front") + (lod ? "Lod" : ""));
            // The full mesh of each kind is made first, so meshes.back() is the right twin when
            // the low-detail one is matched to it. The result is in the order Front, FrontLod,
            // Dual, DualLod.
            meshes.push_back(lod ? MatchPrimitives(built, meshes.back()) : built);
        }
    }
    return meshes;
}

TruckMeshes BuildTruck(const TruckStyle& style) {
    TruckMeshes t;
    // Collects lamp surfaces from both full-detail calls below, so it has to live until the last
    // Build at the end.
    Glows glows;
    MeshBuilder rain({mat::kRain});
    MeshBuilder rain2({mat::kRain});
    t.cab = Cab(style, false, &glows, &rain, &rain2, t.layout);
    // Takes the points written by the low-detail passes, so that t.layout holds those of the
    // full-detail ones.
    TruckLayout unused;
    // Matching needs the finished full-detail mesh, so t.cab comes first; the same goes for the
    // body.
    t.cabLod = MatchPrimitives(Cab(style, true, nullptr, nullptr, nullptr, unused), t.cab);
    t.body = Body(style, false, &glows, t.layout);
    t.bodyLod = MatchPrimitives(Body(style, true, nullptr, unused), t.body);
    t.interior = Interior(style);
    t.steeringWheel = SteeringWheelMesh();
    t.wiper = Wiper();
    t.rain = rain.Build("Rain");
    t.rain2 = rain2.Build("Rain2");
    // Safe to build only now, after both Cab and Body: built earlier, the indicators would lack
    // their rear lamps and repeaters.
    t.headLow = glows.low.Build("HeadLow");
    t.headHigh = glows.high.Build("HeadHigh");
    t.tail = glows.tail.Build("Tail");
    t.reverse = glows.reverse.Build("Reverse");
    t.indicatorLeft = glows.left.Build("IndicatorLeft");
    t.indicatorRight = glows.right.Build("IndicatorRight");
    return t;
}

}  // namespace lh::vehiclegen
