/*
 * Turns the measurements of a CarStyle into the meshes of a car, with x across, y up from the
 * ground and z running from the tail (negative) to the nose, centred on the car's length. The
 * lower body and the glasshouse are two lofts through cross-sections listed from rear to front.
 * Windows, lamps, plates and trim are flat polygons laid slightly off those panels. BuildBody and
 * BuildBodyLod append to glass and lamp meshes owned by BuildCar, so those can be built only after
 * the bodies are done. The wheel is modelled on its own around the origin.
 */
#include "CarModel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "CarMesh.h"

namespace lh::cargen {
namespace {

using Section = std::vector<glm::vec3>;
constexpr float kPi = 3.14159265f;
// How far glass, lamps and trim stand proud of the panel they lie on.
constexpr float kProud = 0.012f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The top of the lower body at z, along the style's deck line.
float DeckY(const CarStyle& s, float z) {
    // Deck points hold z in x and height in y, must be sorted by z and must not be empty. Beyond
    // either end the height stays that of the end point.
    const auto& d = s.deck;
    if (z <= d.front().x) return d.front().y;
    for (std::size_t i = 1; i < d.size(); ++i) {
        // Two points at the same z make a step without dividing by zero: a z equal to both is
        // already answered by the earlier segment or the front check.
        if (z <= d[i].x) return Lerp(d[i - 1].y, d[i].y, (z - d[i - 1].x) / (d[i].x - d[i - 1].x));
    }
    return d.back().y;
}

// The body narrows in plan towards its nose and tail.
float HalfWidth(const CarStyle& s, float z) {
    const float end = s.length * 0.5f;
    // t climbs from 0 at 0.35 m before the end to 1 at the end, and squaring it bends the taper.
    // With length 4 and width 1.8 the half width is 0.9 at z 1.65, about 0.884 at 1.825 and 0.837
    // at 2.
    const float t = std::clamp((std::abs(z) - (end - 0.35f)) / 0.35f, 0.0f, 1.0f);
    return s.width * 0.5f * (1.0f - 0.07f * t * t);
}

bool AtEnd(const CarStyle& s, float z) {
    // Stations are computed in floats, so an end is recognised within a tenth of a millimetre
    // rather than by equality.
    return std::abs(std::abs(z) - s.length * 0.5f) < 1e-4f;
}

// The end sections start 12 cm higher and finish 7 cm lower than the body beside them, which
// rounds off the nose and tail. EndDetails places its parts between these two heights.
float EndBottom(const CarStyle& s) {
    return s.groundClearance + 0.12f;
}

float EndTop(const CarStyle& s, float z) {
    return DeckY(s, z) - 0.07f;
}

// One cross-section: five points up the right side and their mirror images down the left,
// anticlockwise seen from the front. Where a wheel arch cuts the side (archY >= 0) the lower
// side steps in behind the tyre.
Section BodySection(const CarStyle& s, float z, float archY) {
    const bool end = AtEnd(s, z);
    // Stations in the last 20 cm drop their top by 12 mm, a first step down before the 70 mm drop
    // at the end itself.
    const bool nearEnd = !end && std::abs(z) > s.length * 0.5f - 0.2f;
    const float w = HalfWidth(s, z);
    const float top = end ? EndTop(s, z) : DeckY(s, z) - (nearEnd ? 0.012f : 0.0f);
    const float bottom = end ? EndBottom(s) : s.groundClearance;
    // The shoulder stays 10 cm under the top and 8 cm under the belt, whichever is lower: top 0.75
    // and belt 0.9 give 0.65.
    const float shoulder = std::min(top - 0.1f, s.belt - 0.08f);
    // Depth of the wheel well: the tyre's width plus 7 cm in from the side.
    const float inner = w - s.tyreWidth - 0.07f;
    std::vector<glm::vec2> right;
    if (archY >= 0) {
        // Both branches must give five points, because Loft joins sections point by point and an
        // arch section sits next to a plain one.
        right = {
            {inner, bottom}, {inner, archY - 0.02f}, {w, archY}, {w, shoulder}, {w - 0.07f, top}};
    } else {
        const float low = s.groundClearance + 0.16f;
        // The sill curves out over three points. At an end, bottom + 0.1 is clearance + 0.22 and
        // beats low; elsewhere low wins at clearance + 0.16. Either way the heights keep rising.
        right = {{w - 0.1f, bottom},
                 {w - 0.02f, bottom + 0.08f},
                 {w, std::max(low, bottom + 0.1f)},
                 {w, shoulder},
                 {w - 0.07f, top}};
    }
    Section out;
    for (const glm::vec2& p : right)
        out.emplace_back(p.x, p.y, z);
    // Walking the right side backwards brings the outline down the left, so the ten points form
    // one closed loop.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        out.emplace_back(-it->x, it->y, z);
    return out;
}

// A place along the car where the body gets a cross-section, with the height of the wheel arch's
// edge there.
struct Station {
    float z;
    float archY;  // below zero: no arch here
};

// The rear axle comes first; the wheelbase is measured back from the front one.
std::vector<float> Axles(const CarStyle& s) {
    return {s.frontAxle - s.wheelBase, s.frontAxle};
}

// Leaves 6 cm between the tyre and the edge of the arch.
float ArchRadius(const CarStyle& s) {
    return s.wheelRadius + 0.06f;
}

// Chooses where to cut the body: both ends, 14 cm inside them, the deck's corners and the feet of
// the two screens, then the arches. The result is sorted by z, as Loft needs, with near duplicates
// merged.
std::vector<Station> BodyStations(const CarStyle& s) {
    const float end = s.length * 0.5f;
    const float ra = ArchRadius(s);
    std::vector<Station> stations;
    for (const float z : {-end, -end + 0.14f, end - 0.14f, end})
        stations.push_back({z, -1});
    for (const glm::vec2& d : s.deck)
        stations.push_back({d.x, -1});
    for (const float z : {s.screenBase, s.rearBase})
        stations.push_back({z, -1});
    // Stations inside an arch's span give way to the arch's own.
    std::erase_if(stations, [&](const Station& st) {
        for (const float axle : Axles(s))
            if (std::abs(st.z - axle) <= ra + 0.03f) return true;
        return std::abs(st.z) > end + 1e-4f;
    });
    for (const float axle : Axles(s)) {
        // The arch is a half circle around the wheel's centre, sampled more closely near its steep
        // ends. A wheel radius of 0.32 gives ra 0.38: the edge is 0.70 high over the axle, 0.548
        // at f 0.8 and 0.32 at f 1.
        for (const float f : {-1.0f, -0.8f, -0.45f, 0.0f, 0.45f, 0.8f, 1.0f})
            stations.push_back({axle + f * ra, s.wheelRadius + ra * std::sqrt(1.0f - f * f)});
    }
    std::sort(stations.begin(), stations.end(),
              [](const Station& a, const Station& b) { return a.z < b.z; });
    std::vector<Station> kept;
    for (const Station& st : stations) {
        // Stations closer than 4 cm would make slivers, so one of the two goes. An arch or end
        // station replaces its neighbour, anything else is dropped: with the nose at 2.0, a deck
        // point at 1.98 gives way to it.
        if (!kept.empty() && st.z - kept.back().z < 0.04f) {
            if (st.archY >= 0 || AtEnd(s, st.z)) kept.back() = st;
            continue;
        }
        kept.push_back(st);
    }
    return kept;
}

// The glasshouse: its sides lie in one plane each, from the waist in to the roof's edge.
struct Glasshouse {
    // Height and half width at the foot of the side plane (yb, wBase) and at its upper edge
    // (yEdge, wEdge). X and SideNormal need yEdge above yb.
    float yb, yEdge, wBase, wEdge;
    float X(float y) const { return wBase + (wEdge - wBase) * (y - yb) / (yEdge - yb); }
    glm::vec3 SideNormal() const {
        // The plane's slope turned by a right angle. It belongs to the right side and tips upwards
        // where the side leans in; callers flip x for the left.
        return glm::normalize(glm::vec3(yEdge - yb, -(wEdge - wBase), 0));
    }
};

Glasshouse GlasshouseOf(const CarStyle& s) {
    Glasshouse g;
    // The foot sits 6 cm below the belt and 3 cm inside the body's width, so the glasshouse sinks
    // into the lower body instead of ending level with it.
    g.yb = s.belt - 0.06f;
    // Matches the 7 cm that GlassSection takes off the top, so at full roof height the side ends
    // where the chamfer starts.
    g.yEdge = s.roof - 0.07f;
    g.wBase = s.width * 0.5f - 0.03f;
    g.wEdge = s.width * 0.5f - s.tumblehome;
    return g;
}

// Six points: the two sides in the glasshouse's planes, a chamfer to the roof.
Section GlassSection(const CarStyle& s, const Glasshouse& g, float z, float top) {
    // The max keeps the edge above the foot in the low sections at the base of the screens, where
    // there is hardly any side left.
    const float edge = std::max(g.yb + 0.01f, top - 0.07f);
    const float xe = g.X(edge);
    // Nearly upright sides, as a low tumblehome gives, get the narrower chamfer.
    const float chamfer = s.tumblehome < 0.08f ? 0.05f : 0.09f;
    const std::vector<glm::vec2> right{{g.wBase, g.yb}, {xe, edge}, {xe - chamfer, top}};
    Section out;
    for (const glm::vec2& p : right)
        out.emplace_back(p.x, p.y, z);
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        out.emplace_back(-it->x, it->y, z);
    return out;
}

std::vector<Section> GlassSections(const CarStyle& s, const Glasshouse& g) {
    const float low = s.belt + 0.02f;
    // Rear to front. Screens picks these by position: 0 and 1 bound the rear window, 2 and 3 the
    // windscreen.
    return {GlassSection(s, g, s.rearBase, low), GlassSection(s, g, s.roofRear, s.roof),
            GlassSection(s, g, s.roofFront, s.roof), GlassSection(s, g, s.screenBase, low)};
}

// A quad on a panel, moved off it along the outward side and shrunk towards its middle.
std::vector<glm::vec3> Inset(std::vector<glm::vec3> quad, glm::vec3 outward, float shrink) {
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : quad)
        centre += p / static_cast<float>(quad.size());
    // The first three corners must not lie in a line. The outward argument only picks the sign, so
    // a rough direction will do.
    glm::vec3 n = glm::normalize(glm::cross(quad[1] - quad[0], quad[2] - quad[0]));
    if (glm::dot(n, outward) < 0) n = -n;
    // With shrink 0.07 a corner 0.5 m from the middle moves 3.5 cm inwards, which leaves a painted
    // frame around the glass.
    for (glm::vec3& p : quad)
        p = p + (centre - p) * shrink + n * kProud;
    return quad;
}

// A rectangle upright on the car's nose (+1) or tail (-1).
std::vector<glm::vec3> EndQuad(float z, float x0, float x1, float y0, float y1) {
    return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

// Adds the quad and its mirror image. x0 and x1 are distances from the centre line, so both halves
// come from one pair of numbers.
void BothSides(CarMesh& m, int slot, float z, float face, float x0, float x1, float y0, float y1) {
    m.Polygon(slot, EndQuad(z, x0, x1, y0, y1), {0, 0, face});
    m.Polygon(slot, EndQuad(z, -x1, -x0, y0, y1), {0, 0, face});
}

// A quad in the right side's glass plane, between two z lines that may lean with height.
std::vector<glm::vec3> SideQuad(const Glasshouse& g, float y0, float y1, float rear0, float rear1,
                                float front0, float front1, float side) {
    // The offset follows the plane's normal rather than plain x, so the quad stays parallel to a
    // leaning side.
    const glm::vec3 n = g.SideNormal() * kProud;
    const auto at = [&](float z, float y) { return glm::vec3(side * (g.X(y) + n.x), y + n.y, z); };
    return {at(rear0, y0), at(front0, y0), at(front1, y1), at(rear1, y1)};
}

// Front and rear limits of the side glass at a given height, so that the outer windows can slant
// with the pillars.
struct WindowLines {
    float y0, y1;
    float ZFront(float y) const { return Lerp(aFront0, aFront1, (y - yA0) / (yA1 - yA0)); }
    float ZRear(float y) const {
        // rearLimit cuts the glass off with an upright edge wherever the slanting pillar line
        // would run further back.
        return std::max(Lerp(cRear0, cRear1, (y - yA0) / (yA1 - yA0)), rearLimit);
    }
    // The suffix 0 is the z at height yA0 and 1 the z at yA1; heights between them are
    // interpolated.
    float aFront0, aFront1, cRear0, cRear1, yA0, yA1, rearLimit;
};

WindowLines SideWindowLines(const CarStyle& s, const Glasshouse& g) {
    WindowLines l;
    l.y0 = s.belt + 0.03f;
    // A windowTop of zero or less means unset, and the glass then ends 5 cm under the side's upper
    // edge.
    l.y1 = s.windowTop > 0 ? s.windowTop : g.yEdge - 0.05f;
    l.yA0 = g.yb + 0.01f;
    l.yA1 = g.yEdge;
    const float aPillar = s.busDoors ? 0.06f : 0.08f;
    // Two side windows with a rear screen that covers less than 0.5 m in z get the broad 22 cm
    // rear pillar; all others get 10 cm.
    const float cPillar = s.sideWindows == 2 && s.roofRear - s.rearBase < 0.5f ? 0.22f : 0.1f;
    l.aFront0 = s.screenBase - aPillar;
    l.aFront1 = s.roofFront - aPillar;
    l.cRear0 = s.rearBase + cPillar;
    l.cRear1 = s.roofRear + cPillar;
    l.rearLimit = s.sideGlassRear;
    return l;
}

void SideWindows(CarMesh& glass, CarMesh& body, const CarStyle& s, const Glasshouse& g,
                 float side) {
    const WindowLines l = SideWindowLines(s, g);
    // The dividing lines are spread over the glass's length at its top edge.
    const float from = l.ZRear(l.y1);
    const float to = l.ZFront(l.y1);
    const float pillar = s.busDoors ? 0.07f : 0.05f;
    const glm::vec3 out = g.SideNormal() * glm::vec3(side, 1, 1);
    // At least one window is made, which also keeps split from dividing by zero.
    const int n = std::max(1, s.sideWindows);
    for (int i = 0; i < n; ++i) {
        // Front windows are the longer ones, as doors are.
        const auto split = [&](int k) {
            const float t = static_cast<float>(k) / static_cast<float>(n);
            return Lerp(from, to, n == 1 || s.busDoors ? t : std::pow(t, 0.92f));
        };
        const bool first = i == 0;
        const bool last = i == n - 1;
        // Only the outermost edges lean with the pillars; the inner ones are upright, since split
        // ignores height.
        const float r0 = first ? l.ZRear(l.y0) : split(i) + pillar;
        const float r1 = first ? l.ZRear(l.y1) : split(i) + pillar;
        // Glass stops short of the dividing line on each side by the pillar's half width. With
        // pillar 0.05 and a line at 0.4 it ends at 0.35 and resumes at 0.45, and the black strip
        // fills the gap. Both stand equally proud, so they must not overlap.
        const float f0 = last ? l.ZFront(l.y0) : split(i + 1) - pillar;
        const float f1 = last ? l.ZFront(l.y1) : split(i + 1) - pillar;
        glass.Polygon(0, SideQuad(g, l.y0, l.y1, r0, r1, f0, f1, side), out);
        if (!last) {
            // Black pillars between the side windows.
            const float z = split(i + 1);
            body.Polygon(1,
                         SideQuad(g, g.yb + 0.06f, g.yEdge - 0.01f, z - pillar, z - pillar,
                                  z + pillar, z + pillar, side),
                         out);
        }
    }
}

void Doors(CarMesh& glass, const CarStyle& s, const Glasshouse& g) {
    // Coach doors on the kerb side: glass from the step to the roof line.
    const float w = s.width * 0.5f + kProud;
    // The first door hangs on the front axle and clears the arch while ArchRadius is under 0.75 m;
    // the second has fixed z values whatever the style.
    for (const auto& [z0, z1] :
         {std::pair{s.frontAxle + 0.75f, s.frontAxle + 1.9f}, std::pair{-0.35f, 0.85f}}) {
        glass.Polygon(0,
                      {{w, s.groundClearance + 0.12f, z0},
                       {w, s.groundClearance + 0.12f, z1},
                       {w, g.yEdge - 0.05f, z1},
                       {w, g.yEdge - 0.05f, z0}},
                      {1, 0, 0});
    }
}

void Screens(CarMesh& glass, const CarStyle& s, const std::vector<Section>& gs, bool split) {
    // The middle strip of the glasshouse sections (points 2 and 3) at the windscreen and at
    // the rear window.
    const auto strip = [&](const Section& a, const Section& b) {
        // Ordered low right, low left, high left, high right; the split rear doors below rely on
        // that order.
        return std::vector<glm::vec3>{a[2], a[3], b[3], b[2]};
    };
    // The direction tips up as well as forwards because the screen may lie flat; it only chooses
    // the side to face.
    glass.Polygon(0, Inset(strip(gs[2], gs[3]), {0, 0.3f, 1}, 0.07f), {0, 0.3f, 1});
    const std::vector<glm::vec3> rear = Inset(strip(gs[0], gs[1]), {0, 0.3f, -1}, 0.1f);
    if (!split) {
        glass.Polygon(0, rear, {0, 0.3f, -1});
        return;
    }
    // Two rear doors, each with its window.
    const glm::vec3 midLow = (rear[0] + rear[1]) * 0.5f;
    const glm::vec3 midHigh = (rear[2] + rear[3]) * 0.5f;
    const glm::vec3 gap(0.05f, 0, 0);
    // The gap moves each half 5 cm off the centre line, leaving 10 cm of paint between the panes.
    glass.Polygon(0, {rear[0], midLow + gap, midHigh + gap, rear[3]}, {0, 0, -1});
    glass.Polygon(0, {midLow - gap, rear[1], rear[2], midHigh - gap}, {0, 0, -1});
    (void)s;
}

// Plates, grille, intakes and bumpers on the nose and the tail, and the lamps in step.
void EndDetails(CarMesh& body, CarMesh& lights, const CarStyle& s) {
    // Body slots are 1 for trim and 2 for plates; light slots are 0 head, 1 tail and 2 indicator.
    const float end = s.length * 0.5f;
    const float bottom = EndBottom(s);
    for (const float face : {1.0f, -1.0f}) {
        const float zEnd = face * end;
        const float z = zEnd + face * kProud;
        const float w = HalfWidth(s, zEnd);
        const float top = EndTop(s, zEnd);
        const float h = top - bottom;
        const float plate0 = bottom + 0.12f * h;
        const float plate1 = plate0 + 0.11f;
        // Two millimetres further out than the trim, so the surfaces do not coincide where the
        // plate crosses it.
        body.Polygon(2, EndQuad(z + face * 0.002f, -0.26f, 0.26f, plate0, plate1), {0, 0, face});
        if (face > 0) {
            // Lamps hang 4 cm under the edge but no higher than 0.8 m, and stay 4 cm clear of the
            // plate. With bottom 0.27 and top 0.68 the plate ends at 0.429 and the lamps span 0.49
            // to 0.64.
            const float lamp1 = std::min(top - 0.04f, 0.8f);
            const float lamp0 = std::max(plate1 + 0.04f, lamp1 - 0.15f);
            body.Polygon(1, EndQuad(z, -0.42f * w, 0.42f * w, lamp0, lamp1 - 0.01f), {0, 0, 1});
            BothSides(body, 1, z, 1, 0.36f * w, 0.72f * w, bottom + 0.04f, plate1 - 0.02f);
            BothSides(lights, 0, z, 1, 0.5f * w, 0.86f * w, lamp0, lamp1);
            // Starts at 0.76 of the half width, outside the intakes that end at 0.72.
            BothSides(lights, 2, z, 1, 0.76f * w, 0.88f * w, bottom + 0.04f, bottom + 0.1f);
        } else {
            body.Polygon(1, EndQuad(z, -0.88f * w, 0.88f * w, bottom + 0.01f, bottom + 0.1f),
                         {0, 0, -1});
            // A bus has its tail lamps at a fixed 0.6 to 1.0 m, since its top edge can be far
            // above lamp height.
            const float lamp1 = s.busDoors ? 1.0f : top - 0.03f;
            const float lamp0 = lamp1 - (s.busDoors ? 0.4f : 0.15f);
            BothSides(lights, 1, z, -1, 0.56f * w, 0.9f * w, lamp0, lamp1);
            BothSides(lights, 2, z, -1, 0.56f * w, 0.68f * w, lamp0 - 0.07f, lamp0 - 0.01f);
        }
    }
}

void SideDetails(CarMesh& body, const CarStyle& s) {
    const float ra = ArchRadius(s);
    // The strip runs between the two arches with 5 cm to spare at each, so the wheelbase must
    // exceed two arch radii plus 10 cm.
    const float z0 = s.frontAxle - s.wheelBase + ra + 0.05f;
    const float z1 = s.frontAxle - ra - 0.05f;
    // Just above clearance + 0.16, where BodySection reaches full width, so the strip lies against
    // the flat part of the side.
    const float y0 = s.groundClearance + 0.18f;
    for (const float side : {1.0f, -1.0f}) {
        const float x = side * (s.width * 0.5f + 0.004f);
        body.Polygon(1, {{x, y0, z0}, {x, y0, z1}, {x, y0 + 0.08f, z1}, {x, y0 + 0.08f, z0}},
                     {side, 0, 0});
        // Door mirrors on the waist just behind the windscreen.
        const float mirror = s.busDoors ? 0.14f : 0.1f;
        // The box is 20 cm wide and centred 2 cm outside the body, so 8 cm of it reaches inwards
        // and joins it to the car.
        body.Box(0, {side * (s.width * 0.5f + 0.02f), s.belt + mirror * 0.6f, s.screenBase - 0.16f},
                 {0.2f, mirror, 0.08f});
    }
    if (s.sideWindows == 3) {
        // Roof rails of an estate.
        for (const float side : {1.0f, -1.0f}) {
            // 14 cm in from the roof's edge is past the chamfer, which takes at most 9 cm, so the
            // rail stands on the flat roof.
            const float x = side * (s.width * 0.5f - s.tumblehome - 0.14f);
            body.Box(1, {x, s.roof + 0.03f, (s.roofFront + s.roofRear) * 0.5f},
                     {0.04f, 0.05f, s.roofFront - s.roofRear - 0.2f});
        }
    }
}

// Returns the finished body, overwrites glassSections and appends to glass and lights, which the
// caller still has to build.
ModelMesh BuildBody(const CarStyle& s, std::vector<Section>& glassSections, CarMesh& glass,
                    CarMesh& lights) {
    CarMesh body("Body", {PaintMaterial(s.paint), mat::kTrim, mat::kPlate});
    std::vector<Section> sections;
    for (const Station& st : BodyStations(s))
        sections.push_back(BodySection(s, st.z, st.archY));
    body.Loft(0, sections);
    const Glasshouse g = GlasshouseOf(s);
    // Must be set before Screens, which cuts the windscreen and rear window out of these sections.
    glassSections = GlassSections(s, g);
    body.Loft(0, glassSections);
    // A sideGlassRear above -5 also means split rear doors; lower values leave the rear window
    // whole.
    Screens(glass, s, glassSections, s.sideGlassRear > -5.0f);
    for (const float side : {1.0f, -1.0f})
        SideWindows(glass, body, s, g, side);
    if (s.busDoors) Doors(glass, s, g);
    EndDetails(body, lights, s);
    SideDetails(body, s);
    return body.Build();
}

// Far away: eight points a section, a notch over each axle instead of round arches.
ModelMesh BuildBodyLod(const CarStyle& s, CarMesh& glassLod) {
    // Same three slots in the same order as BuildBody, so both meshes take one material list.
    CarMesh body("BodyLod", {PaintMaterial(s.paint), mat::kTrim, mat::kPlate});
    const float end = s.length * 0.5f;
    std::vector<float> zs{-end};
    for (const glm::vec2& d : s.deck)
        if (std::abs(d.x) < end - 0.05f) zs.push_back(d.x);
    zs.push_back(end);
    std::sort(zs.begin(), zs.end());
    std::vector<Section> sections;
    for (const float z : zs) {
        const bool atEnd = AtEnd(s, z);
        const float w = HalfWidth(s, z);
        const float top = atEnd ? EndTop(s, z) : DeckY(s, z);
        const float bottom = atEnd ? EndBottom(s) : s.groundClearance;
        const float shoulder = std::min(top - 0.1f, s.belt - 0.08f);
        // Equal to the crown of the detailed arch, 0.32 + 0.38 = 0.70 for a wheel radius of 0.32.
        // Every section slants from the well's depth at the bottom out to full width here.
        const float knee = s.wheelRadius + ArchRadius(s);
        const std::vector<glm::vec2> right{
            {w - s.tyreWidth - 0.07f, bottom}, {w, knee}, {w, shoulder}, {w - 0.07f, top}};
        Section section;
        for (const glm::vec2& p : right)
            section.emplace_back(p.x, p.y, z);
        for (auto it = right.rbegin(); it != right.rend(); ++it)
            section.emplace_back(-it->x, it->y, z);
        sections.push_back(section);
    }
    body.Loft(0, sections);
    const Glasshouse g = GlasshouseOf(s);
    const float low = s.belt + 0.02f;
    std::vector<Section> gs;
    for (const auto& [z, top] : {std::pair{s.rearBase, low}, std::pair{s.roofRear, s.roof},
                                 std::pair{s.roofFront, s.roof}, std::pair{s.screenBase, low}}) {
        // One point 6 cm inside the side plane replaces the chamfer's two, making four points a
        // section.
        const float xTop = g.X(std::max(g.yb + 0.01f, top - 0.07f)) - 0.06f;
        gs.push_back({{g.wBase, g.yb, z}, {xTop, top, z}, {-xTop, top, z}, {-g.wBase, g.yb, z}});
    }
    body.Loft(0, gs);
    for (const float face : {1.0f, -1.0f}) {
        const float z = face * (end + kProud);
        const float bottom = EndBottom(s);
        body.Polygon(2, EndQuad(z, -0.26f, 0.26f, bottom + 0.05f, bottom + 0.16f), {0, 0, face});
        // Starts 2 cm above the plate, so both can lie in the same plane. These quads also fill
        // the trim and plate slots.
        body.Polygon(1, EndQuad(z, -0.5f, 0.5f, bottom + 0.18f, bottom + 0.26f), {0, 0, face});
    }
    const auto strip = [&](const Section& a, const Section& b) {
        return std::vector<glm::vec3>{a[1], a[2], b[2], b[1]};
    };
    glassLod.Polygon(0, Inset(strip(gs[2], gs[3]), {0, 0.3f, 1}, 0.08f), {0, 0.3f, 1});
    glassLod.Polygon(0, Inset(strip(gs[0], gs[1]), {0, 0.3f, -1}, 0.1f), {0, 0.3f, -1});
    const WindowLines l = SideWindowLines(s, g);
    for (const float side : {1.0f, -1.0f}) {
        // One pane per side, from the rear limit to the front one, without pillars.
        glassLod.Polygon(0,
                         SideQuad(g, l.y0, l.y1, l.ZRear(l.y0), l.ZRear(l.y1), l.ZFront(l.y0),
                                  l.ZFront(l.y1), side),
                         g.SideNormal() * glm::vec3(side, 1, 1));
    }
    return body.Build();
}

// A tyre along x with rounded shoulders and an alloy rim on its outer (+x) face.
ModelMesh BuildWheel(const CarStyle& s, bool lod) {
    CarMesh wheel(lod ? "WheelLod" : "Wheel", {mat::kRubber, mat::kRim});
    const int segments = lod ? 8 : 12;
    const float r = s.wheelRadius;
    const float half = s.tyreWidth * 0.5f;
    const auto ring = [&](float x, float radius) {
        Section out;
        for (int i = 0; i < segments; ++i) {
            const float a =
                2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
            out.emplace_back(x, radius * std::cos(a), radius * std::sin(a));
        }
        return out;
    };
    if (lod) {
        wheel.Loft(0, {ring(-half, r), ring(half, r)});
    } else {
        // The outer 3 cm on each side fall 4 cm in radius, so the tyre must be wider than 6 cm.
        wheel.Loft(0, {ring(-half, r - 0.04f), ring(-half + 0.03f, r), ring(half - 0.03f, r),
                       ring(half, r - 0.04f)});
    }
    // The tyre's own cap lies at half, the rim 3 mm beyond it and the dark shapes 2 mm beyond
    // that, so no two layers coincide.
    const float face = half + 0.003f;
    wheel.Polygon(1, ring(face, r * 0.66f), {1, 0, 0});
    if (!lod) {
        // Dark openings between five spokes and a dark hub.
        for (int k = 0; k < 5; ++k) {
            // Openings repeat every 72 degrees and give up 0.22 rad at each side, leaving spokes
            // of 0.44 rad, about 25 degrees, between openings of about 47.
            const float a0 = 2.0f * kPi * static_cast<float>(k) / 5.0f + 0.22f;
            const float a1 = a0 + 2.0f * kPi / 5.0f - 0.44f;
            const auto at = [&](float a, float radius) {
                return glm::vec3(face + 0.002f, radius * std::cos(a), radius * std::sin(a));
            };
            wheel.Polygon(0,
                          {at(a0, r * 0.28f), at(a1, r * 0.28f), at(a1, r * 0.56f),
                           at((a0 + a1) * 0.5f, r * 0.6f), at(a0, r * 0.56f)},
                          {1, 0, 0});
        }
        Section hub = ring(face + 0.002f, r * 0.13f);
        wheel.Polygon(0, hub, {1, 0, 0});
    }
    // Eight tread faces turn 45 degrees from one to the next, more than this crease, so the
    // distant wheel stays faceted.
    return wheel.Build(30.0f);
}

}  // namespace

std::string PaintMaterial(const std::string& colour) {
    return "Traffic/Paint/" + colour;
}

// The style is only read, and each call starts from empty meshes, so cars do not affect each
// other.
CarMeshes BuildCar(const CarStyle& style) {
    CarMeshes m;
    CarMesh glass("Glass", {mat::kGlass});
    CarMesh glassLod("GlassLod", {mat::kGlass});
    CarMesh lights("Lights", {mat::kHeadLamp, mat::kTailLamp, mat::kIndicator});
    std::vector<Section> glassSections;
    m.body = BuildBody(style, glassSections, glass, lights);
    m.bodyLod = BuildBodyLod(style, glassLod);
    // Glass and lights are complete only now that both bodies have added their panes and lamps.
    // The 10 degree crease keeps panes that meet at a clear angle flat.
    m.glass = glass.Build(10.0f);
    m.glassLod = glassLod.Build(10.0f);
    m.lights = lights.Build(10.0f);
    m.wheel = BuildWheel(style, false);
    m.wheelLod = BuildWheel(style, true);
    return m;
}

}  // namespace lh::cargen
