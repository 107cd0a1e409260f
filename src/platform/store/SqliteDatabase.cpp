#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <system_error>

namespace lh {
namespace {

// Long enough to ride out another process checkpointing the same file, short enough that a
// stuck lock shows up as a logged failure rather than a hung game.
constexpr int kBusyTimeoutMs = 2000;

bool IsDamage(int result) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// ".corrupt-YYYYMMDD-HHMMSS" in local time, the player's clock.
std::string CorruptSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, ".corrupt-%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// The journal files go first: a WAL left next to a fresh database would be replayed into it.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    const std::filesystem::path stem = WithSuffix(path, CorruptSuffix());
    std::filesystem::path target = stem;
    std::error_code error;
    // Two moves within one second would get the same name, so the later one gets "-2", then "-3".
    // The -wal name is tested too, so that no journal from an earlier move is overwritten.
    for (int n = 2; std::filesystem::exists(target, error) ||
                    std::filesystem::exists(WithSuffix(target, "-wal"), error);
         ++n) {
        target = WithSuffix(WithSuffix(stem, "-"), std::to_string(n));
    }
    for (const std::string_view journal : {"-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(path, journal);
        // A journal file that is absent is normal, for example after a clean close.
        if (!std::filesystem::exists(from, error)) {
            continue;
        }
        std::filesystem::rename(from, WithSuffix(target, journal), error);
        if (error) {
            return Error{"could not move " + from.string() + " aside: " + error.message()};
        }
    }
    std::filesystem::rename(path, target, error);
    if (error) {
        return Error{"could not move it aside to " + target.string() + ": " + error.message()};
    }
    return target;
}

}  // namespace

SqliteDatabase::Run::~Run() {
    // Resetting ends the statement's read or write and releases its locks; clearing the bindings
    // keeps old values from leaking into the next run, as a reset alone leaves them bound.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void SqliteDatabase::Run::BindText(int parameter, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Next.
    // Parameters count from 1, columns from 0.
    const int result = sqlite3_bind_text64(statement_, parameter, text.data(), text.size(),
                                           SQLITE_TRANSIENT, SQLITE_UTF8);
    // The first bind failure is kept; later successful binds do not hide it, and Next then refuses
    // to run the statement.
    bindResult_ = bindResult_ == SQLITE_OK ? result : bindResult_;
}

void SqliteDatabase::Run::BindBlob(int parameter, std::span<const std::uint8_t> bytes) {
    const int result =
        sqlite3_bind_blob64(statement_, parameter, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    bindResult_ = bindResult_ == SQLITE_OK ? result : bindResult_;
}

void SqliteDatabase::Run::BindInt(int parameter, std::int64_t value) {
    const int result = sqlite3_bind_int64(statement_, parameter, value);
    bindResult_ = bindResult_ == SQLITE_OK ? result : bindResult_;
}

void SqliteDatabase::Run::BindDouble(int parameter, double value) {
    const int result = sqlite3_bind_double(statement_, parameter, value);
    bindResult_ = bindResult_ == SQLITE_OK ? result : bindResult_;
}

SqliteDatabase::Step SqliteDatabase::Run::Next() {
    // Running with a parameter that failed to bind would use NULL in its place.
    if (bindResult_ != SQLITE_OK) {
        return Step::Failed;
    }
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        // Busy, constraint and damage results all end up here; Error() gives the text.
        default:
            return Step::Failed;
    }
}

std::string SqliteDatabase::Run::Error() const {
    if (bindResult_ != SQLITE_OK) {
        // Taken from the stored code, since a later bind may have changed the connection's own
        // message.
        return sqlite3_errstr(bindResult_);
    }
    return sqlite3_errmsg(sqlite3_db_handle(statement_));
}

bool SqliteDatabase::Run::ColumnIsNull(int column) const {
    // Ask this before reading the column as another type: SQLite leaves the type undefined after a
    // conversion.
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t SqliteDatabase::Run::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteDatabase::Run::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string_view SqliteDatabase::Run::ColumnText(int column) const {
    // The text is fetched before its size because the call may convert the value to UTF-8, and the
    // size must be that of the converted form. The view is valid only until the next step, reset
    // or conversion of the column.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)};
}

std::span<const std::uint8_t> SqliteDatabase::Run::ColumnBlob(int column) const {
    const void* blob = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    // SQLite returns null for a zero-length blob as well as for NULL, so both give an empty span;
    // ColumnIsNull tells them apart.
    if (blob == nullptr) {
        return {};
    }
    return {static_cast<const std::uint8_t*>(blob), static_cast<std::size_t>(size)};
}

SqliteDatabase::SqliteDatabase(sqlite3* connection, std::string name)
    : connection_(connection), name_(std::move(name)) {}

SqliteDatabase::~SqliteDatabase() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalised
    // ones.
    for (sqlite3_stmt* statement : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(connection_);
}

SqliteDatabase::Problem SqliteDatabase::Failure(std::string_view what, int result) const {
    // Call this right after the failing call, as the next one on the connection may replace the
    // message.
    return Problem{std::string(what) + ": " + sqlite3_errmsg(connection_), IsDamage(result)};
}

std::optional<SqliteDatabase::Problem> SqliteDatabase::Execute(const char* sql) {
    const int result = sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        return Failure("could not run \"" + std::string(sql) + "\"", result);
    }
    return std::nullopt;
}

std::optional<SqliteDatabase::Problem> SqliteDatabase::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    // The argument 1 stops the check at the first fault found. quick_check skips comparing indexes
    // with their tables, which makes it faster than integrity_check.
    int result = sqlite3_prepare_v2(connection_, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(check);
    }
    std::optional<Problem> problem;
    if (result == SQLITE_ROW) {
        const unsigned char* verdict = sqlite3_column_text(check, 0);
        std::string text = verdict != nullptr ? reinterpret_cast<const char*>(verdict) : "";
        if (text != "ok") {
            // The verdict spans lines; the log wants one.
            std::replace(text.begin(), text.end(), '\n', ' ');
            // Marked as damage directly: the check itself ran without an error code, and its row
            // carries the verdict.
            problem = Problem{"failed its integrity check: " + text, true};
        }
    } else {
        problem = Failure("could not be checked", result);
    }
    // Comes last, since the verdict's text belongs to the statement and Failure reads the
    // connection's message.
    sqlite3_finalize(check);
    return problem;
}

SqliteDatabase::Connection SqliteDatabase::Connect(const std::string& name, std::string_view schema,
                                                   std::span<const std::string_view> statements) {
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(name.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Even a failed open hands back a handle that must be closed.
    Connection connection{std::unique_ptr<SqliteDatabase>(new SqliteDatabase(handle, name)), {}};
    // On a problem the connection is returned still open, which Open relies on while it moves the
    // files.
    SqliteDatabase& database = *connection.database;
    if (opened != SQLITE_OK) {
        connection.problem = database.Failure("could not be opened", opened);
        return connection;
    }
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    // An in-memory database cannot use WAL; it keeps its own journal mode without reporting an
    // error.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        connection.problem = database.Execute(pragma);
        if (connection.problem) {
            return connection;
        }
    }
    // Checked before the schema runs, so no tables are added to a damaged file.
    connection.problem = database.CheckIntegrity();
    if (connection.problem) {
        return connection;
    }
    // Runs on every open, so the schema must accept tables that already exist. The copy supplies
    // the terminator a string_view may lack.
    connection.problem = database.Execute(std::string(schema).c_str());
    if (connection.problem) {
        return connection;
    }
    // Prepared after the schema, because compiling a statement needs its tables to exist.
    // statements_ keeps the order of the span.
    for (const std::string_view sql : statements) {
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v3(handle, sql.data(), static_cast<int>(sql.size()),
                                              SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (result != SQLITE_OK) {
            connection.problem =
                database.Failure("could not prepare \"" + std::string(sql) + "\"", result);
            return connection;
        }
        database.statements_.push_back(statement);
    }
    return connection;
}

Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::Open(
    const std::filesystem::path& path, std::string_view schema,
    std::span<const std::string_view> statements, const StoreLog& log) {
    const std::string name = path.string();
    Connection first = Connect(name, schema, statements);
    if (!first.problem) {
        return std::move(first.database);
    }
    const Problem problem = std::move(*first.problem);
    // A lock or a missing permission says nothing about the contents, so the files stay put. An
    // in-memory database has no files to move.
    if (!problem.damaged || name == ":memory:") {
        return Error{"store " + name + " " + problem.message};
    }
    // Move the files while the damaged connection still holds them: closing it first would
    // let SQLite delete the -wal and -shm files that belong with the damaged database.
    auto moved = MoveAside(path);
    // The old connection is closed before the second Connect and on the error path alike.
    first.database.reset();
    if (!moved) {
        return Error{"store " + name + " is damaged (" + problem.message + ") and " +
                     moved.error().message};
    }
    log.Write("store " + name + " is damaged (" + problem.message + "); moved it to " +
              moved.value().string() + " and started an empty one");
    // Tried once only: a second problem, even damage, is returned as an error.
    Connection second = Connect(name, schema, statements);
    if (!second.problem) {
        return std::move(second.database);
    }
    return Error{"store " + name + " was moved aside to " + moved.value().string() +
                 " but a new one " + second.problem->message};
}

}  // namespace lh
