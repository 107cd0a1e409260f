#include <filesystem>
#include <memory>
#include <optional>

#include "platform/model/GltfFile.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

// A map piece's collider names a model mesh; the piece sits switched off until the truck
// comes near. These pin down when the model file is read and what a switched-off piece keeps.
class MeshColliderTest : public PhysicsTest {
  protected:
    MeshColliderTest() {
        std::filesystem::create_directories(content() / "models" / "Test");
        models_ = std::make_unique<ModelLibrary>(ContentFolders(content()), engine().log());
        engine().Provide(*models_);
    }

    // A 2 m slab with its top at the given height, as the model file "Test/Slab".
    void WriteSlab(float top) {
        Model model;
        ModelMesh& slab = model.meshes.emplace_back();
        slab.name = "Deck";
        slab.positions = {{-1, top, -1}, {-1, top, 1}, {1, top, 1}, {1, top, -1},
                          {-1, 0, -1},   {-1, 0, 1},   {1, 0, 1},   {1, 0, -1}};
        slab.indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
        ASSERT_TRUE(WriteGltf(content() / "models" / "Test" / "Slab.glb", model).ok());
    }

    // A piece with the collider as content writes it, built switched on and turned off before
    // the first frame, as the driving scene does with every map piece.
    GameObject& Piece(bool convex) {
        Write("templates/Piece.json", std::string(R"({"name": "Piece", "components": [
                  {"type": "MeshCollider", "mesh": "Test/Slab#Deck", "convex": )") +
                                          (convex ? "true" : "false") + "}]}");
        GameObject* piece = engine().Instantiate("Piece");
        EXPECT_NE(piece, nullptr);
        piece->SetActive(false);
        return *piece;
    }

    std::optional<float> Top() {
        const auto hit = physics().Raycast({0.5f, 20, 0.5f}, {0, -1, 0}, 40);
        if (!hit) return std::nullopt;
        return hit->point.y;
    }

    std::unique_ptr<ModelLibrary> models_;
};

struct ShapeCase {
    const char* name;
    bool convex;
    // A static tree is all a switched-off collider needs; a hull is rebuilt from the vertices.
    bool releasesModel;
};

class MeshColliderShapeTest : public MeshColliderTest,
                              public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(MeshColliderShapeTest, ReadsTheModelWhenFirstEnabledAndCollidesAcrossSwitching) {
    // The file does not exist yet when the piece is built: reading it then would fail.
    GameObject& piece = Piece(GetParam().convex);
    Frames(1);
    EXPECT_EQ(Top(), std::nullopt);
    WriteSlab(1);
    EXPECT_TRUE(messages_.empty()) << messages_.front();

    piece.SetActive(true);
    Frames(1);
    ASSERT_TRUE(Top().has_value()) << (messages_.empty() ? "" : messages_.back());
    EXPECT_NEAR(*Top(), 1.0f, 0.02f);

    piece.SetActive(false);
    Frames(1);
    EXPECT_EQ(Top(), std::nullopt);
    models_->ReleaseUnused();
    // A changed file shows whether the library let go of the model it read.
    WriteSlab(3);
    const float libraryTop = models_->FindMesh("Test/Slab#Deck")->positions[0].y;
    EXPECT_EQ(libraryTop, GetParam().releasesModel ? 3.0f : 1.0f);

    piece.SetActive(true);
    Frames(1);
    ASSERT_TRUE(Top().has_value());
    EXPECT_NEAR(*Top(), 1.0f, 0.02f);
    EXPECT_TRUE(messages_.empty()) << messages_.front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshColliderShapeTest,
                         ::testing::Values(ShapeCase{"Triangles", false, true},
                                           ShapeCase{"Hull", true, false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(MeshColliderTest, MissingMeshIsReportedWhenThePieceIsSwitchedOn) {
    GameObject& piece = Piece(false);
    Frames(1);
    EXPECT_TRUE(messages_.empty()) << messages_.front();
    piece.SetActive(true);
    Frames(1);
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_.back(), "MeshCollider: no model mesh 'Test/Slab#Deck'");
    EXPECT_EQ(Top(), std::nullopt);
}

}  // namespace
}  // namespace lh::test
