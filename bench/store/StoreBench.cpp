// Compares the obscured store's cost per write with the bare SQLite insert beneath it: the
// store may add hashing and sealing, but a write should stay within twice the plain insert,
// and a read well under 10 us, so the game can touch progress values on any frame.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "RatioReporter.h"
#include "platform/store/DeviceKey.h"
#include "platform/store/ObscuredCipher.h"
#include "platform/store/SqliteObscuredStore.h"

namespace {

constexpr const char* kShortString = "Trondheim";
// What a sealed float and a sealed short string occupy: type byte, payload, nonce and tag.
constexpr std::size_t kSealedFloatSize = 1 + 4 + lh::ObscuredCipher::kOverhead;
const std::size_t kSealedStringSize =
    1 + std::char_traits<char>::length(kShortString) + lh::ObscuredCipher::kOverhead;

// Empty until main assigns the temporary folder, which must happen before a benchmark asks
// FreshFile for a path.
std::filesystem::path& BenchDir() {
    static std::filesystem::path dir;
    return dir;
}

// The counter is shared by all stems, so the names run like bare-1.db, then obscured-2.db. The
// library may call a benchmark function several times while it settles the iteration count, and
// each call thus starts on a new database.
std::filesystem::path FreshFile(const char* stem) {
    static int count = 0;
    return BenchDir() / (std::string(stem) + "-" + std::to_string(++count) + ".db");
}

// A failed statement marks the benchmark as skipped but does not stop the caller; the timed loop
// then runs no iterations.
void Execute(benchmark::State& state, sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
    }
}

// The baseline: the same pragmas and row shape as the obscured store, nothing else.
void PlainInsert(benchmark::State& state, std::size_t valueSize) {
    sqlite3* db = nullptr;
    const std::string path = FreshFile("bare").string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so it is closed here too;
        // closing a null one does nothing.
        state.SkipWithError("cannot open the database");
        sqlite3_close(db);
        return;
    }
    sqlite3_busy_timeout(db, 2000);
    Execute(state, db, "PRAGMA journal_mode=WAL");
    Execute(state, db, "PRAGMA synchronous=NORMAL");
    Execute(state, db,
            "CREATE TABLE bare (key BLOB PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT "
            "ROWID");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO bare (key, value) VALUES (?1, ?2)", -1,
                       SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
    // The key never changes, so from the second insert on each write replaces the same row and the
    // table stays at one row. The obscured writes likewise reuse a single key.
    const std::vector<std::uint8_t> key(lh::ObscuredCipher::kHashSize, 0x5a);
    std::vector<std::uint8_t> value(valueSize, 0xa5);
    for (auto _ : state) {
        // Changes the blob on each pass; the byte wraps from 255 to 0.
        ++value[0];
        // SQLITE_TRANSIENT makes SQLite take its own copy during the bind, so the changed value
        // has to be bound again on each pass.
        sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        // No transaction is open, so each step is a whole commit, which is part of the time
        // measured.
        if (sqlite3_step(insert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        // Without the reset the next binds would be refused, as a statement that has been stepped
        // can't be rebound.
        sqlite3_reset(insert);
    }
    // The statement goes first: sqlite3_close refuses a connection that still has unfinalized
    // statements.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// Opens a store on a new file with a newly generated key. On failure it marks the benchmark as
// skipped and returns null, and the caller must then return without using the store.
std::unique_ptr<lh::SqliteObscuredStore> OpenObscured(benchmark::State& state) {
    auto key = lh::DeviceKey::Generate();
    if (!key) {
        state.SkipWithError(key.error().message.c_str());
        return nullptr;
    }
    auto store = lh::SqliteObscuredStore::Open(FreshFile("obscured"), key.value());
    if (!store) {
        state.SkipWithError(store.error().message.c_str());
        return nullptr;
    }
    return std::move(store).value();
}

void ObscuredWriteFloat(benchmark::State& state) {
    auto store = OpenObscured(state);
    if (!store) {
        return;
    }
    // Steps of one half are exact in a float, so each write carries a new value up to 2^23, about
    // 16.7 million iterations.
    float litres = 0.0f;
    for (auto _ : state) {
        litres += 0.5f;
        store->SetFloat("career.fuel_litres", litres);
    }
}

void ObscuredWriteString(benchmark::State& state) {
    auto store = OpenObscured(state);
    if (!store) {
        return;
    }
    for (auto _ : state) {
        store->SetString("career.home_city", kShortString);
    }
}

void ObscuredReadFloat(benchmark::State& state) {
    auto store = OpenObscured(state);
    if (!store) {
        return;
    }
    // Written before the loop and so outside the timing; the reads then look up a key that was set
    // instead of one that never was.
    store->SetFloat("career.fuel_litres", 412.5f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetFloat("career.fuel_litres", 0.0f));
    }
}

void ObscuredReadString(benchmark::State& state) {
    auto store = OpenObscured(state);
    if (!store) {
        return;
    }
    store->SetString("career.home_city", kShortString);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetString("career.home_city", ""));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the library's own flags out of argv, so what is left is a
    // mistake. Leaving here comes before the folder is made, with nothing to clean up.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // On disk, not in memory: the WAL writes are what is being measured.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lh-store-bench-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X's in place, so pattern holds the real
    // name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    BenchDir() = pattern;

    const auto unit = benchmark::kMicrosecond;
    // The plain rows take the size of the sealed values, so that both sides of a ratio write blobs
    // of equal length: for the nine letters of the short string, 1 + 9 plus the cipher's overhead.
    benchmark::RegisterBenchmark("plain_insert/float_size", PlainInsert, kSealedFloatSize)
        ->Unit(unit);
    benchmark::RegisterBenchmark("plain_insert/string_size", PlainInsert, kSealedStringSize)
        ->Unit(unit);
    benchmark::RegisterBenchmark("obscured_write/float", ObscuredWriteFloat)->Unit(unit);
    benchmark::RegisterBenchmark("obscured_write/string", ObscuredWriteString)->Unit(unit);
    benchmark::RegisterBenchmark("obscured_read/float", ObscuredReadFloat)->Unit(unit);
    benchmark::RegisterBenchmark("obscured_read/string", ObscuredReadString)->Unit(unit);

    // These names must match the registered ones letter for letter; a name that matches nothing
    // loses its line without a message.
    lh::bench::RatioReporter reporter(
        {
            {"obscured write / plain insert, float", "obscured_write/float",
             "plain_insert/float_size"},
            {"obscured write / plain insert, short string", "obscured_write/string",
             "plain_insert/string_size"},
        },
        {"obscured_read/float", "obscured_read/string"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The error code overload reports a failure here instead of throwing, so a leftover folder
    // doesn't change the exit status.
    std::error_code ignored;
    std::filesystem::remove_all(BenchDir(), ignored);
    return 0;
}
