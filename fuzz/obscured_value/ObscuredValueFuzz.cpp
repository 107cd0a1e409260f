// Feeds arbitrary bytes to the two places a progress file's contents reach: the decoder of
// opened values and the opening of sealed ones.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/store/DeviceKey.h"
#include "platform/store/ObscuredCipher.h"
#include "platform/store/ObscuredValue.h"

namespace {

// A key of this run only: arbitrary bytes must fail to open under any key.
lh::DeviceKey RunKey() {
    auto key = lh::DeviceKey::Generate();
    if (!key) {
        std::abort();
    }
    return key.value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const lh::ObscuredCipher cipher(RunKey());
    static const lh::ObscuredCipher::NameHash name = cipher.HashName("career.money");
    const std::span<const std::uint8_t> bytes(data, size);

    // Whatever decodes must encode back to the very same bytes.
    if (const auto value = lh::obscured_value::Decode(bytes)) {
        const std::vector<std::uint8_t> again = lh::obscured_value::Encode(*value);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
            std::abort();
        }
    }

    // Bytes found in the sealed column open only if this key sealed them for this name.
    if (cipher.Open(bytes, name)) {
        std::abort();
    }
    const std::vector<std::uint8_t> sealed = cipher.Seal(bytes, name);
    const auto opened = cipher.Open(sealed, name);
    if (!opened || !std::equal(opened->begin(), opened->end(), bytes.begin(), bytes.end())) {
        std::abort();
    }
    return 0;
}
