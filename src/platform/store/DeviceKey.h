#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/base/Result.h"

namespace lh {

// The 32 random bytes, kept in a file of this machine, that the obscured store derives its
// keys from. Losing the file loses the progress it protects, so a file that looks wrong is
// reported, never replaced.
class DeviceKey {
  public:
    static constexpr std::size_t kSize = 32;

    // Reads the key at path, or creates it there (mode 0600) when no file exists. A file of
    // another size, or one that others may read or write, is an error.
    static Result<DeviceKey> LoadOrCreate(const std::filesystem::path& path);

    // A fresh key that lives only in memory.
    static Result<DeviceKey> Generate();

    DeviceKey(const DeviceKey& other) = default;
    DeviceKey& operator=(const DeviceKey& other) = default;
    ~DeviceKey();

    std::span<const std::uint8_t, kSize> Bytes() const { return bytes_; }

  private:
    DeviceKey() = default;

    std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace lh
