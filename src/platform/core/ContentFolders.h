#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace lh {

// The folders content is read from, in the order they are searched: the authored content
// first, then what the build's generators wrote. Both have the same layout (scenes/,
// templates/, models/, textures/, materials/), so an author can override a generated file by
// putting one of the same name into the authored folder.
class ContentFolders {
  public:
    explicit ContentFolders(std::filesystem::path authored, std::filesystem::path generated = {});

    const std::filesystem::path& authored() const { return folders_.front(); }
    const std::vector<std::filesystem::path>& all() const { return folders_; }

    // The first folder's file at this relative path that exists; nothing for a path that
    // climbs out of the content ("..") or is absolute.
    std::optional<std::filesystem::path> Locate(const std::filesystem::path& relative) const;

  private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace lh
