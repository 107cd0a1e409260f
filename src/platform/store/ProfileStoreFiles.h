#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/Result.h"
#include "platform/store/SqliteObscuredStore.h"
#include "platform/store/SqlitePlainStore.h"
#include "platform/store/Store.h"
#include "platform/store/StoreLog.h"

namespace lh {

// The open stores of one profile folder; the game reaches them through Stores().
struct ProfileStoreFiles {
    std::unique_ptr<SqlitePlainStore> plain;
    std::unique_ptr<SqliteObscuredStore> obscured;

    ProfileStores Stores() const { return ProfileStores{plain.get(), obscured.get()}; }
};

// Opens "profile.db" (plain) and "progress.db" (obscured) in dataDir, creating the folder with
// mode 0700 when it is missing. The obscured store's key is "device.key" in the same folder,
// unless the environment variable LONGHAUL_KEY_FILE names another key file.
Result<ProfileStoreFiles> OpenProfileStores(const std::filesystem::path& dataDir,
                                            const StoreLog& log = {});

}  // namespace lh
