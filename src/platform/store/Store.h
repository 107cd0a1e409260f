#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace lh {

// A typed key-value store of the player's profile. A get of a missing key, or of a key
// that holds another type, yields the default. A set has been committed when it returns.
class PlainStore {
  public:
    virtual ~PlainStore() = default;

    virtual int GetInt(std::string_view key, int fallback) = 0;
    virtual float GetFloat(std::string_view key, float fallback) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) = 0;
    virtual bool HasKey(std::string_view key) = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
};

// The store for values that decide progress: keys and values never appear in the clear,
// and a value that fails authentication reads as missing.
class ObscuredStore : public PlainStore {
  public:
    virtual bool GetBool(std::string_view key, bool fallback) = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t fallback) = 0;
    virtual glm::vec3 GetVector(std::string_view key, glm::vec3 fallback) = 0;
    virtual glm::quat GetRotation(std::string_view key, glm::quat fallback) = 0;

    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual void SetVector(std::string_view key, glm::vec3 value) = 0;
    virtual void SetRotation(std::string_view key, glm::quat value) = 0;
};

// The two stores of one profile, as the game reaches them.
struct ProfileStores {
    PlainStore* plain = nullptr;
    ObscuredStore* obscured = nullptr;
};

}  // namespace lh
