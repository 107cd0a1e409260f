/*
 * Builds a motorway landscape from plain sine curves and random props. RoadX, RoadY and Ground
 * depend only on world position, and terrain, road, lamps, trees and buildings all take their
 * heights from them, so separately built parts agree on where the road runs. Build fills one
 * Palette of shared assets, then for each piece has FillPiece create the contents, switches the
 * piece off and adds a zone object with a trigger box and LoadMap. Places and sizes of trees and
 * buildings are drawn from engine.random(), so the layout depends on that generator's state.
 */
#include "SyntheticMap.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "world/LoadMap.h"
#include "world/SplatChange.h"

namespace lh {
namespace {

constexpr float kPieceLength = 1000;
constexpr float kPieceWidth = kPieceLength;
constexpr float kZoneMargin = 300;
constexpr int kPatchesAcross = 3;  // terrain patches per piece, across and along
constexpr int kPatchCells = 24;    // grid cells along a patch's side
constexpr int kTreesPerPiece = 700;
constexpr int kBuildingsPerPiece = 40;
constexpr int kCityBuildings = 450;
constexpr float kLampSpacing = 50;
constexpr int kRoadLayer = 8;
constexpr const char* kCity = "Munich";

// Swings at most 180 m either way and drifts at most 0.2 m per metre of z (180 / 900). Pieces that
// meet at the same z compute the same road edge.
float RoadX(float z) {
    return 180.0f * std::sin(z / 900.0f);
}
float RoadY(float z) {
    return 12.0f * std::sin(z / 700.0f);
}

// Hills that flatten out towards the road.
float Ground(float x, float z) {
    const float hills = 30.0f * std::sin(x / 260.0f) * std::sin(z / 330.0f) +
                        9.0f * std::sin(z / 97.0f + x / 143.0f);
    const float away = std::abs(x - RoadX(z));
    // t runs from 0 at 20 m from the road to 1 at 140 m, and the cubic below eases both ends: at
    // 80 m t is 0.5 and half the hill height counts. Up to 20 m the ground is RoadY(z) - 0.3, just
    // under the carriageway, so that the two surfaces do not coincide.
    const float t = std::clamp((away - 20.0f) / 120.0f, 0.0f, 1.0f);
    return RoadY(z) - 0.3f + hills * t * t * (3 - 2 * t);
}

std::shared_ptr<Material> Paint(const std::string& name, Color color) {
    auto material = std::make_shared<Material>(name, "Standard");
    material->SetColor(color);
    return material;
}

// One set shared by all pieces, so thousands of props point at the same few assets. The materials
// are made with the struct, but the three meshes start null and Build has to set them before the
// first FillPiece.
struct Palette {
    std::shared_ptr<Material> grass = Paint("BenchGrass", {0.35f, 0.5f, 0.25f, 1});
    std::shared_ptr<Material> meadow = Paint("BenchMeadow", {0.42f, 0.55f, 0.28f, 1});
    std::shared_ptr<Material> asphalt = Paint("BenchAsphalt", {0.2f, 0.2f, 0.22f, 1});
    std::shared_ptr<Material> leaves = Paint("BenchLeaves", {0.15f, 0.35f, 0.12f, 1});
    std::shared_ptr<Material> walls[3] = {Paint("BenchWallA", {0.8f, 0.75f, 0.65f, 1}),
                                          Paint("BenchWallB", {0.65f, 0.4f, 0.3f, 1}),
                                          Paint("BenchWallC", {0.85f, 0.85f, 0.85f, 1})};
    std::shared_ptr<Material> steel = Paint("BenchSteel", {0.6f, 0.6f, 0.62f, 1});
    std::shared_ptr<const Mesh> tree;
    std::shared_ptr<const Mesh> cube;
    std::shared_ptr<const Mesh> cylinder;
};

// Takes both arrays by value so that callers can move theirs in. A mesh the collider refuses is
// reported on stderr and the build carries on.
void Collide(GameObject& object, std::vector<glm::vec3> vertices,
             std::vector<std::uint32_t> indices) {
    const Status made =
        object.AddComponent<MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
    if (!made) std::fprintf(stderr, "%s: %s\n", object.name().c_str(), made.message().c_str());
}

// A fir: an eight-sided cone on a short trunk, 10 m tall.
std::shared_ptr<const Mesh> BuildTree() {
    // Eight side faces run from a ring of radius 2.2 at height 1.5 to the tip. Each has three
    // vertices of its own, 24 in all, because a shared vertex could carry only one normal and the
    // edges would shade round.
    Mesh mesh;
    mesh.name = "BenchTree";
    constexpr int kSides = 8;
    const glm::vec3 tip(0, 10, 0);
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
        const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSides;
        const glm::vec3 p0(2.2f * std::sin(a0), 1.5f, 2.2f * std::cos(a0));
        const glm::vec3 p1(2.2f * std::sin(a1), 1.5f, 2.2f * std::cos(a1));
        const glm::vec3 normal = glm::normalize(glm::cross(p0 - tip, p1 - tip));
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (const glm::vec3& p : {tip, p1, p0}) {
            mesh.positions.push_back(p);
            mesh.normals.push_back(-normal);
            mesh.uvs.emplace_back(0, 0);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }
    mesh.MarkChanged();
    return std::make_shared<const Mesh>(std::move(mesh));
}

// A square of terrain, kPatchCells cells a side, in world coordinates relative to `origin`.
void BuildPatch(GameObject& patch, glm::vec3 origin, float size, const Palette& palette) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = patch.name();
    const float cell = size / kPatchCells;
    for (int j = 0; j <= kPatchCells; ++j) {
        for (int i = 0; i <= kPatchCells; ++i) {
            const float x = origin.x + static_cast<float>(i) * cell;
            const float z = origin.z + static_cast<float>(j) * cell;
            const float y = Ground(x, z);
            // x and z are relative to the patch's origin but y is absolute, which is why the
            // object is placed at height 0 below.
            mesh->positions.emplace_back(x - origin.x, y, z - origin.z);
            // Central differences over 2 m: the slope along x is dx / 2, so the normal (-dx / 2,
            // 1, -dz / 2) is scaled to (-dx, 2, -dz). Sampling Ground past the border lets
            // neighbouring patches agree on their edge normals.
            const float dx = Ground(x + 1, z) - Ground(x - 1, z);
            const float dz = Ground(x, z + 1) - Ground(x, z - 1);
            mesh->normals.push_back(glm::normalize(glm::vec3(-dx, 2, -dz)));
            mesh->uvs.emplace_back(static_cast<float>(i), static_cast<float>(j));
        }
    }
    const auto row = static_cast<std::uint32_t>(kPatchCells + 1);
    for (std::uint32_t j = 0; j < kPatchCells; ++j) {
        for (std::uint32_t i = 0; i < kPatchCells; ++i) {
            // Two triangles a cell. With 25 vertices a row, i = 2 and j = 1 give a = 27 and the
            // triangles 27, 52, 28 and 28, 52, 53.
            const std::uint32_t a = j * row + i;
            mesh->indices.insert(mesh->indices.end(),
                                 {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
    mesh->MarkChanged();
    patch.transform().SetPosition({origin.x, 0, origin.z});
    patch.SetLayer(SplatChange::kLayer);
    // Copy before the mesh is moved into the filter: the local pointer is null afterwards.
    std::vector<glm::vec3> vertices = mesh->positions;
    std::vector<std::uint32_t> indices = mesh->indices;
    patch.AddComponent<MeshFilter>().SetMesh(std::shared_ptr<const Mesh>(std::move(mesh)));
    patch.AddComponent<MeshRenderer>().SetSharedMaterial(palette.grass);
    Collide(patch, std::move(vertices), std::move(indices));
    patch.AddComponent<SplatChange>().materials = {palette.meadow->name};
}

// The carriageway from z0 to z1 as one strip, 14 m wide, 10 m a segment.
void BuildRoad(GameObject& road, float z0, float z1, const Palette& palette) {
    road.SetLayer(kRoadLayer);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = road.name();
    // The tolerance keeps the row at z1 even if the sum rounds slightly above it. From -500 to 500
    // that makes 101 rows, the last on the same points as the next piece's first.
    for (float z = z0; z <= z1 + 0.01f; z += 10) {
        const glm::vec3 centre(RoadX(z), RoadY(z), z);
        for (const float side : {-7.0f, 7.0f}) {
            // The offset is along x, not square to the curve. Vertices hold world coordinates, so
            // the road object has to stay at the origin.
            mesh->positions.push_back(centre + glm::vec3(side, 0, 0));
            mesh->normals.emplace_back(0, 1, 0);
            mesh->uvs.emplace_back(side > 0 ? 1 : 0, z / 10);
        }
    }
    for (std::uint32_t i = 0; i + 3 < mesh->positions.size(); i += 2) {
        mesh->indices.insert(mesh->indices.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});
    }
    mesh->MarkChanged();
    std::vector<glm::vec3> vertices = mesh->positions;
    std::vector<std::uint32_t> indices = mesh->indices;
    road.AddComponent<MeshFilter>().SetMesh(std::shared_ptr<const Mesh>(std::move(mesh)));
    road.AddComponent<MeshRenderer>().SetSharedMaterial(palette.asphalt);
    Collide(road, std::move(vertices), std::move(indices));
}

// Makes a drawn object without a collider; a caller that needs one adds it to the returned object.
GameObject& Prop(World& world, GameObject& parent, const std::string& name,
                 const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material,
                 glm::vec3 position, glm::vec3 scale, float yaw, float cullDistance) {
    GameObject& prop = world.CreateObject(name, &parent);
    prop.transform().SetPosition(position);
    prop.transform().SetLocalScale(scale);
    prop.transform().SetLocalEulerAngles({0, yaw, 0});
    prop.AddComponent<MeshFilter>().SetMesh(mesh);
    auto& renderer = prop.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.cullDistance = cullDistance;
    return prop;
}

// A building beside the road at distance z, with a box collider.
void Building(Engine& engine, GameObject& parent, const Palette& palette, float z, float nearest,
              float farthest) {
    Random& random = engine.random();
    // A coin toss. This and the pick from three walls below rely on the integer Range leaving out
    // its upper bound.
    const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    const float x = RoadX(z) + side * random.Range(nearest, farthest);
    const glm::vec3 size(random.Range(8.0f, 25.0f), random.Range(6.0f, 30.0f),
                         random.Range(8.0f, 25.0f));
    // The middle is raised by half the height to stand the box on the ground: 20 m tall on ground
    // at 5 gives y = 15. Ground is read at the middle only, so on a slope one side sits deeper.
    GameObject& building =
        Prop(engine.world(), parent, "Building", palette.cube, palette.walls[random.Range(0, 3)],
             {x, Ground(x, z) + size.y / 2, z}, size, random.Range(0.0f, 90.0f), 900);
    building.AddComponent<BoxCollider>();
}

void FillPiece(Engine& engine, GameObject& piece, float z0, float z1, bool city,
               const Palette& palette) {
    World& world = engine.world();
    Random& random = engine.random();
    const float patchSize = kPieceWidth / kPatchesAcross;
    const float centreX = RoadX((z0 + z1) / 2);
    for (int j = 0; j < kPatchesAcross; ++j) {
        for (int i = 0; i < kPatchesAcross; ++i) {
            GameObject& patch = world.CreateObject("Terrain", &piece);
            BuildPatch(patch,
                       {centreX - kPieceWidth / 2 + static_cast<float>(i) * patchSize, 0,
                        z0 + static_cast<float>(j) * patchSize},
                       patchSize, palette);
        }
    }
    BuildRoad(world.CreateObject("Road", &piece), z0, z1, palette);
    // Leaves out z1, unlike BuildRoad, because the lamps there belong to the next piece and would
    // otherwise stand twice.
    for (float z = z0; z < z1; z += kLampSpacing) {
        for (const float side : {-8.5f, 8.5f}) {
            const float x = RoadX(z) + side;
            Prop(world, piece, "Lamp", palette.cylinder, palette.steel, {x, RoadY(z) + 5, z},
                 {0.2f, 5, 0.2f}, 0, 400);
        }
    }
    world.CreateObject("Grass", &piece);
    GameObject& trees = world.CreateObject("Trees", &piece);
    for (int i = 0; i < kTreesPerPiece; ++i) {
        const float z = random.Range(z0, z1);
        const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
        // Counted from the road at this z, so trunks keep at least 16 m along x from the centre
        // line, beyond the lamps at 8.5 m.
        const float x = RoadX(z) + side * random.Range(16.0f, kPieceWidth / 2 - 20);
        const float scale = random.Range(0.7f, 1.4f);
        Prop(world, trees, "Tree", palette.tree, palette.leaves, {x, Ground(x, z), z},
             glm::vec3(scale), random.Range(0.0f, 360.0f), 450);
    }
    const int buildings = city ? kCityBuildings : kBuildingsPerPiece;
    for (int i = 0; i < buildings; ++i) {
        Building(engine, piece, palette, random.Range(z0, z1), city ? 20.0f : 60.0f,
                 city ? 350.0f : 400.0f);
    }
}

}  // namespace

// Any z gives an answer, but Build lays road only from -500 to 10500.
glm::vec3 SyntheticMap::RoadPoint(float z) {
    return {RoadX(z), RoadY(z), z};
}

GameObject& SyntheticMap::Build(Engine& engine) {
    World& world = engine.world();
    Palette palette;
    Renderer* renderer = engine.Get<Renderer>();
    palette.tree = BuildTree();
    palette.cube = renderer->assets().FindMesh("Cube");
    palette.cylinder = renderer->assets().FindMesh("Cylinder");
    for (const auto& material : {palette.grass, palette.meadow}) {
        renderer->assets().AddMaterial(material);
    }

    GameObject& map = world.CreateObject("Map");
    GameObject& cities = world.CreateObject("Cities", &map);
    // Pieces are centred on whole kilometres, so covering both ends takes one extra: 11 pieces,
    // the first from -500 to 500, the last from 9500 to 10500. The city is p = 5, from 4500 to
    // 5500.
    const int pieces = static_cast<int>(kLength / kPieceLength) + 1;
    for (int p = 0; p < pieces; ++p) {
        const float z0 = static_cast<float>(p) * kPieceLength - kPieceLength / 2;
        const float z1 = z0 + kPieceLength;
        const bool city = p == pieces / 2;
        const std::string name = city ? kCity : "Motorway" + std::to_string(p);
        GameObject& piece = world.CreateObject(name, city ? &cities : &map);
        if (city) {
            GameObject& repair = world.CreateObject(name + "Repair", &piece);
            world.CreateObject("Jobs", &repair);
        }
        FillPiece(engine, piece, z0, z1, city, palette);
        piece.SetActive(false);

        // A child of the map, not of the piece, so that it is not switched off along with it.
        // LoadMap gets no reference to the piece here; the two share a name stem, as in Motorway3
        // and Motorway3Load.
        GameObject& zone = world.CreateObject(name + "Load", &map);
        const glm::vec3 centre = RoadPoint((z0 + z1) / 2);
        zone.transform().SetPosition({centre.x, 0, centre.z});
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetTrigger(true);
        // The margin counts at both ends, giving 1600 m. Piece 0's box ends at 800 and piece 1's
        // begins at 200, so neighbouring zones overlap by 600 m.
        box.SetSize({kPieceWidth, 800, kPieceLength + 2 * kZoneMargin});
        zone.AddComponent<LoadMap>();
    }
    return map;
}

}  // namespace lh
