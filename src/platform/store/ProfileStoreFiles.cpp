/*
 * Opens a profile folder in a fixed order: the folder, the device key, the plain store, then the
 * obscured store that needs the key. The first failure ends the sequence and its message is
 * returned, so a bad key file is reported before either database is opened.
 */
#include "platform/store/ProfileStoreFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/store/DeviceKey.h"

namespace lh {
namespace {

constexpr const char* kKeyFileVariable = "LONGHAUL_KEY_FILE";

// Parents are made with the usual permissions; the profile folder itself is the player's
// alone.
std::optional<Error> EnsureDirectory(const std::filesystem::path& dataDir) {
    std::error_code error;
    if (std::filesystem::is_directory(dataDir, error)) {
        return std::nullopt;
    }
    // A bare relative name such as "profile" has no parent to make.
    if (dataDir.has_parent_path()) {
        std::filesystem::create_directories(dataDir.parent_path(), error);
        if (error) {
            return Error{"profile folder " + dataDir.string() +
                         " could not be created: " + error.message()};
        }
    }
    // EEXIST is let through because another process may have made the folder since the check
    // above. A folder that already exists keeps its mode.
    if (::mkdir(dataDir.c_str(), 0700) != 0 && errno != EEXIST) {
        return Error{"profile folder " + dataDir.string() +
                     " could not be created: " + std::generic_category().message(errno)};
    }
    // EEXIST also arises when the name belongs to a file, which this catches.
    if (!std::filesystem::is_directory(dataDir, error)) {
        return Error{"profile folder " + dataDir.string() + " is not a folder"};
    }
    return std::nullopt;
}

std::filesystem::path KeyFilePath(const std::filesystem::path& dataDir) {
    const char* chosen = std::getenv(kKeyFileVariable);
    // A variable that is set but empty counts as unset.
    if (chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    return dataDir / "device.key";
}

}  // namespace

Result<ProfileStoreFiles> OpenProfileStores(const std::filesystem::path& dataDir,
                                            const StoreLog& log) {
    if (auto failure = EnsureDirectory(dataDir)) {
        return std::move(*failure);
    }
    auto key = DeviceKey::LoadOrCreate(KeyFilePath(dataDir));
    if (!key) {
        // The message is wrapped anew because the two Result types differ.
        return Error{key.error().message};
    }
    auto plain = SqlitePlainStore::Open(dataDir / "profile.db", log);
    if (!plain) {
        return Error{plain.error().message};
    }
    auto obscured = SqliteObscuredStore::Open(dataDir / "progress.db", key.value(), log);
    if (!obscured) {
        return Error{obscured.error().message};
    }
    return ProfileStoreFiles{std::move(plain).value(), std::move(obscured).value()};
}

}  // namespace lh
