#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/Store.h"
#include "platform/store/StoreLog.h"

namespace lh {

// The profile store kept in the clear: settings and anything else a player may freely edit.
class SqlitePlainStore final : public PlainStore {
  public:
    static Result<std::unique_ptr<SqlitePlainStore>> Open(const std::filesystem::path& path,
                                                          StoreLog log = {});

    int GetInt(std::string_view key, int fallback) override;
    float GetFloat(std::string_view key, float fallback) override;
    std::string GetString(std::string_view key, std::string_view fallback) override;
    bool HasKey(std::string_view key) override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

  private:
    SqlitePlainStore(std::unique_ptr<SqliteDatabase> database, StoreLog log);

    // True when key holds a value with this type tag; run then sits on its row.
    bool Find(SqliteDatabase::Run& run, std::string_view key, std::int64_t type) const;
    void Save(SqliteDatabase::Run& run) const;

    std::unique_ptr<SqliteDatabase> database_;
    StoreLog log_;
};

}  // namespace lh
