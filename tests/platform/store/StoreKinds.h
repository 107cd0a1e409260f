/*
 * Lets one test body run against either SQLite store: StoreKind picks the class, KindName supplies
 * the test name suffix, and OpenStore returns the opened store as a PlainStore pointer.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/Result.h"
#include "platform/store/DeviceKey.h"
#include "platform/store/SqliteObscuredStore.h"
#include "platform/store/SqlitePlainStore.h"
#include "platform/store/StoreLog.h"

namespace lh::test {

enum class StoreKind { Plain, Obscured };

inline std::string KindName(StoreKind kind) {
    return kind == StoreKind::Plain ? "Plain" : "Obscured";
}

// Opens either store through the interface both share, for tests that hold for both.
inline Result<std::unique_ptr<PlainStore>> OpenStore(StoreKind kind,
                                                     const std::filesystem::path& path,
                                                     const DeviceKey& key, StoreLog log = {}) {
    if (kind == StoreKind::Plain) {
        auto store = SqlitePlainStore::Open(path, std::move(log));
        if (!store) {
            // The message is wrapped again because the Result of the concrete store is a different
            // type from the one returned here.
            return Error{store.error().message};
        }
        return std::unique_ptr<PlainStore>(std::move(store).value());
    }
    // Only this kind uses the key; for the plain store the argument is ignored.
    auto store = SqliteObscuredStore::Open(path, key, std::move(log));
    if (!store) {
        return Error{store.error().message};
    }
    return std::unique_ptr<PlainStore>(std::move(store).value());
}

}  // namespace lh::test
