// The generated map as the streaming expects it: every piece starts off and has its zone, each
// landscape chunk reads a model file of its own, colliders keep their meshes apart from the
// drawn ones, and trees and buildings sit on the layers cameras leave out.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "world/LoadMap.h"

namespace lh::content {
namespace {

// The model file part of a mesh name: "World/Chunk_1_2" of "World/Chunk_1_2#Ground_1_2".
std::string ModelOf(const std::string& meshName) {
    return meshName.substr(0, meshName.find('#'));
}

class MapStreamingTest : public ::testing::Test {
  protected:
    MapStreamingTest() {
        map_ = game_.engine().Instantiate("World/Map");
        // The driving scene places the template as "Map", the name the zones look under.
        if (map_) map_->SetName("Map");
    }

    GameContent game_;
    GameObject* map_ = nullptr;
};

TEST_F(MapStreamingTest, EveryPieceStartsOffAndHasItsZone) {
    ASSERT_NE(map_, nullptr);
    std::set<GameObject*> zoned;
    for (LoadMap* zone : map_->GetComponentsInChildren<LoadMap>(true)) {
        GameObject* piece = zone->FindPiece();
        ASSERT_NE(piece, nullptr) << zone->gameObject().name() << " names no piece";
        EXPECT_FALSE(piece->activeSelf()) << piece->name();
        zoned.insert(piece);
    }
    std::vector<GameObject*> pieces;
    for (std::size_t i = 0; i < map_->childCount(); ++i) {
        GameObject* child = map_->GetChild(i);
        if (child->name() != "LoadMap" && child->name() != "Cities") pieces.push_back(child);
    }
    GameObject* cities = map_->Find("Cities");
    ASSERT_NE(cities, nullptr);
    for (std::size_t i = 0; i < cities->childCount(); ++i)
        pieces.push_back(cities->GetChild(i));
    EXPECT_GT(pieces.size(), 10u);
    for (GameObject* piece : pieces)
        EXPECT_TRUE(zoned.contains(piece)) << piece->name() << " has no streaming zone";
}

TEST_F(MapStreamingTest, ALandscapePiecesPartsReadModelFilesOfTheirOwn) {
    ASSERT_NE(map_, nullptr);
    std::map<std::string, std::string> partOfModel;  // drawn model file -> the part that reads it
    std::set<std::string> drawn, collided;
    for (std::size_t i = 0; i < map_->childCount(); ++i) {
        GameObject* piece = map_->GetChild(i);
        if (piece->name().rfind("Land_", 0) != 0) continue;
        for (std::size_t k = 0; k < piece->childCount(); ++k) {
            GameObject* part = piece->GetChild(k);
            const std::string partName = piece->name() + "/" + part->name();
            for (MeshFilter* filter : part->GetComponentsInChildren<MeshFilter>(true)) {
                const std::string model = ModelOf(filter->meshName());
                drawn.insert(model);
                const auto [at, fresh] = partOfModel.emplace(model, partName);
                EXPECT_TRUE(fresh || at->second == partName)
                    << model << " is read by both " << at->second << " and " << partName;
            }
            for (MeshCollider* collider : part->GetComponentsInChildren<MeshCollider>(true))
                collided.insert(ModelOf(collider->meshName()));
        }
    }
    EXPECT_GT(partOfModel.size(), 50u);
    for (const std::string& model : collided)
        EXPECT_FALSE(drawn.contains(model)) << model << " holds drawn and collision meshes";
}

struct LayerCase {
    const char* meshPart;  // what the mesh's name holds after '#'
    const char* layer;
};

class MapLayerTest : public MapStreamingTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(MapLayerTest, MeshesOfAKindSitOnTheirLayer) {
    ASSERT_NE(map_, nullptr);
    const int layer = game_.engine().settings().NameToLayer(GetParam().layer);
    ASSERT_GE(layer, 0);
    int seen = 0;
    for (MeshFilter* filter : map_->GetComponentsInChildren<MeshFilter>(true)) {
        const std::string& name = filter->meshName();
        const std::string part = name.substr(name.find('#') + 1);
        if (part.rfind(GetParam().meshPart, 0) != 0) continue;
        ++seen;
        EXPECT_EQ(filter->gameObject().layer(), layer) << name;
    }
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Content, MapLayerTest,
                         ::testing::Values(LayerCase{"Trees", "Tree"},
                                           LayerCase{"Buildings", "Buildings"},
                                           LayerCase{"Station", "Buildings"},
                                           LayerCase{"Road", "Road"}),
                         [](const auto& instance) { return std::string(instance.param.meshPart); });

}  // namespace
}  // namespace lh::content
