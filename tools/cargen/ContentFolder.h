#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/Result.h"
#include "platform/model/Model.h"

namespace lh::cargen {

// The generated content folder. A file whose bytes would not change is not touched, so a
// rerun leaves everything that depends on it alone.
class ContentFolder {
  public:
    explicit ContentFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // "templates", "scenes" or "materials", and the resource name.
    Status Json(const std::string& folder, const std::string& name, const nlohmann::json& value);
    Status Glb(const std::string& name, const Model& model);

    int changed() const { return changed_; }

  private:
    std::filesystem::path File(const std::string& folder, const std::string& name,
                               const std::string& extension) const;
    Status Put(const std::filesystem::path& file, const std::string& bytes);

    std::filesystem::path root_;
    int changed_ = 0;
};

}  // namespace lh::cargen
