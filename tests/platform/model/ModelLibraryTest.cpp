/*
 * Checks how meshes are looked up by "model#mesh" names over the two content folders. Each test
 * writes small model files, asks the library for meshes and looks at the result, and where it
 * matters at the messages caught from the log. Together they cover which folder wins, how failures
 * are reported, and what stays in memory after a release.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "platform/core/Log.h"
#include "platform/model/GltfFile.h"
#include "platform/model/ModelLibrary.h"

namespace lh {
namespace {

class ModelLibraryTest : public test::TwoFolders {
  protected:
    ModelLibraryTest() {
        log_.SetSink(
            [this](LogLevel, std::string_view message) { messages_.emplace_back(message); });
    }

    // The name may hold folders: "Truck/Renault" becomes models/Truck/Renault.glb. A failed ASSERT
    // here leaves only this helper, and the test itself goes on.
    void WriteModel(const std::filesystem::path& folder, const std::string& name,
                    std::vector<std::string> meshNames) {
        Model model;
        for (auto& meshName : meshNames)
            model.meshes.push_back(test::Quad(std::move(meshName)));
        ASSERT_TRUE(WriteGltf(folder / "models" / (name + ".glb"), model).ok());
    }

    Log log_;
    std::vector<std::string> messages_;
};

TEST_F(ModelLibraryTest, FindsMeshesByModelAndNameAuthoredFolderFirst) {
    WriteModel(generated(), "Truck/Renault", {"Cab", "Wheel"});
    WriteModel(generated(), "World/Piece", {"Ground"});
    WriteModel(authored(), "World/Piece", {"Hand made"});
    ModelLibrary library(ContentFolders(authored(), generated()), log_);

    EXPECT_NE(library.FindMesh("Truck/Renault#Wheel"), nullptr);
    EXPECT_NE(library.FindMesh("World/Piece#Hand made"), nullptr);
    // The authored file replaces the generated model as a whole. Meshes are not merged, so
    // "Ground" is gone.
    EXPECT_EQ(library.FindMesh("World/Piece#Ground"), nullptr);
    EXPECT_TRUE(messages_.empty() || messages_.size() == 1U);
}

TEST_F(ModelLibraryTest, MissingModelsAndMeshesAreEmptyAndReportedOnce) {
    WriteModel(generated(), "Truck/Renault", {"Cab"});
    ModelLibrary library(ContentFolders(authored(), generated()), log_);

    // Four lookups but two messages: the second pass must fail quietly, for a missing model and
    // for a missing mesh alike.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(library.FindMesh("Truck/Daf#Cab"), nullptr);
        EXPECT_EQ(library.FindMesh("Truck/Renault#Mirror"), nullptr);
    }
    ASSERT_EQ(messages_.size(), 2U);
    EXPECT_NE(messages_[0].find("models/Truck/Daf.glb"), std::string::npos);
    EXPECT_NE(messages_[1].find("no mesh \"Mirror\""), std::string::npos);

    // No separator, no model name, no mesh name, and a path that climbs out of the content.
    for (const char* notAModel : {"Cube", "#Cab", "Truck/Renault#", "../x#y"}) {
        EXPECT_EQ(library.FindMesh(notAModel), nullptr) << notAModel;
    }
}

TEST_F(ModelLibraryTest, ReleaseKeepsModelsWhoseMeshesAreInUse) {
    WriteModel(generated(), "A", {"Mesh"});
    WriteModel(generated(), "B", {"Mesh"});
    ModelLibrary library(ContentFolders(authored(), generated()), log_);
    // held keeps A's mesh in use. For B only the raw pointer is kept, so nothing here holds its
    // mesh when ReleaseUnused runs; the pointer is compared with null and not followed.
    auto held = library.FindMesh("A#Mesh");
    const ModelMesh* firstB = library.FindMesh("B#Mesh").get();
    ASSERT_NE(firstB, nullptr);

    library.ReleaseUnused();
    // With the files gone, A can only come from memory, while B would have to be read again and so
    // is not found.
    std::filesystem::remove_all(generated() / "models");
    EXPECT_EQ(library.FindMesh("A#Mesh").get(), held.get());
    EXPECT_EQ(library.FindMesh("B#Mesh"), nullptr);
}

}  // namespace
}  // namespace lh
