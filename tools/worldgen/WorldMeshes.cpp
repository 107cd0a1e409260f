/*
 * Builds the geometry of the world: ground tiles with their collision, roads with bridges and
 * tunnels, trees, city districts, the hills over tunnels and the rivers. The functions read the
 * terrain, the road network or a city's layout, feed corners and faces to mesh builders, take the
 * finished meshes and then give ranges of indices their material. Ground, roads, vegetation and
 * tunnels are stored relative to the origin passed in, in x and z alone, while heights stay those
 * of the world; districts lie around their own zero point and water uses world positions.
 * Variation comes from noise and hashes of grid cells, so nothing is carried over from one call to
 * the next.
 */
#include "WorldMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "Atlas.h"
#include "Landscape.h"
#include "Polyline.h"
#include "Signs.h"

namespace lh::worldgen {
namespace {

constexpr float kPi = 3.14159265f;

// Points on the map's plane keep the world's z in their y, so y moves to the third place here.
glm::vec3 Lift(glm::vec2 p, float y) {
    return {p.x, y, p.y};
}

// Sorts triangles into one primitive per material, in the materials' order.
void Group(ModelMesh& mesh, const std::vector<int>& triangleMaterial,
           const std::vector<std::string>& materials) {
    // Makes one pass over the triangles per material, which keeps their order within a material.
    // The list must hold one entry per triangle, in the order of the indices: entry t stands for
    // the indices 3t to 3t + 2. A triangle whose number is not in the materials would be left out
    // of the result.
    std::vector<std::uint32_t> sorted;
    sorted.reserve(mesh.indices.size());
    mesh.primitives.clear();
    for (std::size_t m = 0; m < materials.size(); ++m) {
        ModelPrimitive primitive;
        primitive.firstIndex = static_cast<std::uint32_t>(sorted.size());
        primitive.material = materials[m];
        for (std::size_t t = 0; t < triangleMaterial.size(); ++t) {
            if (triangleMaterial[t] != static_cast<int>(m)) continue;
            sorted.insert(sorted.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(t * 3),
                          mesh.indices.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
        }
        primitive.indexCount = static_cast<std::uint32_t>(sorted.size()) - primitive.firstIndex;
        // A material without triangles gets no primitive, so the primitives can be fewer than the
        // materials.
        if (primitive.indexCount > 0) mesh.primitives.push_back(primitive);
    }
    mesh.indices = std::move(sorted);
}

// The first test that fits decides, so the order is the rule: a district stays grass at any
// height, snow comes before rock, and the fields get what is left. The slope is rise over run, so
// 0.8 means 8 m up over 10 m.
GroundTile Classify(const Terrain& terrain, glm::vec2 p, float height, float slope,
                    const GroundInfo& info) {
    const Landscape& land = terrain.land();
    const float mountain = land.Mountain(p);
    if (info.district) return GroundTile::Grass;
    // The snow line is not level: noise on a 300 m scale moves it, so a value of 0.5 puts it at
    // 490 m instead of 470.
    if (height > 470.0f + 40.0f * land.noise().Value(p.x / 300.0f, p.y / 300.0f))
        return GroundTile::Snow;
    if (mountain > 50.0f && (slope > 0.55f || height > 330.0f)) return GroundTile::Rock;
    // Keeps fields off the strip beside a road and off the foot of the mountains.
    if (info.roadDistance < 35.0f || mountain > 40.0f) {
        return slope > 0.8f ? GroundTile::Rock : GroundTile::Grass;
    }
    // Farmland: plots on a grid slightly turned per region, crops drawn from the plot's hash.
    const float turn = 0.35f * land.noise().Value(p.x / 5000.0f, p.y / 5000.0f);
    // Turning the point before it is cut into plots turns the plots. The angle is in radians, so a
    // noise value of 1 gives 0.35, or about 20 degrees, and it changes slowly with a scale of 5
    // km.
    const glm::vec2 q(p.x * std::cos(turn) - p.y * std::sin(turn),
                      p.x * std::sin(turn) + p.y * std::cos(turn));
    const auto plotX = static_cast<std::int32_t>(std::floor(q.x / 160.0f));
    const auto plotZ = static_cast<std::int32_t>(std::floor(q.y / 110.0f));
    // Hashing the plot's number rather than the point gives the whole plot one crop, also where it
    // crosses from one ground tile into the next.
    const float pick = land.noise().Hash(plotX, plotZ, 11);
    // The same formula and the same limit of 0.3 as in VegetationMeshes, so that the meadow lies
    // under the woods planted there. Change both together.
    const float forest = land.noise().Fractal(p.x / 1700.0f + 40.0f, p.y / 1700.0f, 3);
    if (forest > 0.3f) return GroundTile::Meadow;
    // The limits add up: a pick of 0.6 passes 0.30 and 0.52 and stops at 0.66, which is Ploughed.
    // With picks spread evenly from 0 to 1, wheat gets 30 percent of the plots, crops 22 and
    // ploughed land 14.
    if (pick < 0.30f) return GroundTile::Wheat;
    if (pick < 0.52f) return GroundTile::Crop;
    if (pick < 0.66f) return GroundTile::Ploughed;
    if (pick < 0.84f) return GroundTile::Meadow;
    return GroundTile::Grass;
}

}  // namespace

// Samples the terrain on a grid, makes vertices with normals, then two triangles per cell with a
// material each. A sinkRadius above zero lowers the mesh to the lowest ground nearby; zero leaves
// the heights as they are.
ModelMesh GroundMesh(const Terrain& terrain, const std::string& name, glm::vec2 origin, float size,
                     int cells, float sinkRadius) {
    const float step = size / static_cast<float>(cells);
    const int n = cells + 1;
    // Heights are kept for one more row on each side than the mesh has, so that normals on the
    // edge see the ground beyond it and agree with those of the next tile. For 40 cells there are
    // 41 by 41 vertices and 43 by 43 heights; h() shifts the index so that -1 is valid.
    std::vector<float> heights(std::size_t(n + 2) * std::size_t(n + 2));
    std::vector<GroundInfo> infos(std::size_t(n) * std::size_t(n));
    auto h = [&](int x, int z) -> float& {
        return heights[std::size_t(z + 1) * std::size_t(n + 2) + std::size_t(x + 1)];
    };
    for (int z = -1; z <= n; ++z) {
        for (int x = -1; x <= n; ++x) {
            const glm::vec2 p = origin + glm::vec2(x, z) * step;
            GroundInfo info;
            h(x, z) = terrain.Height(p, &info);
            // Takes the lowest of the point itself and 16 points around it, in eight directions at
            // half and at full radius. A dip between grid points thus pulls the mesh down instead
            // of being bridged. The ground info stays that of the point itself.
            if (sinkRadius > 0) {
                for (int k = 0; k < 8; ++k) {
                    const float a = kPi * 0.25f * static_cast<float>(k);
                    const glm::vec2 around(std::cos(a), std::sin(a));
                    for (const float r : {0.5f * sinkRadius, sinkRadius})
                        h(x, z) = std::min(h(x, z), terrain.Height(p + around * r));
                }
            }
            if (x >= 0 && z >= 0 && x < n && z < n)
                infos[std::size_t(z) * std::size_t(n) + std::size_t(x)] = info;
        }
    }
    MeshBuilder builder(name);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // The normal comes from the heights on both sides. Ground that rises 10 m towards +x
            // over two steps of 25 m gives (-10, 50, 0) before it is scaled to length one, so it
            // leans back against the slope.
            const glm::vec3 normal = glm::normalize(
                glm::vec3(h(x - 1, z) - h(x + 1, z), 2.0f * step, h(x, z - 1) - h(x, z + 1)));
            const glm::vec2 local = glm::vec2(x, z) * step;
            const glm::vec2 world = origin + local;
            // The position is local but the texture follows the world position, so the pattern
            // runs on across the border between tiles.
            builder.Vertex(Lift(local, h(x, z)), normal, world / kGroundTileMetres);
        }
    }
    std::vector<int> materialOf;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const auto info00 = infos[std::size_t(z) * std::size_t(n) + std::size_t(x)];
            // One corner over a tunnel is enough to leave the cell open; TunnelMeshes lays its own
            // hill over the bore. Skipping here, before either list grows, keeps the materials in
            // step with the triangles.
            if (info00.tunnel ||
                infos[std::size_t(z) * std::size_t(n) + std::size_t(x + 1)].tunnel ||
                infos[std::size_t(z + 1) * std::size_t(n) + std::size_t(x)].tunnel ||
                infos[std::size_t(z + 1) * std::size_t(n) + std::size_t(x + 1)].tunnel)
                continue;
            const auto a = static_cast<std::uint32_t>(z * n + x);
            const auto b = static_cast<std::uint32_t>((z + 1) * n + x);
            const auto c = b + 1;
            const auto d = a + 1;
            const glm::vec2 centre = origin + (glm::vec2(x, z) + 0.5f) * step;
            // The steeper of the two cell edges that leave the first corner: 20 m up over a 25 m
            // step gives 0.8.
            const float slope =
                std::max(std::fabs(h(x + 1, z) - h(x, z)), std::fabs(h(x, z + 1) - h(x, z))) / step;
            // Two opposite corners speak for the cell: the nearer road counts, but both must lie
            // in the district for the cell to be part of it.
            GroundInfo info = infos[std::size_t(z) * std::size_t(n) + std::size_t(x)];
            const GroundInfo& other =
                infos[std::size_t(z + 1) * std::size_t(n) + std::size_t(x + 1)];
            info.roadDistance = std::min(info.roadDistance, other.roadDistance);
            info.district = info.district && other.district;
            const float height = (h(x, z) + h(x + 1, z + 1)) * 0.5f;
            // Each half of the cell takes the ground at its own centre, so that field edges
            // run in diagonals rather than in 25 m steps.
            const glm::vec2 half = glm::vec2(step) / 6.0f;
            // The first triangle's centre lies a third of the way along x and two thirds along z,
            // which is the cell's centre moved by a sixth of a step to (-, +); the second one's is
            // moved to (+, -). The materials below must be pushed in the order of these two calls,
            // as Group matches them by position.
            builder.Triangle(a, b, c);
            builder.Triangle(a, c, d);
            materialOf.push_back(static_cast<int>(
                Classify(terrain, centre + glm::vec2(-half.x, half.y), height, slope, info)));
            materialOf.push_back(static_cast<int>(
                Classify(terrain, centre + glm::vec2(half.x, -half.y), height, slope, info)));
        }
    }
    ModelMesh mesh = builder.Take();
    // The value of a GroundTile is used as an index into this list, so the two must keep the same
    // order.
    Group(mesh, materialOf,
          std::vector<std::string>(std::begin(kGroundMaterials), std::end(kGroundMaterials)));
    return mesh;
}

// Fills vertices and triangles for the physics on the same kind of grid as GroundMesh. The indices
// count from zero, so both vectors have to be empty on entry. Positions are relative to the
// origin, and the surface lies 10 cm under the terrain's height.
void GroundCollision(const Terrain& terrain, glm::vec2 origin, float size, int cells,
                     std::vector<glm::vec3>& vertices, std::vector<int>& triangles) {
    const float step = size / static_cast<float>(cells);
    const int n = cells + 1;
    std::vector<bool> hole;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const glm::vec2 local = glm::vec2(x, z) * step;
            GroundInfo info;
            vertices.push_back(Lift(local, terrain.Height(origin + local, &info) - 0.1f));
            hole.push_back(info.tunnel);
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const int a = z * n + x;
            // The centre is tested besides the four corners, so a bore that passes between the
            // corners opens the cell too. A triangle left here would close the tunnel to the
            // truck.
            GroundInfo centre;
            terrain.Height(origin + (glm::vec2(x, z) + 0.5f) * step, &centre);
            if (centre.tunnel || hole[a] || hole[a + 1] || hole[a + n] || hole[a + n + 1]) continue;
            const int b = (z + 1) * n + x;
            triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
}

namespace {

// Across runs from 0 to 1 over the column's width in the atlas. Along is in metres and is not
// wrapped, so the texture has to repeat in that direction.
glm::vec2 ColumnUv(RoadColumn column, float across, float along) {
    return {column.u0 + (column.u1 - column.u0) * across, along / kRoadRepeatMetres};
}

// A strip between two offsets from a road's centre over one piece of road, facing up.
void Strip(MeshBuilder& mesh, const glm::vec3& a0, const glm::vec3& b0, glm::vec3 rightA,
           glm::vec3 rightB, float from, float to, float lift, RoadColumn column, float sA,
           float sB, float u0 = 0.0f, float u1 = 1.0f) {
    // The lift raises the strip above the road's own height, as the paint needs to lie over the
    // asphalt. Passing u0 and u1 the other way round mirrors the column across the strip.
    const glm::vec3 up(0, lift, 0);
    // Seen from above the road runs from a to b; the left edge (from) comes first.
    mesh.Quad(a0 + rightA * from + up, b0 + rightB * from + up, b0 + rightB * to + up,
              a0 + rightA * to + up, ColumnUv(column, u0, sA), ColumnUv(column, u0, sB),
              ColumnUv(column, u1, sB), ColumnUv(column, u1, sA));
}

// An upright wall along the road between two heights, seen from the side `facing` (+1 right).
void Wall(MeshBuilder& mesh, glm::vec3 a, glm::vec3 b, float bottom, float top, float facing,
          RoadColumn column, float sA, float sB) {
    // The column's width runs up the wall and its length along the road. The two branches list the
    // corners in opposite turns, and one call makes one side of the wall; rails and tunnel walls
    // call twice to be seen from both.
    const glm::vec3 lo(0, bottom, 0), hi(0, top, 0);
    const glm::vec2 uvA = ColumnUv(column, 0.0f, sA), uvB = ColumnUv(column, 1.0f, sB);
    if (facing > 0) {
        mesh.Quad(b + lo, b + hi, a + hi, a + lo, {uvB.x, uvB.y}, {uvA.x, uvB.y}, {uvA.x, uvA.y},
                  {uvB.x, uvA.y});
    } else {
        mesh.Quad(a + lo, a + hi, b + hi, b + lo, {uvA.x, uvA.y}, {uvB.x, uvA.y}, {uvB.x, uvB.y},
                  {uvA.x, uvB.y});
    }
}

}  // namespace

// Builds all road surfaces of one square tile and, beside them, the plainer quads the truck drives
// on. Roads are cut into pieces between samples, and the bridge or tunnel flag of a piece's first
// sample decides for the whole piece.
RoadPieces RoadMeshes(const RoadNetwork& network, const Terrain& terrain, const std::string& name,
                      glm::vec2 origin, float size) {
    MeshBuilder mesh(name);
    RoadPieces pieces;
    const glm::vec3 offset(origin.x, 0.0f, origin.y);
    // The lower edges belong to the tile and the upper ones do not, so a piece whose middle lies
    // right on a border goes to one tile and not to both. Pieces go by their middle and may reach
    // over the edge.
    auto inside = [&](glm::vec2 p) {
        return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size && p.y < origin.y + size;
    };
    // Four corners in order round the face become two triangles that share the line from a to c.
    // The base is taken before the corners are added, so the new indices point at them.
    auto collider = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const int base = static_cast<int>(pieces.colliderVertices.size());
        pieces.colliderVertices.insert(pieces.colliderVertices.end(), {a, b, c, d});
        pieces.colliderTriangles.insert(pieces.colliderTriangles.end(),
                                        {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (const Road& road : network.roads()) {
        const bool motorway = road.kind == RoadKind::Motorway;
        const float half = motorway ? MotorwayProfile::kHalfWidth : AccessProfile::kHalfWidth;
        const std::size_t stride = 2;  // 20 m pieces
        for (std::size_t i = 0; i + 1 < road.samples.size(); i += stride) {
            // The last piece is shorter when the samples do not divide evenly: six samples give
            // the pieces 0-2, 2-4 and 4-5.
            const std::size_t j = std::min(i + stride, road.samples.size() - 1);
            const RoadSample& sa = road.samples[i];
            const RoadSample& sb = road.samples[j];
            if (!inside((Flat(sa.position) + Flat(sb.position)) * 0.5f)) continue;
            const glm::vec3 a = sa.position - offset;
            const glm::vec3 b = sb.position - offset;
            // Each end uses its own right vector, so the next piece starts on the same edge points
            // and a bend shows no gaps. The vector is kept level, so the road does not bank.
            const glm::vec2 ra2 = RightOf(sa.direction), rb2 = RightOf(sb.direction);
            const glm::vec3 ra(ra2.x, 0, ra2.y), rb(rb2.x, 0, rb2.y);
            const float vA = sa.distance, vB = sb.distance;
            if (motorway) {
                const float m = MotorwayProfile::kMedianHalf;
                // Carriageways: u runs from the median edge outward on both sides.
                Strip(mesh, a, b, ra, rb, m, half, 0.0f, kCarriagewayColumn, vA, vB);
                // The left carriageway is laid from its outer edge inward, so u runs backwards to
                // keep the same side of the column at the median.
                Strip(mesh, a, b, ra, rb, -half, -m, 0.0f, kCarriagewayColumn, vA, vB, 1.0f, 0.0f);
                Strip(mesh, a, b, ra, rb, -m, m, 0.0f, kAsphaltColumn, vA, vB);
                // The concrete barrier in the median.
                const glm::vec3 top(0, 0.85f, 0);
                mesh.Quad(a - ra * 0.35f, a - ra * 0.15f + top, b - rb * 0.15f + top,
                          b - rb * 0.35f, ColumnUv(kConcreteColumn, 0, vA),
                          ColumnUv(kConcreteColumn, 1, vB));
                mesh.Quad(b + rb * 0.35f, b + rb * 0.15f + top, a + ra * 0.15f + top,
                          a + ra * 0.35f, ColumnUv(kConcreteColumn, 0, vB),
                          ColumnUv(kConcreteColumn, 1, vA));
                mesh.Quad(a - ra * 0.15f + top, a + ra * 0.15f + top, b + rb * 0.15f + top,
                          b - rb * 0.15f + top, ColumnUv(kConcreteColumn, 0, vA),
                          ColumnUv(kConcreteColumn, 0.2f, vB));
                // Guard rails on the outer edges and a gravel verge sloping to the ground.
                for (const float side : {-1.0f, 1.0f}) {
                    const glm::vec3 railA = a + ra * (side * (half + 0.4f));
                    const glm::vec3 railB = b + rb * (side * (half + 0.4f));
                    Wall(mesh, railA, railB, 0.45f, 0.8f, -side, kMetalColumn, vA, vB);
                    Wall(mesh, railA, railB, 0.45f, 0.8f, side, kMetalColumn, vA, vB);
                    // On a bridge or in a tunnel there is no ground beside the road to slope down
                    // to. The verge is 3 m wide and drops 0.9 m; the two sides list their corners
                    // differently so that both face up.
                    if (!sa.bridge && !sa.tunnel) {
                        const glm::vec3 drop(0, -0.9f, 0);
                        if (side > 0) {
                            mesh.Quad(a + ra * half, b + rb * half, b + rb * (half + 3.0f) + drop,
                                      a + ra * (half + 3.0f) + drop, ColumnUv(kGravelColumn, 0, vA),
                                      ColumnUv(kGravelColumn, 1, vB));
                        } else {
                            mesh.Quad(a - ra * (half + 3.0f) + drop, b - rb * (half + 3.0f) + drop,
                                      b - rb * half, a - ra * half, ColumnUv(kGravelColumn, 0, vA),
                                      ColumnUv(kGravelColumn, 1, vB));
                        }
                    }
                }
            } else {
                Strip(mesh, a, b, ra, rb, -half, half, 0.0f, kAsphaltColumn, vA, vB);
                // A piece is painted over its whole length or not at all, by the distance at its
                // start. Pieces starting at 0, 20, 40 and 60 m leave 0, 8, 4 and 0, so the second
                // is bare and the others are painted. The line lies 2 cm above the asphalt so that
                // the two surfaces do not flicker.
                if (std::fmod(vA, 12.0f) < 6.0f) {
                    Strip(mesh, a, b, ra, rb, -0.08f, 0.08f, 0.02f, kPaintColumn, vA, vB);
                }
                for (const float side : {-1.0f, 1.0f}) {
                    Strip(mesh, a, b, ra, rb, side > 0 ? half - 0.35f : -half + 0.2f,
                          side > 0 ? half - 0.2f : -half + 0.35f, 0.02f, kPaintColumn, vA, vB);
                }
            }
            // Bridges: a deck under the road, parapets and piers down to the ground.
            if (sa.bridge) {
                const glm::vec3 under(0, -1.6f, 0);
                mesh.Quad(b + rb * -half + under, b + rb * half + under, a + ra * half + under,
                          a + ra * -half + under, ColumnUv(kConcreteColumn, 0, vB),
                          ColumnUv(kConcreteColumn, 1, vA));
                Wall(mesh, a + ra * half, b + rb * half, -1.6f, 0.0f, 1.0f, kConcreteColumn, vA,
                     vB);
                Wall(mesh, a - ra * half, b - rb * half, -1.6f, 0.0f, -1.0f, kConcreteColumn, vA,
                     vB);
                // Of the pieces starting at 0, 20 and 40 m the first gets piers, so a pair stands
                // every 60 m.
                if (static_cast<int>(sa.distance) % 60 < 20) {
                    const float ground = terrain.Height(Flat(sa.position));
                    // The height left between the ground and the deck's underside. A road at 12 m
                    // over ground at 4 m gives 12 - 1.6 - 4 = 6.4, and a box of that height with
                    // its foot at 4 m just reaches the deck. Below half a metre no pier is worth
                    // drawing.
                    const float depth = sa.position.y - 1.6f - ground;
                    if (depth > 0.5f) {
                        for (const float side : {-0.6f, 0.6f}) {
                            mesh.Box(a + ra * (side * half) + glm::vec3(0, -1.6f - depth, 0),
                                     {2.2f, depth, 2.2f}, 0.0f, {kConcreteColumn.u0, 0.0f},
                                     {kConcreteColumn.u1, 0.3f}, {0, 0}, false);
                        }
                    }
                }
            }
            // Tunnels: walls and a vault of concrete around both carriageways, lit by a row of
            // lamps.
            if (sa.tunnel) {
                // The walls stand 1 m outside the road's edge and are 7.5 m high. For a motorway
                // these are the mouth and roof in TunnelMeshes; if one changes, the portal no
                // longer meets the tube.
                const float w = half + 1.0f;
                const float hgt = 7.5f;
                Wall(mesh, a + ra * w, b + rb * w, 0.0f, hgt, -1.0f, kConcreteColumn, vA, vB);
                Wall(mesh, a - ra * w, b - rb * w, 0.0f, hgt, 1.0f, kConcreteColumn, vA, vB);
                Wall(mesh, a + ra * w, b + rb * w, 0.0f, hgt, 1.0f, kConcreteColumn, vA, vB);
                Wall(mesh, a - ra * w, b - rb * w, 0.0f, hgt, -1.0f, kConcreteColumn, vA, vB);
                const glm::vec3 roof(0, hgt, 0);
                mesh.Quad(b + rb * -w + roof, b + rb * w + roof, a + ra * w + roof,
                          a + ra * -w + roof, ColumnUv(kConcreteColumn, 0, vB),
                          ColumnUv(kConcreteColumn, 1, vA));
                mesh.Quad(a + ra * -w + roof, b + rb * -w + roof, b + rb * w + roof,
                          a + ra * w + roof, ColumnUv(kConcreteColumn, 0, vA),
                          ColumnUv(kConcreteColumn, 1, vB));
                const glm::vec3 lamp(0, hgt - 0.05f, 0);
                mesh.Quad(b + rb * -0.3f + lamp, b + rb * 0.3f + lamp, a + ra * 0.3f + lamp,
                          a + ra * -0.3f + lamp, ColumnUv(kPaintColumn, 0, vB),
                          ColumnUv(kPaintColumn, 1, vA));
            }
            // One flat quad per piece, half a metre wider than the road on both sides. The rails,
            // the median barrier and the tunnel walls add nothing to the collider here.
            collider(a + ra * -(half + 0.5f), b + rb * -(half + 0.5f), b + rb * (half + 0.5f),
                     a + ra * (half + 0.5f));
        }
    }
    // Interchanges: a flat asphalt disc under the meeting carriageways.
    for (const Node& node : network.nodes()) {
        if (!inside(node.position)) continue;
        // 5 cm under the node's height, so that the disc fills the gaps between the carriageways
        // without showing through them.
        const glm::vec3 centre = Lift(node.position, node.height - 0.05f) - offset;
        const int sides = 24;
        for (int k = 0; k < sides; ++k) {
            // The angle starts at +z and turns towards +x, which makes centre, p0, p1 a triangle
            // that faces up.
            const float a0 = 2.0f * kPi * static_cast<float>(k) / sides;
            const float a1 = 2.0f * kPi * static_cast<float>(k + 1) / sides;
            const glm::vec3 p0 =
                centre + glm::vec3(std::sin(a0), 0, std::cos(a0)) * RoadNetwork::kPadRadius;
            const glm::vec3 p1 =
                centre + glm::vec3(std::sin(a1), 0, std::cos(a1)) * RoadNetwork::kPadRadius;
            const std::uint32_t ic =
                mesh.Vertex(centre, {0, 1, 0}, ColumnUv(kAsphaltColumn, 0.5f, 0));
            const std::uint32_t i0 = mesh.Vertex(p0, {0, 1, 0}, ColumnUv(kAsphaltColumn, 0.0f, 3));
            const std::uint32_t i1 = mesh.Vertex(p1, {0, 1, 0}, ColumnUv(kAsphaltColumn, 1.0f, 3));
            mesh.Triangle(ic, i0, i1);
            // The collider takes four corners, so the centre is given twice. The second triangle
            // then has no area and only the first one counts.
            collider(centre, p0, p1, centre);
        }
    }
    pieces.surface = mesh.Take();
    // A tile without roads gives a mesh without primitives, as do the other meshes here when they
    // are empty.
    if (!pieces.surface.indices.empty()) {
        pieces.surface.primitives.push_back(
            {0, static_cast<std::uint32_t>(pieces.surface.indices.size()), "World/Road"});
    }
    return pieces;
}

namespace {

// A tree of a dozen shared vertices: a three-sided trunk and a four-sided double cone of
// leaves, smooth-shaded so that it reads round; from afar only the upper cone.
void Tree(MeshBuilder& near, MeshBuilder& far, glm::vec3 base, float scale, bool conifer,
          float turn) {
    const glm::vec2 bark = PropUv(PropTile::Bark);
    // The turn serves as a second draw: above 3 radians a broadleaf tree gets the dark leaves.
    // Callers that pass small turns therefore get the light ones.
    const glm::vec2 leaves = PropUv(
        conifer ? PropTile::Conifer : (turn > 3.0f ? PropTile::LeavesDark : PropTile::Leaves));
    const float trunk = 0.2f * scale, trunkTop = 2.4f * scale;
    // For each of the trunk's three edges the vertex at the foot and the one at the top. The faces
    // share them, and with normals pointing outwards the light runs smoothly round the trunk.
    std::uint32_t ring[3][2];
    for (int k = 0; k < 3; ++k) {
        const float a = turn + 2.0f * kPi * static_cast<float>(k) / 3.0f;
        const glm::vec3 out(std::sin(a), 0.0f, std::cos(a));
        ring[k][0] = near.Vertex(base + out * trunk, out, bark);
        ring[k][1] = near.Vertex(base + out * trunk + glm::vec3(0, trunkTop, 0), out, bark);
    }
    for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        near.Triangle(ring[n][0], ring[n][1], ring[k][1]);
        near.Triangle(ring[n][0], ring[k][1], ring[k][0]);
    }
    const int sides = 4;
    const float radius = (conifer ? 2.2f : 3.2f) * scale;
    const float bottom = (conifer ? 1.5f : 2.0f) * scale;
    const float middle = (conifer ? 3.5f : 4.6f) * scale;
    const float top = (conifer ? 10.0f : 8.0f) * scale;
    // Both cones meet in one ring of edge vertices at the crown's widest height: at scale 1 a
    // conifer reaches from 1.5 m over 3.5 m to 10 m. The simple form leaves out the lower cone and
    // its foot, and the 0 in its place is not used.
    auto crown = [&](MeshBuilder& mesh, bool simple) {
        const std::uint32_t apex = mesh.Vertex(base + glm::vec3(0, top, 0), {0, 1, 0}, leaves);
        const std::uint32_t foot =
            simple ? 0u : mesh.Vertex(base + glm::vec3(0, bottom, 0), {0, -1, 0}, leaves);
        std::uint32_t edge[sides];
        for (int k = 0; k < sides; ++k) {
            const float a = turn + 2.0f * kPi * static_cast<float>(k) / sides;
            const glm::vec3 out(std::sin(a), 0.0f, std::cos(a));
            edge[k] = mesh.Vertex(base + out * radius + glm::vec3(0, middle, 0),
                                  glm::normalize(out + glm::vec3(0, 0.35f, 0)), leaves);
        }
        for (int k = 0; k < sides; ++k) {
            const int n = (k + 1) % sides;
            mesh.Triangle(edge[n], apex, edge[k]);
            if (!simple) mesh.Triangle(edge[k], foot, edge[n]);
        }
    };
    crown(near, false);
    crown(far, true);
}

}  // namespace

// Walks a grid of 44 m cells over the tile and plants at most one tree in each, at a random spot
// inside the cell. Every tree goes into the near and the far mesh, so both show the same trees in
// the same places. The suffix keeps the mesh names of different tiles apart.
Vegetation VegetationMeshes(const Terrain& terrain, const RoadNetwork& network,
                            const std::string& suffix, glm::vec2 origin, float size) {
    (void)network;
    const Landscape& land = terrain.land();
    MeshBuilder near("Trees" + suffix), far("TreesFar" + suffix), shrubs("Shrubs" + suffix);
    const float spacing = 44.0f;
    const int count = static_cast<int>(size / spacing);
    // The cells are numbered across the world, not within the tile, so that tiles do not repeat
    // one pattern. Tiles of 1000 m at 0 and at 1000 use the numbers 0 to 21 and 22 to 43.
    const auto cx = static_cast<std::int32_t>(std::floor(origin.x / spacing));
    const auto cz = static_cast<std::int32_t>(std::floor(origin.y / spacing));
    for (int z = 0; z < count; ++z) {
        for (int x = 0; x < count; ++x) {
            // Each draw for a cell passes its own last number, 21 to 24, so that place, chance and
            // size do not follow one another.
            const float jx = land.noise().Hash(cx + x, cz + z, 21);
            const float jz = land.noise().Hash(cx + x, cz + z, 22);
            const glm::vec2 p = origin + (glm::vec2(x, z) + glm::vec2(jx, jz)) * spacing;
            const float forest = land.noise().Fractal(p.x / 1700.0f + 40.0f, p.y / 1700.0f, 3);
            const float chance = land.noise().Hash(cx + x, cz + z, 23);
            const bool woods = forest > 0.3f;
            // In the woods all cells go on to the checks below; in open country only a chance of
            // 0.04 or less does, about one in 25.
            if (!woods && chance > 0.04f) continue;
            GroundInfo info;
            const float height = terrain.Height(p, &info);
            // Keeps trunks out of the districts, at least 18 m from the road and below the
            // heights. Height() fills the info, so it has to run first.
            if (info.district || info.roadDistance < 18.0f || height > 430.0f) continue;
            if (land.RiverDistance(p) < 10.0f) continue;
            const float mountain = land.Mountain(p);
            const bool conifer = mountain > 30.0f || forest > 0.5f;
            const float scale = 0.8f + 0.5f * land.noise().Hash(cx + x, cz + z, 24);
            // Sunk by 20 cm so that the foot does not hang in the air on a slope.
            const glm::vec3 base(p.x - origin.x, height - 0.2f, p.y - origin.y);
            Tree(near, far, base, scale, conifer, chance * 6.28f);
            // In open country the chance is already at most 0.04, so there each tree near a road
            // gets its hedge; in the woods about half of them do.
            if (info.roadDistance < 60.0f && chance < 0.5f) {
                const glm::vec2 hedge = PropUv(PropTile::Hedge);
                shrubs.Box(base + glm::vec3(4.0f, 0, 2.0f), glm::vec3(2.5f, 1.4f, 2.0f) * scale,
                           chance * 6.0f, hedge, hedge, {0, 0}, true);
            }
        }
    }
    Vegetation out{near.Take(), far.Take(), shrubs.Take()};
    for (ModelMesh* mesh : {&out.trees, &out.treesFar, &out.shrubs}) {
        if (!mesh->indices.empty()) {
            mesh->primitives.push_back(
                {0, static_cast<std::uint32_t>(mesh->indices.size()), "World/Props"});
        }
    }
    return out;
}

// Builds a city's district around its own zero point, with the ground at height 0. The city's
// position is not added, so the result has to be placed there. First come the fixed parts, the
// yard and the station, then streets and blocks on a grid that leaves those parts free. The seed
// alone drives the variation.
District DistrictMeshes(const CityLayout& city, const Terrain& terrain, std::uint32_t seed) {
    (void)terrain;
    const Noise noise(seed);
    MeshBuilder buildings("Buildings"), yard("Yard"), station("Station"), streets("Streets"),
        trees("Trees"), treesFar("TreesFar"), masts("Lamps"), heads("Lamps");
    District district;
    const glm::vec2 f = city.forward;
    const glm::vec2 r = RightOf(f);
    // From the district's axes, forward and right, to x and z. With forward (0, 1), at(10, 5) is
    // (5, 0, 10). It also turns directions: at(0, -1) is one metre to the left.
    auto at = [&](float along, float side, float y = 0.0f) {
        const glm::vec2 p = f * along + r * side;
        return glm::vec3(p.x, y, p.y);
    };
    // The angle from +z towards +x, so forward (0, 1) gives 0 and (1, 0) a quarter turn.
    const float yaw = std::atan2(f.x, f.y);
    auto tile = [](BuildingTile t) { return TileOrigin(static_cast<int>(t)); };
    auto tileEnd = [](BuildingTile t) {
        return TileOrigin(static_cast<int>(t)) + glm::vec2(0.25f);
    };
    const glm::vec2 metal = PropUv(PropTile::Metal);
    const glm::vec2 glow(0.5f, 0.5f);
    // A lamp: mast, arm towards `toward` (a unit direction) and the glowing head.
    auto lamp = [&](glm::vec3 foot, glm::vec3 toward, float height) {
        masts.Box(foot, {0.22f, height, 0.22f}, yaw, metal, metal, {0, 0}, true);
        const glm::vec3 head = foot + toward * 1.8f + glm::vec3(0, height - 0.2f, 0);
        // Sizes are given before the yaw is applied, so the arm is long in x when it points to the
        // side and long in z when it points along the axis. Directions in between have no form of
        // their own.
        const bool sideways = std::fabs(glm::dot(toward, at(0, 1))) > 0.5f;
        masts.Box(foot + toward * 0.9f + glm::vec3(0, height - 0.1f, 0),
                  sideways ? glm::vec3(1.8f, 0.12f, 0.14f) : glm::vec3(0.14f, 0.12f, 1.8f), yaw,
                  metal, metal, {0, 0}, true);
        heads.Box(head, {0.8f, 0.22f, 0.8f}, yaw, glow, glow, {0, 0}, true);
        const glm::vec3 hx(0.4f, 0, 0), hz(0, 0, 0.4f);
        // A glowing face turned down, so that the lamp shines when seen from the street below.
        heads.Quad(head + hx - hz, head + hx + hz, head - hx + hz, head - hx - hz, glow, glow);
    };

    // What the streets leave free: the yard with its warehouse, the main street, the station.
    auto yardArea = [](float a, float s) {
        return a > -40.0f && a < 150.0f && std::fabs(s) < 95.0f;
    };
    auto mainStreet = [](float a, float s) { return a <= -40.0f && std::fabs(s - 10.0f) < 40.0f; };
    auto stationArea = [](float a, float s) {
        return a < -150.0f && a > -260.0f && s > 10.0f && s < 95.0f;
    };
    // Tests a single point, the middle of a street piece or of a block, so the areas are wider
    // than what stands in them: the apron reaches 58 m to the side, its area 95 m. Moving the yard
    // or the station means moving its area too.
    auto blocked = [&](float a, float s) {
        return yardArea(a, s) || mainStreet(a, s) || stationArea(a, s);
    };

    // The yard: a concrete apron with bays, a warehouse behind it and an office at the gate.
    const glm::vec2 yardA = tile(BuildingTile::Yard), yardB = tileEnd(BuildingTile::Yard);
    yard.Quad(at(-12, -58, 0.06f), at(92, -58, 0.06f), at(92, 58, 0.06f), at(-12, 58, 0.06f), yardA,
              {yardA.x, yardB.y}, yardB, {yardB.x, yardA.y});
    buildings.Box(at(110, 0), {70, 12, 26}, yaw, tile(BuildingTile::Warehouse),
                  tileEnd(BuildingTile::Warehouse), {12.8f, 12.8f});
    buildings.Box(at(95, 0, 0), {60, 5, 3}, yaw, tile(BuildingTile::Doors),
                  tileEnd(BuildingTile::Doors), {12.8f, 5.0f});
    buildings.Box(at(5, 72), {16, 9, 22}, yaw, tile(BuildingTile::Office),
                  tileEnd(BuildingTile::Office), {12.8f, 12.8f});
    // Lamps around the yard; a few of them light the ground at night.
    for (int k = 0; k < 6; ++k) {
        for (const float side : {-62.0f, 62.0f}) {
            const glm::vec3 foot = at(-5.0f + 18.0f * static_cast<float>(k), side);
            lamp(foot, glm::normalize(at(0, -side)), 10.0f);
            // Of the twelve lamps, three give a real light: those on the right side at k = 0, 2
            // and 4, which is -5, 31 and 67 m along. The light sits 1 m below the top of the mast.
            if (k % 2 == 0 && side > 0) district.lights.push_back(foot + glm::vec3(0, 9.0f, 0));
        }
    }

    // The repair-and-fuel station beside the street: a canopy over pumps and a workshop.
    const float along = -195.0f, side = 48.0f;
    const glm::vec2 canopy = PropUv(PropTile::Canopy);
    station.Quad(at(along - 30, side - 16, 0.05f), at(along + 12, side - 16, 0.05f),
                 at(along + 12, side + 16, 0.05f), at(along - 30, side + 16, 0.05f),
                 PropUv(PropTile::Tarmac), PropUv(PropTile::Tarmac));
    station.Box(at(along, side, 5.2f), {22, 1.0f, 14}, yaw, canopy, canopy, {0, 0}, true);
    station.Box(at(along, side, 5.6f), {22.2f, 0.5f, 14.2f}, yaw, PropUv(PropTile::Paint),
                PropUv(PropTile::Paint), {0, 0}, false);
    for (const float px : {-7.0f, 7.0f}) {
        for (const float pz : {-4.0f, 4.0f}) {
            station.Box(at(along + pz, side + px), {0.5f, 5.2f, 0.5f}, yaw, canopy, canopy, {0, 0},
                        false);
        }
        station.Box(at(along, side + px * 0.5f), {1.0f, 1.6f, 3.0f}, yaw, PropUv(PropTile::Paint),
                    PropUv(PropTile::Paint), {0, 0}, true);
    }
    buildings.Box(at(along - 40, side + 4), {26, 7, 16}, yaw, tile(BuildingTile::Station),
                  tileEnd(BuildingTile::Station), {12.8f, 12.8f});
    district.lights.push_back(at(along, side, 4.5f));

    // Streets between the blocks, every 42 m both ways, with pavements, trees and lamps.
    constexpr float kBlock = 42.0f;
    constexpr float kRadius = 345.0f;
    auto street = [&](float a0, float s0, float a1, float s1, float half, float lift,
                      RoadColumn column) {
        const glm::vec3 p0 = at(a0, s0, lift), p1 = at(a1, s1, lift);
        const glm::vec3 d = glm::normalize(p1 - p0);
        // The width vector is a quarter turn from the running direction, so the quad faces up
        // whichever way the street goes. The texture starts again at 0 with each piece and runs on
        // by its length.
        const glm::vec3 w = glm::vec3(d.z, 0, -d.x) * half;  // to the right of p0 -> p1
        const float length = glm::length(p1 - p0);
        streets.Quad(p0 - w, p1 - w, p1 + w, p0 + w, {column.u0, 0.0f},
                     {column.u0, length / kRoadRepeatMetres},
                     {column.u1, length / kRoadRepeatMetres}, {column.u1, 0.0f});
    };
    for (int k = -9; k <= 8; ++k) {
        // Streets lie half a block off the multiples of 42 m on which the houses stand, so they
        // pass midway between them. The range from -9 to 8 is even on both sides: -357 m to 357 m.
        const float line = (static_cast<float>(k) + 0.5f) * kBlock;
        for (int j = -9; j <= 8; ++j) {
            const float from = (static_cast<float>(j) + 0.5f) * kBlock;
            const float to = from + kBlock;
            const float middle = (from + to) * 0.5f;
            for (const bool alongForward : {true, false}) {
                // A street running along the district's axis at side `line`, or across it.
                const float a = alongForward ? middle : line;
                const float sd = alongForward ? line : middle;
                if (a * a + sd * sd > kRadius * kRadius || blocked(a, sd)) continue;
                const float lift = alongForward ? 0.05f : 0.07f;
                // The pavement is a concrete strip 10 m wide under a 7 m strip of asphalt that
                // lies 2 cm higher, which leaves 1.5 m to walk on along both sides.
                if (alongForward) {
                    street(from, line, to, line, 5.0f, lift - 0.02f, kConcreteColumn);
                    street(from, line, to, line, 3.5f, lift, kAsphaltColumn);
                } else {
                    street(line, from, line, to, 5.0f, lift - 0.02f, kConcreteColumn);
                    street(line, from, line, to, 3.5f, lift, kAsphaltColumn);
                }
                // One draw decides the whole piece. The last number differs for the two
                // directions, as the same k and j stand for a piece along the axis and for one
                // across it.
                const float pick = noise.Hash(k, j, alongForward ? 31 : 32);
                // 4.4 m from the middle is on the pavement, which runs from 3.5 m to 5 m.
                const glm::vec3 kerb =
                    alongForward ? at(middle, line + 4.4f) : at(line + 4.4f, middle);
                const glm::vec3 across = alongForward ? at(0, -1) : at(-1, 0);
                if (pick < 0.5f) {
                    lamp(kerb, across, 7.5f);
                } else {
                    const glm::vec3 other =
                        alongForward ? at(middle, line - 4.4f) : at(line - 4.4f, middle);
                    // The pick is at least 0.5 here, so it gives turns of 6 and 3.5 or more; both
                    // are above 3, and Tree draws the dark leaves for the street trees.
                    Tree(trees, treesFar, other, 0.7f + 0.4f * pick, false, pick * 12.0f);
                    Tree(trees, treesFar, kerb, 0.7f + 0.3f * pick, false, pick * 7.0f);
                }
            }
        }
    }

    // Blocks of houses and offices filling the district between the streets.
    static const BuildingTile walls[] = {
        BuildingTile::Plaster,  BuildingTile::PlasterYellow, BuildingTile::Brick,
        BuildingTile::Office,   BuildingTile::PlasterWhite,  BuildingTile::Brick2,
        BuildingTile::Plaster2, BuildingTile::Shop,          BuildingTile::Glass};
    for (int gz = -8; gz <= 8; ++gz) {
        for (int gx = -8; gx <= 8; ++gx) {
            const float a = static_cast<float>(gz) * kBlock;
            const float s = static_cast<float>(gx) * kBlock;
            const float reach = std::sqrt(a * a + s * s);
            if (reach > 330.0f || blocked(a, s)) continue;
            // Used several times below: for the park, the second house's wall, the flat roof and
            // the kind of roof tiles. These choices are therefore tied to one another.
            const float pick = noise.Hash(gx, gz, 5);
            if (pick < 0.08f) continue;  // a small park
            // 1 in the middle and about 0.13 at 330 m, so buildings get lower towards the edge.
            // With a hash of 0.5 a tower has 2 + 8 * 0.5 * 1 + 2 = 8 floors in the middle and 5 at
            // the edge.
            const float centre = 1.0f - reach / 380.0f;
            // The remainder keeps the index in the list should the hash come out as exactly 1.
            const BuildingTile wall = walls[static_cast<int>(noise.Hash(gx, gz, 9) * 9.0f) % 9];
            const bool tower = (wall == BuildingTile::Office || wall == BuildingTile::Glass);
            const float floors =
                std::round(2.0f + (tower ? 8.0f : 4.0f) * noise.Hash(gx, gz, 6) * centre +
                           (tower ? 2.0f : 0.0f));
            const float height = floors * kBuildingFloorMetres;
            // Row houses on the outskirts, blocks and towers in the middle.
            const int parts = reach > 230.0f && !tower ? 2 : 1;
            const float width = (tower ? 20.0f : 24.0f) + 8.0f * noise.Hash(gx, gz, 7);
            const float depth = (tower ? 18.0f : 14.0f) + 10.0f * noise.Hash(gx, gz, 8);
            for (int part = 0; part < parts; ++part) {
                const float w = width / static_cast<float>(parts);
                // Puts the parts side by side around the block's centre: a width of 28 m in two
                // parts gives 14 m each, at -7 and +7.
                const float offset = (static_cast<float>(part) + 0.5f) * w - width * 0.5f;
                // The second house is one floor lower, so that the pair does not look like one
                // building. There are at least two floors, so one remains.
                const float h = height - (part == 1 ? kBuildingFloorMetres : 0.0f);
                const glm::vec3 base = at(a, s + offset);
                const BuildingTile face =
                    part == 1 ? walls[(static_cast<int>(pick * 9.0f) + 4) % 9] : wall;
                // 20 cm narrower than its share, which keeps the walls of two neighbouring houses
                // from lying in the same plane.
                buildings.Box(base, {w - 0.2f, h, depth}, yaw, tile(face), tileEnd(face),
                              {12.8f, 12.8f}, false);
                // Towers and the blocks with a pick above 0.85 get a flat slab. The continue goes
                // on to the next part and skips the pitched roof below.
                if (tower || pick > 0.85f) {
                    const glm::vec2 roof = tile(BuildingTile::RoofFlat) + glm::vec2(0.1f);
                    buildings.Box(base + glm::vec3(0, h, 0), {w, 0.6f, depth}, yaw, roof, roof,
                                  {0, 0}, true);
                    continue;
                }
                // A pitched roof with its two gable ends.
                const glm::vec3 rr = at(0, w * 0.5f), ff = at(depth * 0.5f + 0.4f, 0);
                // The roof starts at the top of the walls, and a wider house gets a higher ridge:
                // for 14 m it is 2.5 + 0.22 * 14 = 5.58 m above the eaves.
                const glm::vec3 eaves = base + glm::vec3(0, h, 0);
                const glm::vec3 ridge = eaves + glm::vec3(0, 2.5f + 0.22f * w, 0);
                const BuildingTile roofTile =
                    pick > 0.5f ? BuildingTile::RoofTiles : BuildingTile::RoofTiles2;
                const glm::vec2 t0 = tile(roofTile), t1 = tileEnd(roofTile);
                buildings.Quad(eaves - rr - ff, ridge - ff, ridge + ff, eaves - rr + ff, t0, t1);
                buildings.Quad(eaves + rr + ff, ridge + ff, ridge - ff, eaves + rr - ff, t0, t1);
                // A corner of the wall tile that holds no window, lit or not.
                const glm::vec2 g = tile(face) + glm::vec2(0.004f);
                const glm::vec3 back = -glm::normalize(ff), front = glm::normalize(ff);
                // ff reaches 0.4 m past the wall for the roof's overhang; going back by the same
                // amount sets the gable flush with the wall below it.
                const glm::vec3 inset = front * 0.4f;
                // Seen from outside each gable runs left eave, ridge, right eave: clockwise.
                buildings.Triangle(buildings.Vertex(eaves - rr - ff + inset, back, g),
                                   buildings.Vertex(ridge - ff + inset, back, g),
                                   buildings.Vertex(eaves + rr - ff + inset, back, g));
                buildings.Triangle(buildings.Vertex(eaves + rr + ff - inset, front, g),
                                   buildings.Vertex(ridge + ff - inset, front, g),
                                   buildings.Vertex(eaves - rr + ff - inset, front, g));
            }
        }
    }
    district.buildings = buildings.Take();
    district.yard = yard.Take();
    district.station = station.Take();
    district.streets = streets.Take();
    district.trees = trees.Take();
    district.treesFar = treesFar.Take();
    district.lamps =
        JoinMeshes("Lamps", {{masts.Take(), "World/Props"}, {heads.Take(), "World/LampHead"}});
    // One primitive over all indices, for meshes with a single material. The lamps are left out,
    // as JoinMeshes was given a material for each of their two parts.
    auto finish = [](ModelMesh& mesh, const char* material) {
        if (!mesh.indices.empty())
            mesh.primitives.push_back(
                {0, static_cast<std::uint32_t>(mesh.indices.size()), material});
    };
    finish(district.buildings, "World/Buildings");
    finish(district.yard, "World/Buildings");
    finish(district.station, "World/Props");
    finish(district.streets, "World/Road");
    finish(district.trees, "World/Props");
    finish(district.treesFar, "World/Props");
    return district;
}

// Builds the hill over one tunnel, which covers the cells GroundMesh leaves open, and the portals
// at both ends. The tube itself comes from RoadMeshes. The span's ends are distances along the
// road, and positions are relative to the origin.
ModelMesh TunnelMeshes(const Road& road, const Span& tunnel, const Terrain& terrain,
                       const std::string& name, glm::vec2 origin) {
    const float mouth = MotorwayProfile::kHalfWidth + 1.0f;  // the tube's walls
    const float roof = 7.5f;
    const float reach = 90.0f;
    // The columns lie closer together near the tube. Both walls must be columns of their own, as
    // the portals below leave their opening exactly between them.
    const std::vector<float> across{-reach,       -70,   -50, -35, -mouth, -mouth * 0.5f, 0,
                                    mouth * 0.5f, mouth, 35,  50,  70,     reach};
    const glm::vec3 offset(origin.x, 0.0f, origin.y);
    const Landscape& land = terrain.land();
    MeshBuilder rock(name), concrete(name);

    // The cap: rows across the bore every 20 m, highest over the middle of the tunnel.
    const int rows = std::max(2, static_cast<int>((tunnel.to - tunnel.from) / 20.0f));
    const auto columns = static_cast<std::uint32_t>(across.size());
    std::vector<std::vector<glm::vec3>> grid;
    for (int row = 0; row <= rows; ++row) {
        const float t = static_cast<float>(row) / static_cast<float>(rows);
        const float s = tunnel.from + (tunnel.to - tunnel.from) * t;
        const float roadY = road.PointAt(s, 0.0f).y;
        std::vector<glm::vec3> line;
        for (const float o : across) {
            glm::vec3 p = road.PointAt(s, o);
            const float ground = land.Height(Flat(p));
            // Above the road the hill is 11 m high at the portals, where the sine is 0, and 49 m
            // in the middle, before the noise is added.
            const float crest = roadY + 11.0f + 38.0f * std::sin(kPi * t) +
                                6.0f * land.noise().Fractal(p.x / 90.0f, p.z / 90.0f, 2);
            // Where the natural ground is higher than the crest, the cap still stays 2 m above it.
            const float top = std::max(crest, ground + 2.0f);
            // The squared cosine is 1 over the road, a half at 45 m and 0 at 90 m. The height thus
            // goes from the top over the road to 2 m below the ground at the edge, where the cap's
            // border disappears in the terrain.
            const float shape = std::pow(std::cos(0.5f * kPi * o / reach), 2.0f);
            p.y = ground - 2.0f + (top - ground + 2.0f) * shape;
            line.push_back(p - offset);
        }
        grid.push_back(std::move(line));
    }
    for (int row = 0; row <= rows; ++row) {
        for (std::uint32_t k = 0; k < columns; ++k) {
            const glm::vec3& p = grid[row][k];
            // The differences between neighbours give the two directions of the surface. On the
            // border the point itself takes the place of the missing neighbour, so the index stays
            // in the grid.
            const glm::vec3 along =
                grid[std::min(row + 1, rows)][k] - grid[std::max(row - 1, 0)][k];
            const glm::vec3 side =
                grid[row][std::min(k + 1, columns - 1)] - grid[row][k > 0 ? k - 1 : 0];
            glm::vec3 normal = glm::normalize(glm::cross(along, side));
            // The sign of the cross product depends on the order of its operands; the cap is seen
            // from above, so the normal is turned upwards.
            if (normal.y < 0) normal = -normal;
            // The origin is added back so that the texture lies as it does on the ground tiles.
            rock.Vertex(p, normal, (Flat(p) + origin) / kGroundTileMetres);
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (std::uint32_t k = 0; k + 1 < columns; ++k) {
            // Counts on the cap's vertices being the first in this builder, row after row.
            // Anything added before them would shift these indices.
            const auto a = static_cast<std::uint32_t>(row) * columns + k;
            rock.Triangle(a, a + columns, a + columns + 1);
            rock.Triangle(a, a + columns + 1, a + 1);
        }
    }
    // The portals: a rock face from the cap down into the ground around the tube's mouth,
    // and a concrete frame around the mouth.
    for (const bool entry : {true, false}) {
        const std::vector<glm::vec3>& line = grid[entry ? 0 : rows];
        const float s = entry ? tunnel.from : tunnel.to;
        const float base = road.PointAt(s, 0.0f).y - offset.y;
        for (std::uint32_t k = 0; k + 1 < columns; ++k) {
            // The offsets come from the same value as mouth, so comparing with <= is exact. Four
            // of the twelve strips lie over the mouth and end at the tube's roof; the others go 3
            // m below the road.
            const bool overMouth =
                std::fabs(across[k]) <= mouth && std::fabs(across[k + 1]) <= mouth;
            const float bottom = overMouth ? base + roof : base - 3.0f;
            const glm::vec3 a(line[k].x, bottom, line[k].z),
                d(line[k + 1].x, bottom, line[k + 1].z);
            const glm::vec2 uvA = Flat(a) / kGroundTileMetres;
            const glm::vec2 uvC = uvA + glm::vec2(0.6f, (line[k].y - bottom) / kGroundTileMetres);
            // The portals face opposite ways, so the exit lists its corners in reverse to be seen
            // from outside.
            if (entry) {
                rock.Quad(a, line[k], line[k + 1], d, uvA, uvC);
            } else {
                rock.Quad(d, line[k + 1], line[k], a, uvA, uvC);
            }
        }
        const RoadSample& at = road.At(s);
        const float yaw = std::atan2(at.direction.x, at.direction.y);
        const glm::vec3 centre = road.PointAt(s, 0.0f) - offset;
        const glm::vec2 right2 = RightOf(at.direction);
        const glm::vec3 right(right2.x, 0, right2.y);
        const glm::vec2 c0{kConcreteColumn.u0, 0.0f}, c1{kConcreteColumn.u1, 0.5f};
        concrete.Box(centre + glm::vec3(0, roof, 0), {2.0f * mouth + 3.0f, 1.6f, 1.4f}, yaw, c0,
                     c1);
        for (const float side : {-1.0f, 1.0f}) {
            // The posts are 1.5 m wide and centred 0.75 m outside the wall, so their inner face
            // lines up with the tube. The beam above is 3 m wider than the mouth and covers both.
            concrete.Box(centre + right * (side * (mouth + 0.75f)), {1.5f, roof, 1.4f}, yaw, c0,
                         c1);
        }
    }
    ModelMesh mesh = rock.Take();
    ModelMesh frame = concrete.Take();
    // Both sizes must be read before the frame is appended: first moves the frame's indices past
    // the rock's vertices, and split marks where the second material begins.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const auto split = static_cast<std::uint32_t>(mesh.indices.size());
    mesh.positions.insert(mesh.positions.end(), frame.positions.begin(), frame.positions.end());
    mesh.normals.insert(mesh.normals.end(), frame.normals.begin(), frame.normals.end());
    mesh.uvs.insert(mesh.uvs.end(), frame.uvs.begin(), frame.uvs.end());
    for (const std::uint32_t i : frame.indices)
        mesh.indices.push_back(first + i);
    mesh.primitives = {
        {0, split, "World/Rock"},
        {split, static_cast<std::uint32_t>(mesh.indices.size()) - split, "World/Road"}};
    return mesh;
}

// Lays one level quad per stretch of each river's course, in world coordinates, and returns them
// all as a single mesh.
ModelMesh WaterMesh(const Landscape& land, const WorldDescription& world) {
    MeshBuilder water("Water");
    for (const RiverSpec& river : world.rivers) {
        const auto course = SampleCurve(river.course, 60.0f);
        for (std::size_t i = 0; i + 1 < course.size(); ++i) {
            // Follow the carved bed: the deepest point across the valley near the course.
            const glm::vec2 d = glm::normalize(course[i + 1] - course[i]);
            const glm::vec2 side = RightOf(d);
            // Looks along a line across the river, from 200 m on one side to 200 m on the other in
            // steps of 20 m, and returns the lowest point with its height. On level ground the
            // point of the course itself is kept.
            auto deepest = [&](glm::vec2 p) {
                glm::vec2 best = p;
                float low = land.Height(p);
                for (float o = -200.0f; o <= 200.0f; o += 20.0f) {
                    const float hh = land.Height(p + side * o);
                    if (hh < low) {
                        low = hh;
                        best = p + side * o;
                    }
                }
                return std::pair{best, low};
            };
            const auto [a, ha] = deepest(course[i]);
            const auto [b, hb] = deepest(course[i + 1]);
            // The lower of the two ends sets the level, so the quad is flat even where the bed
            // falls: ends at 12 m and 10 m put the water kWaterDepth above 10.
            const float level = std::min(ha, hb) + Landscape::kWaterDepth;
            // Half the river's width plus 8 m, so that the edge of the water runs into the rising
            // bank. A river of 50 m reaches 33 m to either side.
            const float w = river.width * 0.5f + 8.0f;
            water.Quad(Lift(a - side * w, level), Lift(b - side * w, level),
                       Lift(b + side * w, level), Lift(a + side * w, level), a / 40.0f,
                       b / 40.0f + glm::vec2(1, 0));
        }
    }
    ModelMesh mesh = water.Take();
    if (!mesh.indices.empty())
        mesh.primitives.push_back(
            {0, static_cast<std::uint32_t>(mesh.indices.size()), "World/Water"});
    return mesh;
}

}  // namespace lh::worldgen
