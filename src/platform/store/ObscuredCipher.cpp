/*
 * Derives two independent keys from the device key, one for hashing names and one for sealing
 * values. A name goes through HashName first, and the hash is then passed to Seal or Open, which
 * authenticate it along with the value without storing it in the sealed bytes. Libsodium is
 * already initialised here, since a DeviceKey can be obtained only through factories that see to
 * it.
 */
#include "platform/store/ObscuredCipher.h"

#include <sodium.h>

namespace lh {
namespace {

// Fixed forever: changing either makes every stored name and value unreadable.
constexpr char kContext[crypto_kdf_CONTEXTBYTES + 1] = "lhprogrs";
constexpr std::uint64_t kHashKeyId = 1;
constexpr std::uint64_t kSealKeyId = 2;

constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The header writes these sizes as plain numbers; the asserts stop the build if libsodium's
// differ.
static_assert(ObscuredCipher::kOverhead == kNonceSize + kTagSize);
// The derivation takes a bare pointer and reads this many bytes from it.
static_assert(crypto_kdf_KEYBYTES == DeviceKey::kSize);
static_assert(crypto_generichash_KEYBYTES == 32);
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);
static_assert(ObscuredCipher::kHashSize >= crypto_generichash_BYTES_MIN &&
              ObscuredCipher::kHashSize <= crypto_generichash_BYTES_MAX);

}  // namespace

// The derivation is deterministic, so the same device key opens what earlier runs sealed.
ObscuredCipher::ObscuredCipher(const DeviceKey& key) {
    crypto_kdf_derive_from_key(hashKey_.data(), hashKey_.size(), kHashKeyId, kContext,
                               key.Bytes().data());
    crypto_kdf_derive_from_key(sealKey_.data(), sealKey_.size(), kSealKeyId, kContext,
                               key.Bytes().data());
}

ObscuredCipher::~ObscuredCipher() {
    sodium_memzero(hashKey_.data(), hashKey_.size());
    sodium_memzero(sealKey_.data(), sealKey_.size());
}

// The same name gives the same hash under one device key, so it can serve for lookups.
ObscuredCipher::NameHash ObscuredCipher::HashName(std::string_view name) const {
    NameHash hash;
    crypto_generichash(hash.data(), hash.size(),
                       reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                       hashKey_.data(), hashKey_.size());
    return hash;
}

std::vector<std::uint8_t> ObscuredCipher::Seal(std::span<const std::uint8_t> plaintext,
                                               const NameHash& name) const {
    // A value of 5 bytes becomes 24 + 5 + 16 = 45.
    std::vector<std::uint8_t> sealed(kNonceSize + plaintext.size() + kTagSize);
    // Sealing twice under one nonce would break the encryption; 24 random bytes make a repeat
    // negligible without keeping a counter.
    randombytes_buf(sealed.data(), kNonceSize);
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        sealed.data() + kNonceSize, nullptr, plaintext.data(), plaintext.size(), name.data(),
        name.size(), nullptr, sealed.data(), sealKey_.data());
    return sealed;
}

std::optional<std::vector<std::uint8_t>> ObscuredCipher::Open(std::span<const std::uint8_t> sealed,
                                                              const NameHash& name) const {
    // Without this check the unsigned subtraction below would wrap to a huge size. Exactly 40
    // bytes is allowed and can hold an empty value.
    if (sealed.size() < kNonceSize + kTagSize) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> plaintext(sealed.size() - kNonceSize - kTagSize);
    // The length passed covers ciphertext and tag. A changed byte, another name or another key
    // fails the tag check, and no plaintext is returned.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            plaintext.data(), nullptr, nullptr, sealed.data() + kNonceSize,
            sealed.size() - kNonceSize, name.data(), name.size(), sealed.data(),
            sealKey_.data()) != 0) {
        return std::nullopt;
    }
    return plaintext;
}

}  // namespace lh
