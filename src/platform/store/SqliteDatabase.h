#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/store/StoreLog.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lh {

// One SQLite connection of a store, in WAL mode with synchronous=NORMAL, and the statements
// the store prepared when it opened. Every statement runs in autocommit, so a write is in the
// WAL, safe from a killed process, by the time it returns. Used by one thread at a time.
class SqliteDatabase {
  public:
    enum class Step { Row, Done, Failed };

    // One execution of a prepared statement. The statement is reset when the run ends, so no
    // read transaction stays open between calls to hold back WAL checkpoints.
    class Run {
      public:
        explicit Run(sqlite3_stmt* statement) : statement_(statement) {}
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        // Parameters count from 1, as in the SQL (?1, ?2, ...).
        void BindText(int parameter, std::string_view text);
        void BindBlob(int parameter, std::span<const std::uint8_t> bytes);
        void BindInt(int parameter, std::int64_t value);
        void BindDouble(int parameter, double value);

        Step Next();
        std::string Error() const;

        // Columns count from 0. Views stay valid until the next Next() or the end of the run.
        bool ColumnIsNull(int column) const;
        std::int64_t ColumnInt(int column) const;
        double ColumnDouble(int column) const;
        std::string_view ColumnText(int column) const;
        std::span<const std::uint8_t> ColumnBlob(int column) const;

      private:
        sqlite3_stmt* statement_;
        int bindResult_ = 0;
    };

    // Opens the database at path (":memory:" for one that lives as long as the connection),
    // creates the schema and prepares the statements, which Start() then names by position.
    // A file that is not a sound database is moved aside to "<path>.corrupt-<local time>"
    // with its -wal and -shm files, the log is told both paths, and an empty store replaces it.
    static Result<std::unique_ptr<SqliteDatabase>> Open(
        const std::filesystem::path& path, std::string_view schema,
        std::span<const std::string_view> statements, const StoreLog& log);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    Run Start(std::size_t statement) { return Run(statements_[statement]); }

    // The file, as log lines name it.
    const std::string& Name() const { return name_; }

  private:
    struct Problem {
        std::string message;
        bool damaged = false;
    };
    // The connection stays open even when there is a problem; see Open().
    struct Connection {
        std::unique_ptr<SqliteDatabase> database;
        std::optional<Problem> problem;
    };

    SqliteDatabase(sqlite3* connection, std::string name);

    static Connection Connect(const std::string& name, std::string_view schema,
                              std::span<const std::string_view> statements);

    std::optional<Problem> Execute(const char* sql);
    std::optional<Problem> CheckIntegrity();
    Problem Failure(std::string_view what, int result) const;

    sqlite3* connection_;
    std::string name_;
    std::vector<sqlite3_stmt*> statements_;
};

}  // namespace lh
