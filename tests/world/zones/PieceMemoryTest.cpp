// A piece switched off lets go of the meshes only it showed, and shows them again when it
// comes back on; what the game still shows elsewhere, and meshes made in code, stay.
#include <memory>
#include <string>
#include <vector>

#include "platform/model/GltfFile.h"
#include "platform/model/ModelLibrary.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SceneSnapshot.h"
#include "world/LoadMap.h"
#include "world/zones/ZonesFixture.h"

namespace lh::test {
namespace {

// A triangle fan of `triangles` triangles, so that each mesh is told apart by its size.
ModelMesh Fan(std::string name, int triangles) {
    ModelMesh mesh;
    mesh.name = std::move(name);
    mesh.positions.push_back({0, 0, 0});
    for (int i = 0; i <= triangles; ++i)
        mesh.positions.push_back({static_cast<float>(i), 1, 0});
    for (int i = 0; i < triangles; ++i) {
        mesh.indices.insert(mesh.indices.end(), {0u, static_cast<std::uint32_t>(i + 1),
                                                 static_cast<std::uint32_t>(i + 2)});
    }
    return mesh;
}

// The landscape piece "Map/A9", off: a ground chunk with a far mesh, a tree of the mesh the
// player's truck also shows, and a marker whose mesh is made in code. The truck stays on.
class PieceMemoryTest : public ZonesTest {
  protected:
    PieceMemoryTest() {
        Model chunk;
        chunk.meshes = {Fan("Ground", 4), Fan("GroundFar", 2), Fan("Tree", 3)};
        std::filesystem::create_directories(content() / "models/Test");
        EXPECT_TRUE(WriteGltf(content() / "models/Test/Chunk.glb", chunk).ok());
        engine().Provide(models_);
        engine().Provide<Renderer>(renderer_);
        Write("materials/Grey.json", R"({"shader": "Standard"})");
        Write("templates/Map.json", R"({"name": "Map", "children": [{"name": "A9", "active": false,
            "children": [
              {"name": "Ground", "components": [
                {"type": "MeshFilter", "mesh": "Test/Chunk#Ground"},
                {"type": "MeshRenderer", "materials": ["Grey"], "lodMeshes": ["Test/Chunk#GroundFar"],
                 "lodDistances": [500]}]},
              {"name": "Tree", "components": [{"type": "MeshFilter", "mesh": "Test/Chunk#Tree"},
                                              {"type": "MeshRenderer", "materials": ["Grey"]}]},
              {"name": "Marker", "components": [{"type": "MeshRenderer", "materials": ["Grey"]}]}
            ]}]})");
        map_ = engine().Instantiate("Map");
        EXPECT_NE(map_, nullptr);
        map_->SetName("Map");
        auto marker = std::make_shared<Mesh>();
        marker->name = "Marker";
        marker->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        marker->indices = {0, 1, 2};
        marker->MarkChanged();
        Find("Marker").AddComponent<MeshFilter>().SetMesh(std::move(marker));
        // The marker's colour is its own: a renderer switched off and on keeps it.
        Find("Marker").GetComponent<MeshRenderer>()->material().SetColor(Color{0, 1, 0, 1});

        truck_ = &MakeVehicle("Truck", "Player");
        truck_->AddComponent<MeshFilter>().SetMesh("Test/Chunk#Tree");
        truck_->AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>("Grey"));
        zone_ = &MakeZone<LoadMap>("A9Load", 0, 10);
    }
    // The objects go while the renderer and the model library they use are still there.
    ~PieceMemoryTest() override { world().ReplaceScene(""); }

    GameObject& Find(const std::string& name) { return *map_->Find("A9/" + name); }
    // What the renderer would draw of an object now: its mesh and its LODs' meshes.
    std::vector<const Mesh*> Drawn(const GameObject& object) {
        SceneSnapshot scene;
        GatherScene(world(), scene);
        std::vector<const Mesh*> meshes;
        const Mesh* own = object.GetComponent<MeshFilter>()->sharedMesh().get();
        for (const DrawItem& item : scene.items) {
            if (item.mesh != own) continue;
            meshes.push_back(item.mesh);
            for (const MeshLod& lod : *item.lods)
                meshes.push_back(lod.mesh.get());
            break;
        }
        return meshes;
    }
    void DriveIn() {
        Enter(*zone_, *truck_);
        // A landscape piece's parts come on one a frame.
        Frames(4);
    }

    ModelLibrary models_{engine().resources().folders(), engine().log()};
    NullRenderer renderer_{engine()};
    GameObject* map_ = nullptr;
    GameObject* truck_ = nullptr;
    LoadMap* zone_ = nullptr;
};

struct PieceObject {
    const char* name;
    std::vector<std::size_t> triangles;  // of the mesh, then of each LOD
    bool released;                       // once the piece is off
};

TEST_F(PieceMemoryTest, MeshesOnlyTheOffPieceShowedGoAndComeBackWhenItReturns) {
    const PieceObject objects[] = {
        {"Ground", {4, 2}, true},
        {"Tree", {3}, false},    // the truck shows it too
        {"Marker", {1}, false},  // made in code: nothing could find it again
    };
    DriveIn();
    std::vector<std::vector<std::weak_ptr<const Mesh>>> before;
    for (const PieceObject& object : objects) {
        auto& shown = before.emplace_back();
        GameObject& piece = Find(object.name);
        ASSERT_EQ(Drawn(piece).size(), object.triangles.size()) << object.name;
        shown.push_back(piece.GetComponent<MeshFilter>()->sharedMesh());
        for (const MeshLod& lod : piece.GetComponent<MeshRenderer>()->lods())
            shown.push_back(lod.mesh);
    }

    Exit(*zone_, *truck_);
    for (std::size_t i = 0; i < std::size(objects); ++i) {
        for (const auto& mesh : before[i])
            EXPECT_EQ(mesh.expired(), objects[i].released) << objects[i].name;
    }
    EXPECT_EQ(Drawn(*truck_).size(), 1u);

    DriveIn();
    for (const PieceObject& object : objects) {
        std::vector<std::size_t> triangles;
        for (const Mesh* mesh : Drawn(Find(object.name)))
            triangles.push_back(mesh->triangleCount());
        EXPECT_EQ(triangles, object.triangles) << object.name;
    }
    EXPECT_EQ(Find("Marker").GetComponent<MeshRenderer>()->sharedMaterial()->color().r, 0.0f);
}

}  // namespace
}  // namespace lh::test
