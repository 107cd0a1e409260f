#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/store/DeviceKey.h"

namespace lh {

// The keyed hashing of names and the sealing of values for the obscured store. Names become
// keyed BLAKE2b hashes; values are sealed with XChaCha20-Poly1305 under a fresh random nonce,
// bound to the hash of their name so a value moved under another name fails to open.
class ObscuredCipher {
  public:
    static constexpr std::size_t kHashSize = 32;
    using NameHash = std::array<std::uint8_t, kHashSize>;

    // Bytes a sealed value adds to its plaintext: the nonce in front, the tag behind.
    static constexpr std::size_t kOverhead = 24 + 16;

    explicit ObscuredCipher(const DeviceKey& key);
    ~ObscuredCipher();
    ObscuredCipher(const ObscuredCipher&) = delete;
    ObscuredCipher& operator=(const ObscuredCipher&) = delete;

    NameHash HashName(std::string_view name) const;

    // nonce || ciphertext || tag
    std::vector<std::uint8_t> Seal(std::span<const std::uint8_t> plaintext,
                                   const NameHash& name) const;

    // Nothing when the bytes were not sealed by this key for this name.
    std::optional<std::vector<std::uint8_t>> Open(std::span<const std::uint8_t> sealed,
                                                  const NameHash& name) const;

  private:
    std::array<std::uint8_t, 32> hashKey_{};
    std::array<std::uint8_t, 32> sealKey_{};
};

}  // namespace lh
