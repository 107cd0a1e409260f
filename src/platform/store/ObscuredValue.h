#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace lh {

// One value of the obscured store, before sealing and after opening.
using ObscuredValue =
    std::variant<std::int32_t, float, std::string, bool, std::int64_t, glm::vec3, glm::quat>;

// The bytes that get sealed: one type byte, then the payload in little-endian order (int32,
// float, int64, bool as 0 or 1, vector as x y z floats, rotation as x y z w floats, string as
// its raw bytes up to the end). The type bytes are on disk, so they never change meaning.
namespace obscured_value {

std::vector<std::uint8_t> Encode(const ObscuredValue& value);

// Any byte string that Encode could not have produced (unknown type, wrong payload length,
// a bool other than 0 or 1) yields nothing, so Decode(Encode(v)) == v and Encode(*Decode(b))
// == b.
std::optional<ObscuredValue> Decode(std::span<const std::uint8_t> bytes);

}  // namespace obscured_value
}  // namespace lh
