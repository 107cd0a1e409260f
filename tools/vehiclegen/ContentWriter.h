#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MeshBuilder.h"
#include "platform/base/Result.h"

namespace lh::vehiclegen {

// Writes generated content into one content folder, each resource under the file name the
// engine looks it up by. Files whose bytes would not change are left alone, so a rerun does
// not make everything downstream look new.
class ContentWriter {
  public:
    explicit ContentWriter(std::filesystem::path root) : root_(std::move(root)) {}

    Status Template(const std::string& name, const nlohmann::json& object);
    Status Scene(const std::string& name, const nlohmann::json& scene);
    Status Material(const std::string& name, const nlohmann::json& material);
    Status Model(const std::string& name, const std::vector<BuiltMesh>& meshes);
    // Eight-bit RGBA rows, top row first.
    Status Texture(const std::string& name, int width, int height,
                   const std::vector<std::uint8_t>& rgba);

    int filesWritten() const { return written_; }

  private:
    std::filesystem::path PathFor(const std::string& folder, const std::string& name,
                                  const std::string& extension) const;
    Status Put(const std::filesystem::path& file, const std::string& bytes);

    std::filesystem::path root_;
    int written_ = 0;
};

}  // namespace lh::vehiclegen
