#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/model/Model.h"

namespace lh::test {

// Two empty content folders, authored and generated, removed again after the test.
class TwoFolders : public ::testing::Test {
  protected:
    TwoFolders() {
        static int next = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("lh-model-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        std::filesystem::create_directories(authored());
        std::filesystem::create_directories(generated());
    }
    ~TwoFolders() override { std::filesystem::remove_all(root_); }

    std::filesystem::path authored() const { return root_ / "authored"; }
    std::filesystem::path generated() const { return root_ / "generated"; }

    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

  private:
    std::filesystem::path root_;
};

// A unit quad in the x-y plane facing -z (towards a camera behind it), two primitives.
inline ModelMesh Quad(std::string name) {
    ModelMesh mesh;
    mesh.name = std::move(name);
    mesh.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5F}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.primitives = {{0, 3, "Paint"}, {3, 3, "Glass"}};
    return mesh;
}

}  // namespace lh::test
