#pragma once

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/store/Store.h"

namespace lh {

// A profile store in memory with the typing rules of the device stores: a value keeps the
// type it was written with, and a get of another type yields the fallback.
class MemoryStore : public ObscuredStore {
  public:
    using Value = std::variant<int, float, std::string, bool, std::int64_t, glm::vec3, glm::quat>;

    int GetInt(std::string_view key, int fallback) override { return Get(key, fallback); }
    float GetFloat(std::string_view key, float fallback) override { return Get(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) override {
        return Get(key, std::string(fallback));
    }
    bool HasKey(std::string_view key) override { return values_.contains(key); }
    bool GetBool(std::string_view key, bool fallback) override { return Get(key, fallback); }
    std::int64_t GetLong(std::string_view key, std::int64_t fallback) override {
        return Get(key, fallback);
    }
    glm::vec3 GetVector(std::string_view key, glm::vec3 fallback) override {
        return Get(key, fallback);
    }
    glm::quat GetRotation(std::string_view key, glm::quat fallback) override {
        return Get(key, fallback);
    }

    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        Put(key, std::string(value));
    }
    void SetBool(std::string_view key, bool value) override { Put(key, value); }
    void SetLong(std::string_view key, std::int64_t value) override { Put(key, value); }
    void SetVector(std::string_view key, glm::vec3 value) override { Put(key, value); }
    void SetRotation(std::string_view key, glm::quat value) override { Put(key, value); }

    // What the store holds under key exactly as written, for tests of the save format.
    std::optional<Value> Raw(std::string_view key) const {
        const auto found = values_.find(key);
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

  private:
    template <class T>
    T Get(std::string_view key, T fallback) const {
        const auto found = values_.find(key);
        if (found == values_.end()) return fallback;
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    void Put(std::string_view key, Value value) {
        values_.insert_or_assign(std::string(key), std::move(value));
    }

    std::map<std::string, Value, std::less<>> values_;
};

// A fresh, empty profile that is the current one for the fixture's lifetime:
// `TestProfile profile;` and every Prefs call of the test reads and writes these stores.
struct TestProfile {
    MemoryStore plain;
    MemoryStore obscured;
    Engine engine{EngineConfig{.contentDir = {}, .seed = 1, .stores = {&plain, &obscured}}};
};

}  // namespace lh
