/*
 * Checks that static mesh colliders answer rays correctly while they share one model mesh, are
 * switched off and on, or get new triangles. The fixture writes a small model file, then builds
 * the library that reads it and provides that to the engine. Piece places colliders on the shared
 * mesh and Top casts a ray down to read the surface height. Each change is followed by a frame
 * before the next ray, so the physics world has taken it in.
 */
#include <filesystem>
#include <memory>

#include "platform/model/GltfFile.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

// Static mesh colliders keep their triangle trees while switched off and share them between
// colliders of one model mesh; each still answers at its own scale and place.
class MeshShapeTest : public PhysicsTest {
  protected:
    MeshShapeTest() {
        // A 2 m square at y = 1, wound clockwise from above.
        Model model;
        ModelMesh& deck = model.meshes.emplace_back();
        deck.name = "Deck";
        deck.positions = {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}};
        deck.indices = {0, 1, 2, 0, 2, 3};
        std::filesystem::create_directories(content() / "models" / "Test");
        // EXPECT, not ASSERT: a fatal assertion returns from its function, which googletest does
        // not allow in a constructor.
        EXPECT_TRUE(WriteGltf(content() / "models" / "Test" / "Ramp.glb", model).ok());
        models_ = std::make_unique<ModelLibrary>(ContentFolders(content()), engine().log());
        engine().Provide(*models_);
    }

    MeshCollider& Piece(const std::string& name, glm::vec3 position, glm::vec3 scale) {
        GameObject& piece = world().CreateObject(name);
        piece.transform().SetPosition(position);
        piece.transform().SetLocalScale(scale);
        MeshCollider& collider = piece.AddComponent<MeshCollider>();
        EXPECT_TRUE(collider.SetMesh("Test/Ramp#Deck").ok());
        return collider;
    }

    // The height a downward ray meets, or nothing.
    std::optional<float> Top(glm::vec3 at) {
        // Starts 20 m above the given point and reaches 20 m below it. A miss gives an empty
        // optional, which never equals a height, so comparing the result directly also fails on a
        // miss.
        const auto hit = physics().Raycast(at + glm::vec3(0, 20, 0), {0, -1, 0}, 40);
        if (!hit) return std::nullopt;
        return hit->point.y;
    }

    std::unique_ptr<ModelLibrary> models_;
};

struct ScaleCase {
    const char* name;
    glm::vec3 scale;
    glm::vec3 probe;  // in the piece's own space, inside its square
    float top;        // world height of its square
};

class MeshShapeScaleTest : public MeshShapeTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(MeshShapeScaleTest, SharedMeshAnswersAtEachCollidersScaleAcrossSwitching) {
    const ScaleCase& c = GetParam();
    MeshCollider& plain = Piece("Plain", {0, 0, 0}, glm::vec3(1));
    MeshCollider& scaled = Piece("Scaled", {50, 0, 0}, c.scale);
    // Stretched gives (53.6, 0, 1.8) with the surface at 1 * 3 = 3. Mirrored gives x = 50 + (-0.5
    // * -2) = 51; its negative scale also flips the winding, and the ray from above must still
    // hit.
    const glm::vec3 probe = glm::vec3(50, 0, 0) + c.probe * c.scale;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Frames(1);
        // The point lies on the diagonal where the square's two triangles meet, so the ray must
        // not slip between them.
        EXPECT_EQ(Top({0.5f, 0, 0.5f}), 1.0f);
        ASSERT_TRUE(Top(probe).has_value());
        EXPECT_NEAR(*Top(probe), c.top, 1e-4f);
        // Outside the scaled square, just past its edge.
        EXPECT_FALSE(
            Top(glm::vec3(50, 0, 0) + glm::abs(c.scale) * glm::vec3(1.05f, 0, 0)).has_value());
        scaled.gameObject().SetActive(false);
        Frames(1);
        EXPECT_FALSE(Top(probe).has_value());
        EXPECT_EQ(Top({0.5f, 0, 0.5f}), 1.0f);
        scaled.gameObject().SetActive(true);
        // In round 1 this turns the plain piece off and straight on again with no frame between;
        // in rounds 0 and 2 it changes nothing. Either way it must answer in the next round.
        plain.gameObject().SetActive(round % 2 == 0);
        plain.gameObject().SetActive(true);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshShapeScaleTest,
    ::testing::Values(ScaleCase{"Same", glm::vec3(1), {0.5f, 0, 0.5f}, 1.0f},
                      ScaleCase{"Stretched", {4, 3, 2}, {0.9f, 0, 0.9f}, 3.0f},
                      // Mirrored: the square's far half along x is where the near one was.
                      ScaleCase{"Mirrored", {-2, 1, 1}, {-0.5f, 0, 0.5f}, 1.0f}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(MeshShapeTest, NewTrianglesReplaceTheKeptOnes) {
    GameObject& ramp = world().CreateObject("Ramp");
    MeshCollider& collider = ramp.AddComponent<MeshCollider>();
    ASSERT_TRUE(collider.SetMesh({{-1, 2, -1}, {-1, 2, 1}, {1, 2, 1}}, {0, 1, 2}).ok());
    Frames(1);
    EXPECT_EQ(Top({-0.5f, 0, 0}), 2.0f);
    ramp.SetActive(false);
    Frames(1);
    // Set while the piece is off, so the tree kept from before must not come back when it is
    // switched on. The later SetMesh replaces the triangles of a piece that is on.
    ASSERT_TRUE(collider.SetMesh({{-1, 5, -1}, {-1, 5, 1}, {1, 5, 1}}, {0, 1, 2}).ok());
    ramp.SetActive(true);
    Frames(1);
    EXPECT_EQ(Top({-0.5f, 0, 0}), 5.0f);
    ASSERT_TRUE(collider.SetMesh("Test/Ramp#Deck").ok());
    Frames(1);
    EXPECT_EQ(Top({0.5f, 0, 0.5f}), 1.0f);
}

TEST_F(MeshShapeTest, AMeshOutlivesTheCollidersThatSharedIt) {
    MeshCollider* first = &Piece("First", {0, 0, 0}, glm::vec3(1));
    Piece("Second", {10, 0, 0}, glm::vec3(2));
    Frames(1);
    world().Destroy(first->gameObject());
    Frames(1);
    EXPECT_FALSE(Top({0.5f, 0, 0.5f}).has_value());
    // The second piece still uses the mesh after the first is gone. At scale 2 its top is at 2,
    // and x = 11 is 0.5 in its own space.
    EXPECT_EQ(Top({11, 0, 1}), 2.0f);
    Piece("Third", {0, 0, 0}, glm::vec3(1));
    Frames(1);
    EXPECT_EQ(Top({0.5f, 0, 0.5f}), 1.0f);
}

}  // namespace
}  // namespace lh::test
