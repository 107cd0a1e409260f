#pragma once

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace lh {

// The named physics layers and the tags that content may use, from content/project.json.
class ProjectSettings {
  public:
    static constexpr int kLayerCount = 32;

    ProjectSettings();
    static Result<ProjectSettings> Load(const std::filesystem::path& contentDir);

    // -1 for a name that is not a layer.
    int NameToLayer(std::string_view name) const;
    std::string_view LayerToName(int layer) const;
    // A culling or collision mask with the bits of the named layers.
    std::uint32_t LayerMask(std::initializer_list<std::string_view> names) const;

    bool IsTag(std::string_view tag) const { return tags_.contains(tag); }

  private:
    std::array<std::string, kLayerCount> layers_;
    std::set<std::string, std::less<>> tags_;
};

}  // namespace lh
