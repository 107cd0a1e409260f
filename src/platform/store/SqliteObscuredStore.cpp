/*
 * Keeps typed values in a SQLite table whose rows pair a name hash with a sealed blob. A setter
 * wraps its argument in an ObscuredValue of one exact type, and Save encodes, seals and upserts
 * it. A getter runs the other way: Get calls Load, which hashes the name, selects the row, opens
 * the blob and decodes it. The hash is both the row key and an input to sealing and opening, so
 * reads and writes must derive it alike. A failed statement is logged rather than returned, and a
 * getter then gives its fallback.
 */
#include "platform/store/SqliteObscuredStore.h"

#include <array>
#include <utility>
#include <variant>

namespace lh {
namespace {

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS sealed_entries ("
    "name_hash BLOB PRIMARY KEY NOT NULL, sealed BLOB NOT NULL) WITHOUT ROWID";

// The values index kStatements and are what Start() takes, so both lists must keep the same order:
// kUpsert is 1, the INSERT.
enum Statement : std::size_t { kSelect, kUpsert };
constexpr std::array<std::string_view, 2> kStatements = {
    "SELECT sealed FROM sealed_entries WHERE name_hash = ?1",
    "INSERT OR REPLACE INTO sealed_entries (name_hash, sealed) VALUES (?1, ?2)",
};

}  // namespace

Result<std::unique_ptr<SqliteObscuredStore>> SqliteObscuredStore::Open(
    const std::filesystem::path& path, const DeviceKey& key, StoreLog log) {
    // The log is only lent here and moved into the store further down, so reports made while
    // opening and later ones go to the same sink.
    auto database = SqliteDatabase::Open(path, kSchema, kStatements, log);
    if (!database) {
        return Error{database.error().message};
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<SqliteObscuredStore>(
        new SqliteObscuredStore(std::move(database).value(), key, std::move(log)));
}

SqliteObscuredStore::SqliteObscuredStore(std::unique_ptr<SqliteDatabase> database,
                                         const DeviceKey& key, StoreLog log)
    : database_(std::move(database)), cipher_(key), log_(std::move(log)) {}

std::optional<ObscuredValue> SqliteObscuredStore::Load(std::string_view key) {
    const ObscuredCipher::NameHash name = cipher_.HashName(key);
    auto run = database_->Start(kSelect);
    run.BindBlob(1, name);
    switch (run.Next()) {
        case SqliteDatabase::Step::Row:
            break;
        case SqliteDatabase::Step::Done:
            return std::nullopt;
        case SqliteDatabase::Step::Failed:
            log_.Write("store " + database_->Name() +
                       ": a value could not be read: " + run.Error());
            return std::nullopt;
    }
    std::optional<ObscuredValue> value;
    // The blob is a view that ends with the run, so it is opened while the statement still sits on
    // the row.
    if (const auto plaintext = cipher_.Open(run.ColumnBlob(0), name)) {
        value = obscured_value::Decode(*plaintext);
    }
    // insert().second is true only for a name not yet in the set, so ten reads of one bad row log
    // one line. The test on value comes first, so names that read well stay out of the set.
    if (!value && reported_.insert(name).second) {
        log_.Write("store " + database_->Name() +
                   ": a stored value failed its authenticity check and reads as missing");
    }
    return value;
}

// The stored alternative must be exactly T, with no conversion between numbers: after SetInt,
// GetLong on the same key gives the fallback although HasKey is true.
template <typename T>
T SqliteObscuredStore::Get(std::string_view key, T fallback) {
    const std::optional<ObscuredValue> value = Load(key);
    if (value) {
        if (const T* typed = std::get_if<T>(&*value)) {
            return *typed;
        }
    }
    return fallback;
}

void SqliteObscuredStore::Save(std::string_view key, const ObscuredValue& value) {
    const ObscuredCipher::NameHash name = cipher_.HashName(key);
    const std::vector<std::uint8_t> sealed = cipher_.Seal(obscured_value::Encode(value), name);
    // The run is declared after name and sealed, so it is destroyed first and the bound bytes
    // outlive it.
    auto run = database_->Start(kUpsert);
    run.BindBlob(1, name);
    run.BindBlob(2, sealed);
    if (run.Next() != SqliteDatabase::Step::Done) {
        log_.Write("store " + database_->Name() + ": a value could not be saved: " + run.Error());
    }
}

int SqliteObscuredStore::GetInt(std::string_view key, int fallback) {
    return Get<std::int32_t>(key, fallback);
}

float SqliteObscuredStore::GetFloat(std::string_view key, float fallback) {
    return Get<float>(key, fallback);
}

std::string SqliteObscuredStore::GetString(std::string_view key, std::string_view fallback) {
    // T must be the variant's own std::string, hence the copy of the fallback.
    return Get<std::string>(key, std::string(fallback));
}

bool SqliteObscuredStore::GetBool(std::string_view key, bool fallback) {
    return Get<bool>(key, fallback);
}

std::int64_t SqliteObscuredStore::GetLong(std::string_view key, std::int64_t fallback) {
    return Get<std::int64_t>(key, fallback);
}

glm::vec3 SqliteObscuredStore::GetVector(std::string_view key, glm::vec3 fallback) {
    return Get<glm::vec3>(key, fallback);
}

glm::quat SqliteObscuredStore::GetRotation(std::string_view key, glm::quat fallback) {
    return Get<glm::quat>(key, fallback);
}

// Opens and decodes the whole value, so a row that fails to open counts as absent here too.
bool SqliteObscuredStore::HasKey(std::string_view key) {
    return Load(key).has_value();
}

void SqliteObscuredStore::SetInt(std::string_view key, int value) {
    // The explicit alternative is what the matching getter asks for; change one and the other must
    // follow, or saved values read as the fallback.
    Save(key, ObscuredValue(std::in_place_type<std::int32_t>, value));
}

void SqliteObscuredStore::SetFloat(std::string_view key, float value) {
    Save(key, ObscuredValue(std::in_place_type<float>, value));
}

void SqliteObscuredStore::SetString(std::string_view key, std::string_view value) {
    Save(key, ObscuredValue(std::in_place_type<std::string>, value));
}

void SqliteObscuredStore::SetBool(std::string_view key, bool value) {
    Save(key, ObscuredValue(std::in_place_type<bool>, value));
}

void SqliteObscuredStore::SetLong(std::string_view key, std::int64_t value) {
    Save(key, ObscuredValue(std::in_place_type<std::int64_t>, value));
}

void SqliteObscuredStore::SetVector(std::string_view key, glm::vec3 value) {
    Save(key, ObscuredValue(std::in_place_type<glm::vec3>, value));
}

void SqliteObscuredStore::SetRotation(std::string_view key, glm::quat value) {
    Save(key, ObscuredValue(std::in_place_type<glm::quat>, value));
}

}  // namespace lh
