// Model meshes by name ("Test/Crate#Body") in the renderer and the mesh collider, and the
// renderer's lookup through the authored, then the generated content folder.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HeadlessFixture.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/model/GltfFile.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshFromModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"

namespace lh::test {
namespace {

// A 2 m wide slab whose top, at y = 1, is one primitive and the rest another; no normals, so
// the renderer works them out.
ModelMesh Slab() {
    ModelMesh mesh;
    mesh.name = "Body";
    // Corners 0 to 3 run round the top and 4 to 7 lie below them in the same order. The eight
    // triangles close the top, the bottom and the sides at z = -1 and z = 1. The sides at x = -1
    // and x = 1 stay open, and the normal expected in the first test depends on that.
    mesh.positions = {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1},
                      {-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    // Top (clockwise from above), then bottom and two sides.
    mesh.indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    // An entry is first index, index count and material. The ranges meet end to end, 0 to 6, 6 to
    // 18 and 18 to 24, and so cover all 24 indices. The submesh and material tests count on these
    // starts and on this order.
    mesh.primitives = {{0, 6, "Crate/Wood"}, {6, 12, ""}, {18, 6, "Crate/Metal"}};
    return mesh;
}

// Adds a model library and a physics world to the headless engine and writes one model file,
// models/Test/Crate.glb, with the slab in it as "Body". So "Test/Crate#Body" names a mesh that
// exists, while "Test/Crate#Lid" names a missing mesh in a file that is there.
class ModelMeshTest : public HeadlessRenderTest {
  protected:
    ModelMeshTest() : models_(engine().resources().folders(), engine().log()) {
        engine().Provide(models_);
        engine().Provide(physics_);
        engine().AddSystem(physics_);
        // Registered before any test builds a template, so that "MeshCollider" in the JSON is a
        // known component type.
        RegisterPhysicsComponents(engine().registry());
        Model crate;
        crate.meshes = {Slab()};
        std::filesystem::create_directories(content() / "models" / "Test");
        // GoogleTest's fatal assertions can't be used in a constructor, hence EXPECT.
        EXPECT_TRUE(WriteGltf(content() / "models" / "Test" / "Crate.glb", crate).ok());
    }
    // This class's members are destroyed before the base class, so physics_ has to leave the
    // engine while both still exist.
    ~ModelMeshTest() override { engine().RemoveSystem(physics_); }

    // Each under a template of its own: templates are read once.
    GameObject& Build(const std::string& json) {
        const std::string name = "Thing" + std::to_string(++built_);
        Write("templates/" + name + ".json", json);
        GameObject* object = engine().Instantiate(name);
        EXPECT_NE(object, nullptr);
        return *object;
    }

    ModelLibrary models_;
    PhysicsWorld physics_;
    int built_ = 0;
};

TEST_F(ModelMeshTest, MeshFilterShowsTheModelsMeshWithOneSubmeshPerPrimitive) {
    GameObject& crate =
        Build(R"({"name": "Crate", "components": [{"type": "MeshFilter", "mesh": "Test/Crate#Body"},
                 {"type": "MeshRenderer"}]})");
    const auto mesh = crate.GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->submeshCount(), 3u);
    // The second primitive is {6, 12}: its range carries over to the submesh unchanged.
    EXPECT_EQ(mesh->submesh(1).firstIndex, 6u);
    EXPECT_EQ(mesh->submesh(1).indexCount, 12u);
    EXPECT_EQ(mesh->bounds().max, glm::vec3(1, 1, 1));
    // The top's corners lean up and outwards, as smooth normals do on a box.
    // The top's corner leans towards the side it shares, by the two faces' areas.
    EXPECT_NEAR(glm::dot(mesh->normals[0], glm::normalize(glm::vec3(0, 2, -1))), 1.0f, 1e-5f);
    // The same name gives the same mesh: renderers that share it draw instanced.
    EXPECT_EQ(renderer().assets().FindMesh("Test/Crate#Body"), mesh);
}

TEST_F(ModelMeshTest, RendererMaterialsComeFromThePrimitivesUnlessListed) {
    struct Case {
        const char* materials;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // A primitive without a material takes its neighbour's.
        {"", {"Crate/Wood", "Crate/Wood", "Crate/Metal"}},
        {R"(, "materials": ["Paint"])", {"Paint"}},
    };
    for (const Case& c : cases) {
        // The renderer is listed before the filter here, the other way round from the test above,
        // so its materials must not depend on which component comes first.
        GameObject& crate =
            Build(std::string(R"({"name": "Crate", "components": [{"type": "MeshRenderer")") +
                  c.materials + R"(}, {"type": "MeshFilter", "mesh": "Test/Crate#Body"}]})");
        std::vector<std::string> names;
        for (const auto& material : crate.GetComponent<MeshRenderer>()->sharedMaterials())
            names.push_back(material->name);
        // A list in the JSON is taken as it stands: one name is expected for "Paint", though the
        // mesh has three submeshes.
        EXPECT_EQ(names, c.expected) << c.materials;
    }
}

TEST_F(ModelMeshTest, RendererFollowsTheFilterToAnotherModelMesh) {
    GameObject& crate =
        Build(R"({"name": "Crate", "components": [{"type": "MeshFilter", "mesh": "Cube"},
                 {"type": "MeshRenderer"}]})");
    MeshRenderer& renderer = *crate.GetComponent<MeshRenderer>();
    // The built-in cube names no materials, which makes the three found after the switch the
    // crate's own.
    EXPECT_TRUE(renderer.sharedMaterials().empty());
    crate.GetComponent<MeshFilter>()->SetMesh(std::string("Test/Crate#Body"));
    // No frame runs in between, so the renderer has to show the new materials as soon as the
    // filter changes.
    ASSERT_EQ(renderer.sharedMaterials().size(), 3u);
    EXPECT_EQ(renderer.sharedMaterials().back()->name, "Crate/Metal");
    // A material changed in code stays, whatever the filter shows next.
    renderer.material(0).SetColor(Color{1, 0, 0, 1});
    crate.GetComponent<MeshFilter>()->SetMesh(std::string("Cube"));
    // The cube alone gave an empty list at the start, so three entries here mean that the edited
    // list was kept.
    EXPECT_EQ(renderer.sharedMaterials().size(), 3u);
}

TEST_F(ModelMeshTest, MissingModelsAndMeshesShowNothingAndAreReportedOnce) {
    // The first name has no file; the second has a file but no such mesh in it.
    for (const char* name : {"Test/Nothing#Body", "Test/Crate#Lid"}) {
        messages_.clear();
        EXPECT_EQ(renderer().assets().FindMesh(name), nullptr);
        // The second lookup must fail as quietly as a remembered one: still null, but with no
        // further message.
        EXPECT_EQ(renderer().assets().FindMesh(name), nullptr);
        EXPECT_EQ(messages_.size(), 1u) << name;
    }
}

TEST_F(ModelMeshTest, ConversionKeepsVertexColoursOnlyWhenEveryVertexHasOne) {
    const glm::vec4 red(1, 0, 0, 1);
    struct Case {
        std::size_t colors;
        std::size_t kept;
    };
    // The slab has 8 vertices. With 5 colours three vertices would go without, so the conversion
    // drops them all and still succeeds.
    for (const Case c : {Case{8, 8}, Case{0, 0}, Case{5, 0}}) {
        ModelMesh slab = Slab();
        slab.colors.assign(c.colors, red);
        auto converted = MeshFromModel(slab, "Test/Crate#Body");
        ASSERT_TRUE(converted.ok());
        ASSERT_EQ(converted->colors.size(), c.kept) << c.colors;
        // Calling back() on an empty vector is undefined, so only the case that keeps its colours
        // looks at one.
        if (c.kept > 0) {
            EXPECT_EQ(converted->colors.back(), red);
        }
    }
}

TEST_F(ModelMeshTest, ConversionRejectsIndicesPastTheVertices) {
    ModelMesh broken = Slab();
    // Valid indices are 0 to 7, which makes 8 the smallest bad one. The message gives its
    // zero-based place in the index list.
    broken.indices[4] = 8;
    const auto converted = MeshFromModel(broken, "Test/Crate#Body");
    ASSERT_FALSE(converted.ok());
    EXPECT_EQ(converted.error().message,
              "mesh 'Test/Crate#Body': index 8 (at 4) is past its 8 vertices");
}

TEST_F(ModelMeshTest, MeshColliderTakesTheModelsTriangles) {
    GameObject& crate = Build(R"({"name": "Crate", "position": [0, 0, 10], "components": [
                 {"type": "MeshCollider", "mesh": "Test/Crate#Body"}]})");
    EXPECT_EQ(crate.GetComponent<MeshCollider>()->meshName(), "Test/Crate#Body");
    // One fixed step has to pass before the collider can be hit by a ray.
    engine().RunFrame(engine().clock().FixedDeltaTime());
    // At z = 10 the slab spans z from 9 to 11 and x from -1 to 1. This ray comes down inside it
    // and meets the top at y = 1; the later one, at z = 12.5, passes beside it.
    const auto hit = physics_.Raycast({0.5f, 5, 10.5f}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
    EXPECT_FALSE(physics_.Raycast({0.5f, 5, 12.5f}, {0, -1, 0}).has_value());
}

TEST_F(ModelMeshTest, MeshColliderReportsAMeshItCannotFind) {
    GameObject& crate = Build(R"({"name": "Crate", "components": [
                 {"type": "MeshCollider", "mesh": "Test/Crate#Lid"}]})");
    // The collider reads its mesh when it joins physics, at the next physics step.
    engine().RunFrame(engine().clock().FixedDeltaTime());
    EXPECT_TRUE(crate.GetComponent<MeshCollider>()->vertices().empty());
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_.back(), "MeshCollider: no model mesh 'Test/Crate#Lid'");
}

// Generated textures and materials sit in a second folder; the authored one wins.
TEST(RenderAssetsFolders, FindsFilesInTheAuthoredThenTheGeneratedFolder) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folders.
    const auto root = std::filesystem::temp_directory_path() /
                      ("lh-render-folders-" + std::to_string(::getpid()));
    const auto authored = root / "content", generated = root / "generated";
    for (const auto& dir : {authored / "textures", generated / "textures", generated / "materials"})
        std::filesystem::create_directories(dir);
    // Writes a white, opaque square. The side length is what later tells which folder a texture
    // came from.
    const auto png = [](const std::filesystem::path& file, int side) {
        RgbaImage image{side, side,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4), 255)};
        ASSERT_TRUE(WritePng(file, image).ok());
    };
    // Road is in both folders, 4 wide in the authored one and 8 in the generated one; Grass, 16
    // wide, is only in the generated one.
    png(authored / "textures" / "Road.png", 4);
    png(generated / "textures" / "Road.png", 8);
    png(generated / "textures" / "Grass.png", 16);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // material is looked up.
    std::ofstream(generated / "materials" / "Grass.json")
        << R"({"shader": "Mobile/Diffuse", "textures": {"_MainTex": "Grass"}})";
    Log log;
    std::vector<std::string> errors;
    // Set before the first lookup, so the count at the end covers the whole test.
    log.SetSink([&](LogLevel, std::string_view message) { errors.emplace_back(message); });
    RenderAssets assets(ContentFolders(authored, generated), log);
    ASSERT_NE(assets.FindTexture("Road"), nullptr);
    EXPECT_EQ(assets.FindTexture("Road")->width(), 4);
    ASSERT_NE(assets.FindTexture("Grass"), nullptr);
    EXPECT_EQ(assets.FindTexture("Grass")->width(), 16);
    EXPECT_EQ(assets.FindMaterial("Grass")->shadingModel(), ShadingModel::Diffuse);
    // A name that climbs out with ".." finds nothing, and the one message expected below belongs
    // to it.
    EXPECT_EQ(assets.FindTexture("../generated/textures/Grass"), nullptr);
    EXPECT_TRUE(errors.size() == 1u) << (errors.empty() ? "" : errors.front());
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lh::test
