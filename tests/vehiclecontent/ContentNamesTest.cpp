/*
 * Holds the names the game uses against the content on disk: templates, child paths, tags,
 * textures, meshes and materials. The lists come from names.json, so a truck or trailer added
 * there is covered without touching the tests. Some tests build the templates in the engine and
 * inspect the objects; others read the template JSON or the model files directly. Failures carry
 * the template's name, since one test goes through many of them.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "ContentFixture.h"
#include "platform/model/ModelLibrary.h"

namespace lh::test {
namespace {

// Adds the list of templates to check and access to their JSON. The log messages collected by the
// base class serve as the sign that a template was built cleanly.
class ContentNamesTest : public ContentTest {
  protected:
    // Joins each listed name to its folder, so an item under "topItems" becomes
    // "Truck/Upgrade/Top/" plus the item. "Tutorial" and "ParkSpot" have no list and are written
    // out here.
    std::vector<std::string> TemplateNames() {
        std::vector<std::string> names{"Tutorial", "ParkSpot"};
        for (const std::string& truck : List("trucks"))
            names.push_back("Truck/" + truck);
        for (const std::string& trailer : List("trailers"))
            names.push_back("Trailer/" + trailer);
        for (const auto& [slot, key] :
             {std::pair{"Top", "topItems"}, std::pair{"Middle", "middleItems"},
              std::pair{"Bottom", "bottomItems"}}) {
            for (const std::string& item : List(key))
                names.push_back(std::string("Truck/Upgrade/") + slot + "/" + item);
        }
        return names;
    }

    // Gives the template as written, without building it, because the renderer test needs the mesh
    // and material names themselves.
    nlohmann::json TemplateJson(const std::string& name) {
        auto file = engine().resources().Template(name);
        EXPECT_TRUE(file) << name;
        return file ? file.value()->document : nlohmann::json();
    }
};

TEST_F(ContentNamesTest, EveryTemplateTheGameNamesBuildsWithoutComplaint) {
    for (const std::string& name : TemplateNames()) {
        // The log sink keeps adding to messages_, so it is emptied for each template; otherwise
        // one complaint would be blamed on all the templates after it. A message of any level
        // fails the check.
        messages_.clear();
        GameObject* object = engine().Instantiate(name);
        EXPECT_NE(object, nullptr) << name << ":\n" << Messages();
        EXPECT_EQ(Messages(), "") << name;
    }
}

// Every scene path the game looks up below a truck or a trailer exists in every one of them.
TEST_F(ContentNamesTest, EveryPathTheGameLooksUpUnderATruckOrTrailerExists) {
    // A set, because the same path may be listed more than once and needs just one lookup for each
    // vehicle.
    std::set<std::pair<std::string, std::string>> wanted;  // (kind of template, path)
    const nlohmann::json names = Names();
    for (const auto& entry : names.at("names")) {
        if (entry.at("kind") != "childPath" || !entry.contains("base")) continue;
        const std::string base = entry.at("base");
        const std::string path = entry.at("name");
        // Find() is given literal paths here, so entries with a '*' are left out.
        if (path.find('*') != std::string::npos) continue;
        if (base == "template:Truck/{truck}") wanted.insert({"Truck", path});
        if (base == "template:Trailer/{trailer}") wanted.insert({"Trailer", path});
    }
    // If the spelling of "base" in names.json changed, nothing would match and the test would pass
    // without checking a single path.
    ASSERT_FALSE(wanted.empty());
    // Collected and checked at the end, so one run reports every gap in every vehicle.
    std::vector<std::string> missing;
    for (const auto& [kind, key] :
         {std::pair{"Truck", "trucks"}, std::pair{"Trailer", "trailers"}}) {
        for (const std::string& name : List(key)) {
            GameObject& object = Place(std::string(kind) + "/" + name);
            for (const auto& [k, path] : wanted) {
                if (k == kind && !object.Find(path)) missing.push_back(name + ": " + path);
            }
        }
    }
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

TEST_F(ContentNamesTest, TrucksAndTrailersCarryTheTagsAndBodiesTheGameTestsFor) {
    for (const std::string& name : List("trucks")) {
        GameObject& truck = Place("Truck/" + name);
        EXPECT_EQ(truck.tag(), "Player") << name;
        EXPECT_NE(truck.GetComponent<CarController>(), nullptr) << name;
        EXPECT_NE(truck.GetComponent<Rigidbody>(), nullptr) << name;
        // ASSERT rather than EXPECT, as the next line dereferences the result.
        ASSERT_NE(truck.Find("PlayerTraffic"), nullptr) << name;
        EXPECT_EQ(truck.Find("PlayerTraffic")->tag(), "PlayerTraffic") << name;
        EXPECT_NE(truck.Find("ConnectCollider")->GetComponent<Collider>(), nullptr) << name;
    }
    for (const std::string& name : List("trailers")) {
        GameObject& trailer = Place("Trailer/" + name);
        EXPECT_EQ(trailer.tag(), "Trailer") << name;
        EXPECT_NE(trailer.GetComponent<Trailer>(), nullptr) << name;
        EXPECT_NE(trailer.GetComponent<ConfigurableJoint>(), nullptr) << name;
        // The body the parking spot senses: a collider whose parent is the tagged trailer.
        EXPECT_NE(trailer.Find("Chassis")->GetComponent<Collider>(), nullptr) << name;
    }
}

TEST_F(ContentNamesTest, EveryPaintColourButGreyHasItsTexture) {
    const ContentFolders& folders = engine().resources().folders();
    for (const std::string& colour : List("colours")) {
        // The comparison works both ways: a missing texture fails for the other colours, and a
        // texture that turns up for Grey fails too.
        const bool found = folders.Locate("textures/Truck/Colors/" + colour + ".png").has_value();
        EXPECT_EQ(found, colour != "Grey") << colour;
    }
}

// Collects the mesh and material names a template's renderers use.
void Renderers(const nlohmann::json& object,
               std::vector<std::pair<std::string, std::size_t>>& meshes,
               std::set<std::string>& materials) {
    // Mesh and material count sit in different components, which may come in either order, so the
    // pair is stored only after the loop. A mesh without a renderer keeps a count of 0.
    std::string mesh;
    std::size_t count = 0;
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (component.at("type") == "MeshFilter") mesh = component.at("mesh");
        if (component.at("type") == "MeshRenderer") {
            count = component.at("materials").size();
            for (const auto& m : component.at("materials"))
                materials.insert(m.get<std::string>());
            // The distant versions are drawn with the same materials, so each must have as many
            // parts as the renderer has materials.
            for (const auto& lod : component.value("lodMeshes", nlohmann::json::array()))
                meshes.emplace_back(lod.get<std::string>(), count);
        }
    }
    if (!mesh.empty()) meshes.emplace_back(mesh, count);
    // Each child starts with its own mesh and count, while the two result containers are shared
    // down the whole tree.
    for (const auto& child : object.value("children", nlohmann::json::array()))
        Renderers(child, meshes, materials);
}

// Each renderer names a mesh that is in the model files, with a material for each of its
// parts, and every material exists.
TEST_F(ContentNamesTest, RenderersNameMeshesAndMaterialsThatExist) {
    ModelLibrary models(engine().resources().folders(), engine().log());
    const ContentFolders& folders = engine().resources().folders();
    for (const std::string& name : TemplateNames()) {
        std::vector<std::pair<std::string, std::size_t>> meshes;
        std::set<std::string> materials;
        Renderers(TemplateJson(name), meshes, materials);
        for (const auto& [mesh, materialCount] : meshes) {
            // Other mesh names are not looked up in the model files, so FindMesh() would have
            // nothing to check them against.
            if (!ModelLibrary::IsModelMeshName(mesh)) continue;
            const auto found = models.FindMesh(mesh);
            ASSERT_NE(found, nullptr) << name << ": " << mesh;
            // A mesh without a list of primitives counts as one part and so needs one material.
            EXPECT_EQ(std::max<std::size_t>(found->primitives.size(), 1), materialCount)
                << name << ": " << mesh;
        }
        for (const std::string& material : materials)
            EXPECT_TRUE(folders.Locate("materials/" + material + ".json"))
                << name << ": " << material;
    }
}

// The scene's budget is about 100,000 triangles a frame: a truck or trailer close up stays a
// few thousand, and a small fraction of that at a distance.
TEST_F(ContentNamesTest, TrucksAndTrailersStayWithinTheirTriangleBudget) {
    ModelLibrary models(engine().resources().folders(), engine().log());
    // Three indices make a triangle. A mesh that is not found counts as 0, which would slip under
    // the upper limits; the lower limits on cab and trailer body below catch that.
    const auto triangles = [&](const std::string& mesh) {
        const auto found = models.FindMesh(mesh);
        return found ? found->indices.size() / 3 : 0;
    };
    for (const std::string& truck : List("trucks")) {
        const std::string m = "Truck/" + truck + "#";
        // Two front wheels and four dual ones; the distant sum uses the same numbers.
        const std::size_t wheels =
            2 * triangles("Truck/Wheels#Front") + 4 * triangles("Truck/Wheels#Dual");
        const std::size_t near =
            triangles(m + "Cab") + triangles(m + "Body") + triangles(m + "Interior") + wheels;
        const std::size_t far = triangles(m + "CabLod") + triangles(m + "BodyLod") +
                                2 * triangles("Truck/Wheels#FrontLod") +
                                4 * triangles("Truck/Wheels#DualLod");
        EXPECT_GT(triangles(m + "Cab"), 300u) << truck;
        EXPECT_LT(near, 7000u) << truck;
        // Whole-number division: with 6001 triangles close up, the distant model may have at most
        // 2999.
        EXPECT_LT(far, near / 2) << truck;
    }
    for (const std::string& trailer : List("trailers")) {
        // A trailer's name can end in a space, as "Refrigerated " does, while its model is named
        // without it. Untrimmed, the lookup would find nothing and count 0 triangles.
        std::string model = trailer;
        while (!model.empty() && model.back() == ' ')
            model.pop_back();
        // A trailer without a "#Cargo" mesh simply adds 0 for it.
        const std::size_t near = triangles("Trailer/" + model + "#Body") +
                                 triangles("Trailer/" + model + "#Cargo") +
                                 8 * triangles("Trailer/Wheels#Wheel");
        EXPECT_GT(triangles("Trailer/" + model + "#Body"), 100u) << trailer;
        EXPECT_LT(near, 7000u) << trailer;
    }
}

}  // namespace
}  // namespace lh::test
