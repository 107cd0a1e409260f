/*
 * Looks up a relative content path in the authored folder and then in the generated one, if there
 * is one.
 */
#include "platform/core/ContentFolders.h"

#include <algorithm>

namespace lh {

ContentFolders::ContentFolders(std::filesystem::path authored, std::filesystem::path generated) {
    folders_.push_back(std::move(authored));
    // Skips a generated folder spelled exactly like the authored one, which would only be searched
    // twice.
    if (!generated.empty() && generated != folders_.front()) {
        folders_.push_back(std::move(generated));
    }
}

std::optional<std::filesystem::path> ContentFolders::Locate(
    const std::filesystem::path& relative) const {
    // Compares whole path parts, so "a/../b" is refused but a file named "a..b" is not.
    if (relative.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(),
                    [](const std::filesystem::path& part) { return part == ".."; })) {
        return std::nullopt;
    }
    for (const std::filesystem::path& folder : folders_) {
        // With an error code, a failed query counts as a miss instead of throwing.
        std::error_code error;
        std::filesystem::path candidate = folder / relative;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace lh
