#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/store/DeviceKey.h"
#include "platform/store/ObscuredCipher.h"
#include "platform/store/ObscuredValue.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/Store.h"
#include "platform/store/StoreLog.h"

namespace lh {

// The profile store for progress. Rows hold only a keyed hash of the name and the sealed
// value; a value that fails to open (edited, moved under another name, or sealed by another
// device key) reads as missing and is logged once per name while the store is open.
class SqliteObscuredStore final : public ObscuredStore {
  public:
    static Result<std::unique_ptr<SqliteObscuredStore>> Open(const std::filesystem::path& path,
                                                             const DeviceKey& key,
                                                             StoreLog log = {});

    int GetInt(std::string_view key, int fallback) override;
    float GetFloat(std::string_view key, float fallback) override;
    std::string GetString(std::string_view key, std::string_view fallback) override;
    bool GetBool(std::string_view key, bool fallback) override;
    std::int64_t GetLong(std::string_view key, std::int64_t fallback) override;
    glm::vec3 GetVector(std::string_view key, glm::vec3 fallback) override;
    glm::quat GetRotation(std::string_view key, glm::quat fallback) override;
    bool HasKey(std::string_view key) override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetBool(std::string_view key, bool value) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    void SetVector(std::string_view key, glm::vec3 value) override;
    void SetRotation(std::string_view key, glm::quat value) override;

  private:
    SqliteObscuredStore(std::unique_ptr<SqliteDatabase> database, const DeviceKey& key,
                        StoreLog log);

    std::optional<ObscuredValue> Load(std::string_view key);
    template <typename T>
    T Get(std::string_view key, T fallback);
    void Save(std::string_view key, const ObscuredValue& value);

    std::unique_ptr<SqliteDatabase> database_;
    ObscuredCipher cipher_;
    StoreLog log_;
    std::set<ObscuredCipher::NameHash> reported_;
};

}  // namespace lh
