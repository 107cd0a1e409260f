/*
 * Builds the geometry of the trailers and their wheels from boxes, cylinders, panels and lofts,
 * with x across, y up from the ground and z towards the front. A pass of Build collects shapes in
 * the separate builders of Parts, where a switch on the kind adds what is special to it, and then
 * turns the builders into meshes. BuildTrailer runs a full and a reduced pass and keeps just the
 * body of the second, as the distant mesh. Along with the meshes go the axle positions, collider
 * boxes and balance height, which must agree with the drawn shapes.
 */
#include "TrailerModel.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "Palette.h"
#include "TruckModel.h"

namespace lh::vehiclegen {
namespace {

constexpr float kHalf = 1.25f;
constexpr float kDeck = 1.35f;  // underside of a standard floor, just above the kingpin

// Positions run from front to rear, 1.3 apart. The order matters: Running takes the first and last
// as the ends of the mudguards, and the template names wheels by index. A count other than 2 or 4,
// even zero, gives three axles.
std::vector<float> Axles(int count) {
    switch (count) {
        case 2:
            return {-4.3f, -5.6f};
        case 4:
            return {-2.8f, -4.1f, -5.4f, -6.7f};
        default:
            return {-3.5f, -4.8f, -6.1f};
    }
}

// The half step puts an edge, not a corner, at angle zero: four segments give corners at 45, 135,
// 225 and 315 degrees. Squash scales the height alone. Rings meant for one loft need equal segment
// counts, as their points are joined in order.
std::vector<glm::vec3> Circle(float radius, float y, float z, int segments, float squash = 1.0f) {
    std::vector<glm::vec3> ring;
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        ring.emplace_back(std::cos(a) * radius, y + std::sin(a) * radius * squash, z);
    }
    return ring;
}

// The shapes of one pass. Each lamp group has its own builder, because the lamps become separate
// objects that are switched one by one. The style is held by reference, so it must outlive this
// object.
struct Parts {
    MeshBuilder body;
    MeshBuilder cargo;
    MeshBuilder tail{{mat::kLampTail}};
    MeshBuilder reverse{{mat::kLampReverse}};
    MeshBuilder left{{mat::kLampIndicator}};
    MeshBuilder right{{mat::kLampIndicator}};
    const TrailerStyle& style;
    std::string paint, accent;
    bool lod;
    std::vector<float> axles;

    // The body is declared first and so is built first. That is why its materials are derived from
    // the parameter: paint and accent do not hold a value yet at that point.
    Parts(const TrailerStyle& s, bool low)
        : body({TrailerBody(s.model), TrailerAccent(s.model), mat::kFrame, mat::kSteel, mat::kTrim,
                mat::kRubber, mat::kLensRed, mat::kLensAmber, mat::kLensClear}),
          cargo({mat::kWood}),
          style(s),
          paint(TrailerBody(s.model)),
          accent(TrailerAccent(s.model)),
          lod(low),
          axles(Axles(s.axles)) {}

    // Copies the body's present transform, so that a glow lands on the lens drawn in the same
    // place. It has to be called before the body's matching Pop, or the lamp would end up near the
    // trailer's origin.
    void Glow(MeshBuilder& glow, const std::string& material, glm::vec3 c, glm::vec3 size) {
        glow.Push(body.current());
        glow.Box(material, c, size);
        glow.Pop();
    }

    // Beams, landing legs, kingpin plate, mudguards, guards and the lamps every trailer has.
    void Running(float deckUnderside, float frontZ, float rearZ, bool beams = true) {
        // The beams are 0.4 high and hang from the deck: with the underside at 1.35 they reach
        // down to 0.95. The car transporter turns them off, since they would cut through its lower
        // deck.
        if (beams) {
            for (const float side : {-1.0f, 1.0f})
                body.Box(mat::kFrame, {side * 0.45f, deckUnderside - 0.2f, (frontZ + rearZ) * 0.5f},
                         {0.1f, 0.4f, frontZ - rearZ});
        }
        // The plate's underside is 5 mm above the kingpin's height, and the pin sticks out below
        // it. The template's joint anchor uses the same two constants, so the drawn pin and the
        // pivot stay together.
        body.Box(mat::kFrame, {0, kKingpinHeight + 0.03f, kKingpinZ}, {1.4f, 0.05f, 1.6f});
        body.CylinderY(mat::kSteel, {0, kKingpinHeight - 0.02f, kKingpinZ}, 0.05f, 0.08f, 6);
        // Landing legs.
        for (const float side : {-1.0f, 1.0f}) {
            // The posts run from 0.12 to 1.32. Their place at 0.8 to either side and z 3.8 is
            // repeated in the template's Legs collider.
            body.Box(mat::kFrame, {side * 0.8f, 0.72f, 3.8f}, {0.12f, 1.2f, 0.12f});
            body.Box(mat::kFrame, {side * 0.8f, 0.17f, 3.8f}, {0.3f, 0.06f, 0.3f});
        }
        if (!lod) body.Box(mat::kFrame, {0, 1.0f, 3.8f}, {1.6f, 0.06f, 0.06f});
        // The guards reach 0.7 past the outer axle centres, leaving 0.18 beyond a wheel of radius
        // 0.52. Three axles give -2.8 to -6.8, a strip 4.0 long. Its underside is at 1.14, above
        // the tyre tops at 1.04.
        const float guardFront = axles.front() + 0.7f;
        const float guardBack = axles.back() - 0.7f;
        for (const float side : {-1.0f, 1.0f}) {
            body.Box(mat::kTrim, {side * 1.02f, 1.16f, (guardFront + guardBack) * 0.5f},
                     {0.48f, 0.04f, guardFront - guardBack});
            body.Box(mat::kRubber, {side * 1.02f, 0.6f, guardBack - 0.03f}, {0.46f, 0.56f, 0.02f});
            // The test keeps the rails' length, 3.5 - guardFront, above zero should the axles move
            // forward. With three axles the rails run from -2.8 to 3.5.
            if (!lod && axles.front() + 0.8f < 3.5f) {
                // Side guard between the legs and the wheels.
                body.Box(mat::kSteel, {side * 1.2f, 0.75f, (3.5f + guardFront) * 0.5f},
                         {0.04f, 0.1f, 3.5f - guardFront});
                body.Box(mat::kSteel, {side * 1.2f, 1.05f, (3.5f + guardFront) * 0.5f},
                         {0.04f, 0.1f, 3.5f - guardFront});
            }
        }
        // Rear under-run bar and lamp clusters.
        body.Box(mat::kFrame, {0, 0.55f, rearZ + 0.15f}, {2.2f, 0.12f, 0.1f});
        for (const float side : {-1.0f, 1.0f}) {
            // Inside this transform the lens offsets are small and the sign mirrors them. Amber at
            // +0.17 ends up on the outer side, the clear lens at -0.23 on the inner side, with red
            // between them, on the left and right alike.
            body.Push(Translate({side * 0.85f, 0.85f, rearZ + 0.08f}));
            body.Box(mat::kTrim, {0, 0, 0}, {0.56f, 0.16f, 0.06f});
            body.Box(mat::kLensRed, {side * -0.08f, 0, -0.035f}, {0.24f, 0.12f, 0.02f});
            body.Box(mat::kLensAmber, {side * 0.17f, 0, -0.035f}, {0.12f, 0.12f, 0.02f});
            body.Box(mat::kLensClear, {side * -0.23f, 0, -0.035f}, {0.06f, 0.12f, 0.02f});
            if (!lod) {
                // The glows are a little smaller than the lenses and start at the lens's rear
                // face, 0.045 behind the cluster's centre. An active lamp therefore covers its
                // lens and does not share a surface with it, which would flicker.
                Glow(tail, mat::kLampTail, {side * -0.08f, 0, -0.05f}, {0.23f, 0.11f, 0.01f});
                Glow(side < 0 ? left : right, mat::kLampIndicator, {side * 0.17f, 0, -0.05f},
                     {0.11f, 0.11f, 0.01f});
                Glow(reverse, mat::kLampReverse, {side * -0.23f, 0, -0.05f}, {0.05f, 0.11f, 0.01f});
            }
            body.Pop();
            if (!lod) {
                // Four markers on each side, spread evenly between points 1 m inside the two ends.
                // A length of 13.6 leaves 11.6 to divide by three, so they stand about 3.87 apart.
                for (int i = 0; i < 4; ++i) {
                    const float z =
                        rearZ + 1.0f + (frontZ - rearZ - 2.0f) * static_cast<float>(i) / 3.0f;
                    body.Box(mat::kLensAmber, {side * 1.23f, deckUnderside - 0.1f, z},
                             {0.03f, 0.05f, 0.08f});
                }
            }
        }
    }

    // A closed box body from the floor to top: sides in the body material.
    void BoxBody(float bottom, float top, float front, float rear, bool ribs) {
        // The floor fills 1.35 to 1.51, and callers pass 1.51 as the bottom so that the walls
        // stand on it.
        body.Box(mat::kFrame, {0, kDeck + 0.08f, (front + rear) * 0.5f},
                 {2.5f, 0.16f, front - rear});
        // The painted box is slightly narrower and 0.08 shorter than the floor. Its ends lie
        // inside the accent panels, which keeps the two colours from lying in one plane and
        // flickering.
        body.Box(paint, {0, (bottom + top) * 0.5f, (front + rear) * 0.5f},
                 {2.48f, top - bottom, front - rear - 0.08f});
        body.Box(accent, {0, top + 0.02f, (front + rear) * 0.5f}, {2.5f, 0.06f, front - rear});
        body.Box(accent, {0, (bottom + top) * 0.5f, front - 0.02f}, {2.5f, top - bottom, 0.06f});
        body.Box(accent, {0, (bottom + top) * 0.5f, rear + 0.02f}, {2.5f, top - bottom, 0.06f});
        // The distant body stops here: floor, walls, roof and end panels carry the outline, and
        // the thin bars would hardly show.
        if (lod) return;
        // Rear doors with their locking bars, corner posts.
        body.Box(mat::kTrim, {0, (bottom + top) * 0.5f, rear - 0.015f},
                 {0.02f, top - bottom, 0.02f});
        for (const float x : {-0.9f, -0.35f, 0.35f, 0.9f})
            body.Box(mat::kSteel, {x, (bottom + top) * 0.5f, rear - 0.03f},
                     {0.04f, top - bottom - 0.2f, 0.03f});
        // The posts and rails stand slightly proud of the painted sides, so they show as edges.
        for (const float side : {-1.0f, 1.0f}) {
            for (const float z : {front - 0.05f, rear + 0.05f})
                body.Box(mat::kSteel, {side * 1.235f, (bottom + top) * 0.5f, z},
                         {0.04f, top - bottom + 0.04f, 0.1f});
            body.Box(mat::kSteel, {side * 1.25f, top - 0.03f, (front + rear) * 0.5f},
                     {0.03f, 0.08f, front - rear});
            body.Box(mat::kSteel, {side * 1.25f, bottom + 0.03f, (front + rear) * 0.5f},
                     {0.03f, 0.08f, front - rear});
        }
        (void)ribs;
    }

    // Four rings make the shell: two full ones at the ends of the straight part and two at 0.55 of
    // the radius, 0.35 further out. The finished tank is thus 0.7 longer than front minus rear.
    void Tank(float radius, float centreY, float front, float rear, int segments) {
        // The same count goes into each ring, so that they can be lofted together. The reduced
        // pass turns 20 segments into 10 and 18 into 9.
        const int n = lod ? segments / 2 : segments;
        body.Loft(paint, {Circle(radius * 0.55f, centreY, rear - 0.35f, n),
                          Circle(radius, centreY, rear, n), Circle(radius, centreY, front, n),
                          Circle(radius * 0.55f, centreY, front + 0.35f, n)});
        if (lod) return;
        // The bands are 0.02 larger than the shell so that they lie on top of it. A tank from -6.3
        // to 5.9 gets five, at -5.3, -2.9, -0.5, 1.9 and 4.3; the next, at 6.7, would be past the
        // limit of 5.4.
        for (float z = rear + 1.0f; z < front - 0.5f; z += 2.4f)
            body.Loft(mat::kSteel, {Circle(radius + 0.02f, centreY, z - 0.05f, n),
                                    Circle(radius + 0.02f, centreY, z + 0.05f, n)});
        body.Box(mat::kSteel, {0, centreY + radius + 0.05f, (front + rear) * 0.5f},
                 {0.6f, 0.04f, front - rear - 0.6f});
        // Lids sit on the crown at wider steps: the same tank gets three, at -4.8, -1.3 and 2.2.
        for (float z = rear + 1.5f; z < front - 1.0f; z += 3.5f)
            body.CylinderY(mat::kSteel, {0, centreY + radius, z}, 0.28f, 0.16f, 10);
        // Ladder at the back.
        for (const float x : {-0.2f, 0.2f})
            body.Box(mat::kSteel, {x, centreY, rear - 0.45f}, {0.04f, radius * 2.0f, 0.04f});
        // The rungs start 0.2 above the tank's lowest point and stop below its crown. The ladder
        // stands 0.1 behind the narrowed end of the shell.
        for (float y = centreY - radius + 0.2f; y < centreY + radius; y += 0.3f)
            body.Box(mat::kSteel, {0, y, rear - 0.45f}, {0.4f, 0.03f, 0.03f});
    }

    // The position is the spot on the deck under the middle of the car: the wheels have a radius
    // of 0.3 and are centred 0.3 above it. The car faces +z.
    void Car(glm::vec3 at, const std::string& material) {
        cargo.Box(material, at + glm::vec3(0, 0.35f, 0), {1.7f, 0.5f, 4.1f});
        // The cabin is a loft between its left and right outlines, so the points must come in the
        // same order in both. It starts at 0.6, the top of the lower body, and narrows from 0.8 to
        // 0.7 on each side.
        cargo.Loft(material,
                   {{at + glm::vec3(-0.8f, 0.6f, 1.0f), at + glm::vec3(-0.7f, 1.05f, 0.5f),
                     at + glm::vec3(-0.7f, 1.05f, -0.9f), at + glm::vec3(-0.8f, 0.6f, -1.6f)},
                    {at + glm::vec3(0.8f, 0.6f, 1.0f), at + glm::vec3(0.7f, 1.05f, 0.5f),
                     at + glm::vec3(0.7f, 1.05f, -0.9f), at + glm::vec3(0.8f, 0.6f, -1.6f)}});
        cargo.Panel(mat::kGlass,
                    {at + glm::vec3(-0.68f, 0.64f, 0.99f), at + glm::vec3(0.68f, 0.64f, 0.99f),
                     at + glm::vec3(0.6f, 1.02f, 0.52f), at + glm::vec3(-0.6f, 1.02f, 0.52f)},
                    {0, 0.8f, 0.5f});
        for (const float x : {-0.78f, 0.78f}) {
            for (const float z : {1.3f, -1.3f})
                cargo.CylinderX(mat::kRubber, at + glm::vec3(x, 0.3f, z), 0.3f, 0.2f, 8);
        }
    }
};

// One pass for one level of detail. Each case draws its shapes and then adjusts the collider
// limits and the balance height, which are turned into results after the switch.
TrailerMeshes Build(const TrailerStyle& s, bool lod) {
    Parts p(s, lod);
    TrailerMeshes out;
    // Starting values for a standard closed body. The top also sets the wall height of Curtain and
    // Reefer, whereas for the other kinds it describes shapes that are drawn with their own
    // numbers.
    float top = 4.0f;
    float colliderBottom = kDeck;
    out.centerOfMassHeight = 2.0f;
    switch (s.kind) {
        case TrailerKind::Curtain:
            p.Running(kDeck, kTrailerFront, kTrailerRear);
            p.BoxBody(kDeck + 0.16f, top, kTrailerFront, kTrailerRear, false);
            if (!lod) {
                // The straps reach from 1.55 to 3.85, just inside the walls, which run from 1.51
                // to 4.0.
                for (float z = kTrailerRear + 1.2f; z < kTrailerFront - 0.6f; z += 1.35f) {
                    for (const float side : {-1.0f, 1.0f})
                        p.body.Box(mat::kTrim, {side * 1.25f, 2.7f, z}, {0.02f, 2.3f, 0.04f});
                }
            }
            break;
        case TrailerKind::Reefer:
            p.Running(kDeck, kTrailerFront, kTrailerRear);
            p.BoxBody(kDeck + 0.16f, top, kTrailerFront - 0.05f, kTrailerRear, false);
            // The cooling unit stands 0.4 out in front of the body, beyond the collider's front
            // face. Its grille and fans follow in thin layers, each further forward than the last,
            // so that no two share a plane.
            p.body.Box(p.accent, {0, 3.3f, kTrailerFront + 0.2f}, {1.9f, 1.2f, 0.4f});
            p.body.Box(mat::kTrim, {0, 3.3f, kTrailerFront + 0.41f}, {1.6f, 0.9f, 0.02f});
            if (!lod) {
                for (const float side : {-1.0f, 1.0f}) {
                    p.body.Box(p.accent, {side * 1.25f, 2.1f, -0.2f}, {0.02f, 0.25f, 13.2f});
                    p.body.CylinderZ(mat::kFrame, {side * 0.45f, 3.3f, kTrailerFront + 0.43f}, 0.3f,
                                     0.02f, 12);
                }
                p.body.Box(mat::kFrame, {0.0f, 0.9f, 1.5f}, {0.9f, 0.5f, 0.9f});
            }
            break;
        case TrailerKind::Container:
            p.Running(kDeck, kTrailerFront, kTrailerRear);
            // The box runs from 5.8 to -6.4, and the end panels are centred on those two faces.
            // Moving or resizing it means changing the panels, corner blocks and door bars too, as
            // they have their own numbers.
            p.body.Box(p.paint, {0, 2.75f, -0.3f}, {2.44f, 2.6f, 12.2f});
            p.body.Box(p.accent, {0, 2.75f, 5.8f}, {2.44f, 2.6f, 0.04f});
            p.body.Box(p.accent, {0, 2.75f, -6.4f}, {2.44f, 2.6f, 0.04f});
            if (!lod) {
                for (const float x : {-1.2f, 1.2f}) {
                    for (const float y : {1.5f, 4.0f}) {
                        for (const float z : {5.75f, -6.35f})
                            p.body.Box(mat::kFrame, {x, y, z}, {0.1f, 0.12f, 0.16f});
                    }
                }
                for (const float x : {-0.9f, -0.35f, 0.35f, 0.9f})
                    p.body.Box(mat::kSteel, {x, 2.75f, -6.44f}, {0.04f, 2.4f, 0.03f});
                p.body.Box(mat::kTrim, {0, 2.75f, -6.43f}, {0.02f, 2.6f, 0.02f});
            }
            // The container's upper face: 2.75 plus half of 2.6.
            top = 4.05f;
            break;
        case TrailerKind::FoodTank:
            p.Running(kDeck, kTrailerFront, kTrailerRear);
            p.Tank(1.15f, 2.6f, 5.9f, -6.3f, 20);
            // This cradle reaches from 1.35 up to 1.65. The tank's lowest point is at 1.45, so the
            // two overlap and no gap shows under the curve.
            p.body.Box(mat::kFrame, {0, 1.5f, -0.2f}, {1.4f, 0.3f, 12.4f});
            // The shell ends at 3.75 and the lids at 3.83, so the collider covers both.
            top = 3.9f;
            out.centerOfMassHeight = 2.2f;
            break;
        case TrailerKind::CementTank: {
            p.Running(kDeck, kTrailerFront, kTrailerRear);
            p.Tank(1.25f, 2.85f, 5.6f, -6.2f, 18);
            const int n = lod ? 8 : 12;
            for (const float z : {3.2f, -0.4f, -4.0f}) {
                // The hopper is lofted along z and then tipped upright by the quarter turn. Its
                // wide mouth, at 1.9, is hidden inside the tank, whose underside is at 1.6, and
                // its narrow outlet ends 0.9 lower at 1.0, the height of the pipe drawn next.
                p.body.Push(Translate({0, 1.9f, z}) * RotateX(90.0f));
                p.body.Loft(p.accent, {Circle(1.05f, 0.0f, 0.0f, n), Circle(0.25f, 0.0f, 0.9f, n)});
                p.body.Pop();
            }
            p.body.CylinderZ(mat::kSteel, {0.5f, 1.0f, -0.4f}, 0.08f, 9.0f, 6);
            top = 4.2f;
            // The collider starts at the underside of the tank, so the hoppers hang below it.
            colliderBottom = 1.6f;
            out.centerOfMassHeight = 2.3f;
            break;
        }
        case TrailerKind::Logs: {
            p.Running(kDeck, kTrailerFront, kTrailerRear);
            p.body.Box(p.paint, {0, kDeck + 0.08f, -0.2f}, {2.4f, 0.16f, 13.6f});
            // Cross beams 2.95 apart, each with a stake at both ends. The stakes reach 3.8, which
            // is also the top of the collider.
            for (float z = kTrailerRear + 0.6f; z < kTrailerFront; z += 2.95f) {
                p.body.Box(mat::kSteel, {0, kDeck + 0.25f, z}, {2.5f, 0.18f, 0.2f});
                for (const float side : {-1.0f, 1.0f})
                    p.body.Box(mat::kSteel, {side * 1.18f, 2.6f, z}, {0.1f, 2.4f, 0.12f});
            }
            p.body.Box(p.paint, {0, 2.4f, kTrailerFront - 0.1f}, {2.5f, 2.0f, 0.12f});
            int index = 0;
            // Two stacks of logs 6.2 long: one from -6.7 to -0.5 and one from -0.1 to 6.1, with
            // 0.4 between them.
            for (const float z0 : {-3.6f, 3.0f}) {
                for (int row = 0; row < (lod ? 2 : 4); ++row) {
                    // The integer division narrows the pile as it rises: rows 0 to 3 hold 5, 4, 4
                    // and 3 logs.
                    const int count = 5 - (row + 1) / 2;
                    for (int i = 0; i < count; ++i) {
                        // Varies the thickness without random numbers, so each run gives the same
                        // mesh. The remainder goes 0, 1, 2 and repeats, which gives radii of 0.20,
                        // 0.23 and 0.26. The index carries on over rows and stacks.
                        const float r = 0.2f + 0.03f * static_cast<float>((index++ * 7) % 3);
                        const float x =
                            -0.92f + (1.84f / static_cast<float>(count - 1 > 0 ? count - 1 : 1)) *
                                         static_cast<float>(i);
                        const float y = kDeck + 0.55f + static_cast<float>(row) * 0.42f;
                        p.cargo.CylinderZ(mat::kWood, {x, y, z0}, r, 6.2f, lod ? 6 : 9);
                        if (!lod) {
                            for (const float end : {1.0f, -1.0f}) {
                                // The cut face sits 0.01 beyond the log's end at 3.1 and is
                                // slightly smaller, so bark shows round it. The sign gives both
                                // its place and the way it faces.
                                p.cargo.Push(Translate({x, y, z0 + end * 3.11f}));
                                p.cargo.Panel(mat::kLogEnd, Circle(r * 0.95f, 0, 0, 9),
                                              {0, 0, end});
                                p.cargo.Pop();
                            }
                        }
                    }
                }
            }
            top = 3.8f;
            break;
        }
        case TrailerKind::Flatbed:
            p.Running(kDeck, kTrailerFront, kTrailerRear);
            p.body.Box(p.accent, {0, kDeck + 0.1f, -0.2f}, {2.5f, 0.2f, 13.6f});
            // The painted box is 0.01 wider on each side than the deck above and covers 1.34 to
            // 1.46, so it shows as a coloured band round the lower edge.
            p.body.Box(p.paint, {0, kDeck + 0.05f, -0.2f}, {2.52f, 0.12f, 13.64f});
            p.body.Box(p.paint, {0, 2.5f, kTrailerFront - 0.1f}, {2.5f, 2.1f, 0.1f});
            for (const float z : {3.5f, 0.2f, -3.4f}) {
                // The crate stands on the deck's surface at 1.55 and ends at 2.85; the strap is
                // laid directly on that upper face.
                p.cargo.Box(mat::kWood, {0, kDeck + 0.85f, z}, {2.2f, 1.3f, 2.6f});
                if (!lod) {
                    p.cargo.Box(mat::kTrim, {0, kDeck + 1.51f, z}, {2.3f, 0.02f, 0.06f});
                    for (const float side : {-1.0f, 1.0f})
                        p.cargo.Box(mat::kTrim, {side * 1.11f, kDeck + 0.85f, z},
                                    {0.02f, 1.3f, 0.06f});
                }
            }
            top = 3.6f;
            break;
        case TrailerKind::CarTransporter: {
            // The lower deck drops behind the truck; the upper deck runs over it.
            p.Running(kDeck, kTrailerFront, kTrailerRear, false);
            for (const float side : {-1.0f, 1.0f})
                p.body.Box(mat::kFrame, {side * 0.45f, 0.8f, -2.0f}, {0.1f, 0.3f, 10.0f});
            p.body.Box(p.paint, {0, kDeck + 0.1f, 4.8f}, {2.5f, 0.2f, 3.6f});
            p.body.Box(p.paint, {0, 0.98f, -2.0f}, {2.5f, 0.1f, 10.0f});
            p.body.Box(p.paint, {0, 2.75f, -0.2f}, {2.5f, 0.1f, 13.6f});
            for (float z = kTrailerRear + 0.4f; z <= kTrailerFront; z += 2.2f) {
                for (const float side : {-1.0f, 1.0f})
                    p.body.Box(p.accent, {side * 1.2f, 2.1f, z}, {0.1f, 2.3f, 0.12f});
            }
            const std::vector<std::string> paints{"Vehicle/Car0", "Vehicle/Car1", "Vehicle/Car2",
                                                  "Vehicle/Car3", "Vehicle/Car4"};
            int c = 0;
            // The heights passed are the upper faces of the decks: 0.98 + 0.05 = 1.03 here and
            // 2.75 + 0.05 = 2.8 for the upper deck. Raising a deck means raising its cars as well.
            for (const float z : {0.8f, -3.6f})
                p.Car({0, 1.03f, z}, paints[static_cast<std::size_t>(c++ % 5)]);
            // The counter carries on from the lower deck, so the five cars get five different
            // paints. The remainder wraps round to the first should more be added.
            for (const float z : {4.0f, -0.5f, -5.0f})
                p.Car({0, 2.8f, z}, paints[static_cast<std::size_t>(c++ % 5)]);
            top = 3.95f;
            colliderBottom = 1.0f;
            out.centerOfMassHeight = 1.8f;
            // This uses top, so it has to follow its assignment. The box covers 1.35 to 3.95 in
            // height and 3.0 to 6.6 in z, and meets the main collider, which ends at 3.0 when
            // there is a neck.
            out.neck.emplace_back(glm::vec3(0, (kDeck + top) * 0.5f, 4.8f),
                                  glm::vec3(2.5f, top - kDeck, 3.6f));
            break;
        }
        case TrailerKind::OpenTop:
            p.Running(kDeck, kTrailerFront, kTrailerRear);
            p.body.Box(mat::kFrame, {0, kDeck + 0.08f, -0.2f}, {2.5f, 0.16f, 13.6f});
            for (const float side : {-1.0f, 1.0f})
                p.body.Box(p.paint, {side * 1.22f, 2.5f, -0.2f}, {0.06f, 2.0f, 13.5f});
            p.body.Box(p.paint, {0, 2.5f, kTrailerFront - 0.03f}, {2.5f, 2.0f, 0.06f});
            p.body.Box(p.paint, {0, 2.5f, kTrailerRear + 0.03f}, {2.5f, 2.0f, 0.06f});
            if (!lod) {
                for (float z = kTrailerRear + 0.9f; z < kTrailerFront; z += 1.5f) {
                    for (const float side : {-1.0f, 1.0f})
                        p.body.Box(p.accent, {side * 1.26f, 2.5f, z}, {0.04f, 2.0f, 0.1f});
                }
            }
            // The load is a ridge between a front and a rear outline. Its edges at 1.18 stay
            // inside the walls, which start at 1.19, and its crest at 3.35 stays below their rim
            // at 3.5.
            p.cargo.Loft(mat::kGravel, {{{-1.18f, 2.9f, 6.5f},
                                         {-0.6f, 3.35f, 6.0f},
                                         {0.6f, 3.35f, 6.0f},
                                         {1.18f, 2.9f, 6.5f}},
                                        {{-1.18f, 2.9f, -6.9f},
                                         {-0.6f, 3.35f, -6.4f},
                                         {0.6f, 3.35f, -6.4f},
                                         {1.18f, 2.9f, -6.9f}}});
            top = 3.5f;
            break;
        case TrailerKind::Tipper: {
            p.Running(kDeck, kTrailerFront, kTrailerRear);
            std::vector<glm::vec3> half;
            // Traces the trough from the left rim down and up to the right: it starts at x -1.24
            // and y 3.05, is lowest in the middle at 1.70, and ends at x 1.24. The z is filled in
            // afterwards, so that both ends have the same points.
            for (int i = 0; i <= (lod ? 6 : 10); ++i) {
                const float a = 3.14159f * static_cast<float>(i) / static_cast<float>(lod ? 6 : 10);
                half.emplace_back(-std::cos(a) * 1.24f, 3.05f - std::sin(a) * 1.35f, 0.0f);
            }
            std::vector<glm::vec3> front = half;
            std::vector<glm::vec3> back = half;
            for (glm::vec3& q : front)
                q.z = 5.9f;
            for (glm::vec3& q : back)
                q.z = -6.9f;
            p.body.Loft(p.paint, {back, front});
            p.body.Box(mat::kFrame, {0, kDeck + 0.1f, -0.5f}, {1.3f, 0.2f, 12.8f});
            p.body.CylinderY(mat::kChrome, {0, 2.3f, 6.1f}, 0.14f, 1.8f, 8);
            // The gravel is a flat sheet 0.1 below the rim, as nothing beneath it can be seen.
            p.cargo.Panel(mat::kGravel,
                          {{-1.2f, 2.95f, 5.85f},
                           {1.2f, 2.95f, 5.85f},
                           {1.2f, 2.95f, -6.85f},
                           {-1.2f, 2.95f, -6.85f}},
                          {0, 1, 0});
            top = 3.1f;
            // The lowest point of the trough, 3.05 - 1.35.
            colliderBottom = 1.7f;
            break;
        }
        case TrailerKind::LowLoader: {
            // A raised neck over the truck, a low well and a rear deck over the axles.
            p.Running(kDeck, kTrailerFront, 3.4f);
            // The neck, slope and well share their edges: the slope leaves the neck at z 3.4 and
            // meets the well at 2.6, where both run from 0.76 to 1.0 in height. The rear slope
            // does the same between -3.6 and -4.0. A change to one of these parts has to be
            // carried over to its neighbour.
            p.body.Box(p.paint, {0, kDeck + 0.12f, 5.0f}, {2.5f, 0.24f, 3.2f});
            p.body.Loft(p.paint, {{{-1.25f, kDeck, 3.4f},
                                   {-1.25f, kDeck + 0.24f, 3.4f},
                                   {-1.25f, 1.0f, 2.6f},
                                   {-1.25f, 0.76f, 2.6f}},
                                  {{1.25f, kDeck, 3.4f},
                                   {1.25f, kDeck + 0.24f, 3.4f},
                                   {1.25f, 1.0f, 2.6f},
                                   {1.25f, 0.76f, 2.6f}}});
            p.body.Box(p.paint, {0, 0.88f, -0.5f}, {2.5f, 0.24f, 6.2f});
            p.body.Box(p.paint, {0, kDeck + 0.1f, -5.5f}, {2.5f, 0.2f, 3.0f});
            p.body.Loft(p.paint, {{{-1.25f, 0.76f, -3.6f},
                                   {-1.25f, 1.0f, -3.6f},
                                   {-1.25f, kDeck + 0.2f, -4.0f},
                                   {-1.25f, kDeck, -4.0f}},
                                  {{1.25f, 0.76f, -3.6f},
                                   {1.25f, 1.0f, -3.6f},
                                   {1.25f, kDeck + 0.2f, -4.0f},
                                   {1.25f, kDeck, -4.0f}}});
            // The machine it carries: tracks, turntable, cab and arm.
            const std::string machine = p.accent;
            // The tracks stand on the well's floor at 1.0 and end at 1.7, where the machine's body
            // begins.
            for (const float side : {-1.0f, 1.0f})
                p.cargo.Box(mat::kTrim, {side * 0.85f, 1.35f, -0.5f}, {0.6f, 0.7f, 4.2f});
            p.cargo.Box(machine, {0, 2.05f, -0.8f}, {2.3f, 0.7f, 3.0f});
            p.cargo.Box(machine, {-0.6f, 2.85f, 0.2f}, {0.95f, 0.95f, 1.0f});
            p.cargo.Panel(mat::kGlass,
                          {{-1.08f, 2.5f, 0.71f},
                           {-0.12f, 2.5f, 0.71f},
                           {-0.12f, 3.25f, 0.71f},
                           {-1.08f, 3.25f, 0.71f}},
                          {0, 0, 1});
            // The rotation is on the right of the product, so the arm first tilts about its own
            // centre and is then moved into place. The second arm section works in the same way.
            p.cargo.Push(Translate({0.4f, 2.9f, 1.6f}) * RotateX(-35.0f));
            p.cargo.Box(machine, {0, 0, 0}, {0.35f, 0.4f, 3.0f});
            p.cargo.Pop();
            p.cargo.Push(Translate({0.4f, 2.6f, 3.5f}) * RotateX(50.0f));
            p.cargo.Box(machine, {0, 0, 0}, {0.3f, 0.3f, 2.0f});
            p.cargo.Pop();
            p.cargo.Box(mat::kFrame, {0.4f, 1.35f, 4.1f}, {1.2f, 0.5f, 0.6f});
            top = 3.4f;
            colliderBottom = 0.8f;
            out.centerOfMassHeight = 1.6f;
            out.neck.emplace_back(glm::vec3(0, (kDeck + top) * 0.5f, 5.0f),
                                  glm::vec3(2.5f, top - kDeck, 3.2f));
            break;
        }
        case TrailerKind::HeavyHaul: {
            p.Running(kDeck, kTrailerFront, kTrailerRear);
            p.body.Box(p.paint, {0, kDeck + 0.15f, -0.2f}, {2.6f, 0.3f, 13.6f});
            p.body.Box(p.paint, {0, 2.4f, kTrailerFront - 0.1f}, {2.6f, 1.8f, 0.14f});
            // Warning boards and beacons at the corners.
            for (const float side : {-1.0f, 1.0f}) {
                p.body.Box(mat::kLensAmber, {side * 1.2f, 3.4f, kTrailerFront - 0.1f},
                           {0.12f, 0.14f, 0.12f});
                p.body.Box(mat::kLensAmber, {side * 1.2f, 1.8f, kTrailerRear + 0.1f},
                           {0.12f, 0.14f, 0.12f});
            }
            p.body.Box(p.accent, {0, 1.2f, kTrailerRear + 0.05f}, {2.6f, 0.3f, 0.04f});
            // A transformer on cradles, with its cooling fins and bushings.
            p.cargo.Box(mat::kFrame, {0, kDeck + 0.45f, 1.0f}, {2.4f, 0.3f, 0.5f});
            p.cargo.Box(mat::kFrame, {0, kDeck + 0.45f, -3.0f}, {2.4f, 0.3f, 0.5f});
            p.cargo.Box(p.accent, {0, 2.95f, -1.0f}, {2.5f, 2.4f, 5.6f});
            if (!lod) {
                for (float z = -3.4f; z <= 1.4f; z += 0.6f) {
                    for (const float side : {-1.0f, 1.0f})
                        p.cargo.Box(p.accent, {side * 1.33f, 2.85f, z}, {0.16f, 1.8f, 0.05f});
                }
                // The bushings stand on the transformer's lid at 4.15. They rise above the
                // collider, which ends at 4.2.
                for (const float x : {-0.7f, 0.0f, 0.7f})
                    p.cargo.CylinderY(mat::kChrome, {x, 4.45f, -1.8f}, 0.14f, 0.6f, 8);
            }
            top = 4.2f;
            out.centerOfMassHeight = 2.2f;
            break;
        }
    }
    // The body's box; where a neck rises over the truck, the low part ends behind it.
    const float front = out.neck.empty() ? kTrailerFront : 3.0f;
    // Derives centre and size from the same limits, so they cannot drift apart. A curtain trailer,
    // from 1.35 to 4.0, gets a centre at 2.675 and a height of 2.65.
    out.colliderCenter = {0.0f, (colliderBottom + top) * 0.5f, (front + kTrailerRear) * 0.5f};
    out.colliderSize = {2.5f, top - colliderBottom, front - kTrailerRear};
    // Passes on the positions the mudguards were drawn from, so that the template puts the wheels
    // under them.
    out.axles = p.axles;
    // The template refers to the meshes by these names. Builders to which a kind added nothing are
    // built as well, and the template tests the cargo before it makes an object for it.
    out.body = p.body.Build(lod ? "BodyLod" : "Body");
    out.cargo = p.cargo.Build(lod ? "CargoLod" : "Cargo");
    out.tail = p.tail.Build("Tail");
    out.reverse = p.reverse.Build("Reverse");
    out.indicatorLeft = p.left.Build("IndicatorLeft");
    out.indicatorRight = p.right.Build("IndicatorRight");
    return out;
}

}  // namespace

// The reduced pass also makes cargo, but that is dropped, and the lamps come from the full pass.
// The renderer has one material list for both levels of the body, which is why the low body is
// matched against the primitives of the full one before it is stored.
TrailerMeshes BuildTrailer(const TrailerStyle& style) {
    TrailerMeshes full = Build(style, false);
    TrailerMeshes low = Build(style, true);
    low.body.mesh.name = "BodyLod";
    full.bodyLod = MatchPrimitives(low.body, full.body);
    return full;
}

std::vector<BuiltMesh> BuildTrailerWheels() {
    std::vector<BuiltMesh> meshes;
    // The full wheel has to come first, because the reduced one is matched against it through
    // meshes.back(). The conditional below evaluates just the branch it picks, so back() is not
    // called while the list is empty.
    for (const bool lod : {false, true}) {
        MeshBuilder b({mat::kRubber, mat::kRim, mat::kFrame});
        // The radius is the one the template gives the wheel collider, 0.52, so the tyre drawn and
        // the tyre simulated have the same size. The reduced wheel has 8 segments in place of 18.
        AddWheel(b, 0.52f, 0.42f, false, lod ? 8 : 18);
        // WheelModel finds the distant wheel by adding "Lod" to the name of the full one, so these
        // two names belong together.
        BuiltMesh built = b.Build(lod ? "WheelLod" : "Wheel");
        meshes.push_back(lod ? MatchPrimitives(built, meshes.back()) : built);
    }
    return meshes;
}

}  // namespace lh::vehiclegen
