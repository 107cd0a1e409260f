/*
 * Keeps ints, floats and strings in a SQLite table, each row holding the key, a type tag and the
 * value. A setter binds all three to the upsert and hands the run to Save, which executes it. A
 * getter starts the select and passes the run to Find, which steps to the row and compares the
 * tag; only on true does the getter read the value column from that same run. Failed statements
 * are logged, and the caller sees a fallback, a false or nothing.
 */
#include "platform/store/SqlitePlainStore.h"

#include <array>
#include <limits>
#include <utility>

namespace lh {
namespace {

// The type tags are on disk, so they never change meaning.
constexpr std::int64_t kInt = 1;
constexpr std::int64_t kFloat = 2;
constexpr std::int64_t kString = 3;

// The value column has no declared type, so SQLite applies no conversion and keeps the integer,
// real or text as it was bound.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Positions in kStatements, passed to Start(); a new statement must take the same place in both.
enum Statement : std::size_t { kSelect, kUpsert, kExists };
constexpr std::array<std::string_view, 3> kStatements = {
    "SELECT type, value FROM entries WHERE key = ?1",
    "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM entries WHERE key = ?1",
};

}  // namespace

Result<std::unique_ptr<SqlitePlainStore>> SqlitePlainStore::Open(const std::filesystem::path& path,
                                                                 StoreLog log) {
    auto database = SqliteDatabase::Open(path, kSchema, kStatements, log);
    if (!database) {
        return Error{database.error().message};
    }
    return std::unique_ptr<SqlitePlainStore>(
        new SqlitePlainStore(std::move(database).value(), std::move(log)));
}

SqlitePlainStore::SqlitePlainStore(std::unique_ptr<SqliteDatabase> database, StoreLog log)
    : database_(std::move(database)), log_(std::move(log)) {}

// Needs a fresh kSelect run, since it binds parameter 1 and reads column 0 as the tag. A missing
// key and a different tag both give false silently; only a failed step is logged.
bool SqlitePlainStore::Find(SqliteDatabase::Run& run, std::string_view key,
                            std::int64_t type) const {
    run.BindText(1, key);
    switch (run.Next()) {
        case SqliteDatabase::Step::Row:
            return run.ColumnInt(0) == type;
        case SqliteDatabase::Step::Done:
            return false;
        case SqliteDatabase::Step::Failed:
            break;
    }
    log_.Write("store " + database_->Name() + ": a value could not be read: " + run.Error());
    return false;
}

// All parameters must be bound before this call. An INSERT yields no rows, so Done is the only
// success.
void SqlitePlainStore::Save(SqliteDatabase::Run& run) const {
    if (run.Next() != SqliteDatabase::Step::Done) {
        log_.Write("store " + database_->Name() + ": a value could not be saved: " + run.Error());
    }
}

int SqlitePlainStore::GetInt(std::string_view key, int fallback) {
    auto run = database_->Start(kSelect);
    if (!Find(run, key, kInt)) {
        return fallback;
    }
    const std::int64_t value = run.ColumnInt(1);
    // SQLite integers have 64 bits, so an edited file can hold 3000000000, above the 32-bit int
    // maximum of 2147483647. Such a value gives the fallback instead of being cut down by the
    // cast.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(value);
}

float SqlitePlainStore::GetFloat(std::string_view key, float fallback) {
    auto run = database_->Start(kSelect);
    if (!Find(run, key, kFloat)) {
        return fallback;
    }
    // SQLite keeps a NaN as NULL.
    if (run.ColumnIsNull(1)) {
        // The tag has already matched kFloat, so a null here is a stored NaN, not a missing key.
        return std::numeric_limits<float>::quiet_NaN();
    }
    // SetFloat widened the value to double, which is exact, so narrowing it returns the same
    // float.
    return static_cast<float>(run.ColumnDouble(1));
}

std::string SqlitePlainStore::GetString(std::string_view key, std::string_view fallback) {
    auto run = database_->Start(kSelect);
    if (!Find(run, key, kString)) {
        return std::string(fallback);
    }
    // The column text is a view that ends with the run, so it is copied before returning.
    return std::string(run.ColumnText(1));
}

// Ignores the type tag: a key saved by SetString is present here, while GetInt on it gives the
// fallback.
bool SqlitePlainStore::HasKey(std::string_view key) {
    auto run = database_->Start(kExists);
    run.BindText(1, key);
    switch (run.Next()) {
        case SqliteDatabase::Step::Row:
            return true;
        case SqliteDatabase::Step::Done:
            return false;
        case SqliteDatabase::Step::Failed:
            break;
    }
    log_.Write("store " + database_->Name() + ": a key could not be looked up: " + run.Error());
    return false;
}

void SqlitePlainStore::SetInt(std::string_view key, int value) {
    // The upsert replaces the tag along with the value, so setting a key again may change its
    // type.
    auto run = database_->Start(kUpsert);
    run.BindText(1, key);
    run.BindInt(2, kInt);
    run.BindInt(3, value);
    Save(run);
}

void SqlitePlainStore::SetFloat(std::string_view key, float value) {
    auto run = database_->Start(kUpsert);
    run.BindText(1, key);
    run.BindInt(2, kFloat);
    run.BindDouble(3, value);
    Save(run);
}

void SqlitePlainStore::SetString(std::string_view key, std::string_view value) {
    auto run = database_->Start(kUpsert);
    run.BindText(1, key);
    run.BindInt(2, kString);
    run.BindText(3, value);
    Save(run);
}

}  // namespace lh
