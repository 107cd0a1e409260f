// Writing the map's content into a folder that holds an earlier run's files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "WorldBuild.h"

namespace lh::worldgen::test {
namespace {

TEST(WriteContentTest, ModelsTheMapNoLongerHasGoAndOtherGeneratorsModelsStay) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("lh-worldgen-write-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    const std::filesystem::path models = out / "models";
    // One file for each outcome: the first is written anew, the second has no model in the new
    // content and must go, and the third lies outside World and must stay.
    for (const char* earlier : {"World/Land_0_0.glb", "World/Old/Piece.glb", "Truck/Daf.glb"}) {
        std::filesystem::create_directories((models / earlier).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the content is written.
        std::ofstream(models / earlier) << "earlier";
    }
    ModelMesh quad;
    quad.name = "Ground";
    quad.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    quad.indices = {0, 1, 2};
    WorldContent content;
    content.models["World/Land_0_0"].meshes = {quad};
    content.models["World/Chunk_0_0"].meshes = {quad};

    ASSERT_TRUE(WriteWorldContent(content, out).ok());

    // The old text "earlier" is 7 bytes long, so a larger file shows that it was replaced.
    EXPECT_GT(std::filesystem::file_size(models / "World/Land_0_0.glb"), 7u);
    EXPECT_TRUE(std::filesystem::exists(models / "World/Chunk_0_0.glb"));
    EXPECT_FALSE(std::filesystem::exists(models / "World/Old/Piece.glb"));
    EXPECT_TRUE(std::filesystem::exists(models / "Truck/Daf.glb"));
    std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace lh::worldgen::test
