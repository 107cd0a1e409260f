/*
 * Tests SqliteObscuredStore against real database files: values come back by type, survive a
 * reopen, and cannot be read from the raw files. The fixture holds one path, one device key and
 * one captured log, so successive Open calls reach the same data. Damage tests write through a
 * store, close it, change the rows with EditRows and open it again to see what the store reports.
 * A row that fails to open must read as missing and leave a log line that does not reveal the key
 * name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/store/CapturedLog.h"
#include "platform/store/SqliteObscuredStore.h"
#include "platform/store/TestFiles.h"
#include "platform/store/TypedValues.h"

namespace lh {
namespace {

using test::FallbacksOfEveryType;
using test::GetTyped;
using test::Rotation;
using test::SameValue;
using test::SetTyped;
using testing::HasSubstr;
using testing::Not;

DeviceKey FreshKey() {
    auto key = DeviceKey::Generate();
    EXPECT_TRUE(key) << key.error().message;
    return std::move(key).value();
}

class ObscuredStoreFileTest : public testing::Test {
  protected:
    // A failed open is recorded as a test failure and gives nullptr, so callers check the pointer
    // with ASSERT_TRUE before using it.
    std::unique_ptr<SqliteObscuredStore> Open(const DeviceKey& key) {
        auto store = SqliteObscuredStore::Open(path_, key, log_.Log());
        EXPECT_TRUE(store) << store.error().message;
        return store ? std::move(store).value() : nullptr;
    }
    std::unique_ptr<SqliteObscuredStore> Open() { return Open(key_); }

    struct Row {
        std::vector<std::uint8_t> nameHash;
        std::vector<std::uint8_t> sealed;
    };

    // Rewrites the rows of the closed store file as someone editing it by hand would.
    void EditRows(const std::function<void(std::vector<Row>&)>& edit) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        std::vector<Row> rows;
        sqlite3_stmt* select = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name_hash, sealed FROM sealed_entries", -1,
                                     &select, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        while (sqlite3_step(select) == SQLITE_ROW) {
            // SQLite owns the blob memory and may reuse it at the next step or finalize, so both
            // columns are copied into the Row before the loop goes on.
            const auto* hash = static_cast<const std::uint8_t*>(sqlite3_column_blob(select, 0));
            const auto hashSize = static_cast<std::size_t>(sqlite3_column_bytes(select, 0));
            const auto* sealed = static_cast<const std::uint8_t*>(sqlite3_column_blob(select, 1));
            const auto sealedSize = static_cast<std::size_t>(sqlite3_column_bytes(select, 1));
            rows.push_back({{hash, hash + hashSize}, {sealed, sealed + sealedSize}});
        }
        sqlite3_finalize(select);

        // The callback works on copies in memory, after the select is finalized, and may change,
        // reorder, add or drop rows. Whatever it leaves in the vector becomes the whole table.
        edit(rows);

        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM sealed_entries", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO sealed_entries VALUES (?1, ?2)", -1, &insert,
                                     nullptr),
                  SQLITE_OK);
        for (const Row& row : rows) {
            // SQLITE_STATIC tells SQLite not to copy the bytes. That holds here because row refers
            // into rows, which stays unchanged until the insert is finalized.
            sqlite3_bind_blob(insert, 1, row.nameHash.data(), static_cast<int>(row.nameHash.size()),
                              SQLITE_STATIC);
            sqlite3_bind_blob(insert, 2, row.sealed.data(), static_cast<int>(row.sealed.size()),
                              SQLITE_STATIC);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
            // A statement that has been stepped must be reset before new values can be bound to it
            // for the next row.
            sqlite3_reset(insert);
        }
        // Finalizing comes before closing, since sqlite3_close refuses to close a connection that
        // still has statements.
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }

    test::TempDir dir_;
    std::filesystem::path path_ = dir_ / "progress.db";
    // Made once for each test, so a store reopened with the plain Open() uses the key that sealed
    // its rows.
    DeviceKey key_ = FreshKey();
    test::CapturedLog log_;
};

struct ObscuredCase {
    const char* name;
    ObscuredValue value;
};

// in_place_type names the stored type outright instead of leaving it to conversion from the
// literal. The rows include extremes, NaN, an empty string and false, values that careless code
// could confuse with a missing entry or lose on the way.
const ObscuredCase kObscuredCases[] = {
    {"Int", ObscuredValue(std::in_place_type<std::int32_t>, 42)},
    {"IntMin", ObscuredValue(std::in_place_type<std::int32_t>, std::numeric_limits<int>::min())},
    {"Float", ObscuredValue(std::in_place_type<float>, 0.25f)},
    {"FloatNan", ObscuredValue(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN())},
    {"String", ObscuredValue(std::in_place_type<std::string>, "Lyon depot, bay 3")},
    {"EmptyString", ObscuredValue(std::in_place_type<std::string>, "")},
    {"False", ObscuredValue(std::in_place_type<bool>, false)},
    {"Long", ObscuredValue(std::in_place_type<std::int64_t>, 12'345'678'901'234)},
    {"LongMax",
     ObscuredValue(std::in_place_type<std::int64_t>, std::numeric_limits<std::int64_t>::max())},
    {"Vector", ObscuredValue(std::in_place_type<glm::vec3>, 1520.5f, -3.25f, 88.0f)},
    {"Rotation",
     ObscuredValue(std::in_place_type<glm::quat>, Rotation(0.0f, 0.7071f, 0.0f, 0.7071f))},
};

class ObscuredStoreTypesTest : public ObscuredStoreFileTest,
                               public testing::WithParamInterface<ObscuredCase> {};

TEST_P(ObscuredStoreTypesTest, ReadsBackWhatWasSetAndDefaultsOtherwise) {
    auto store = Open();
    ASSERT_TRUE(store);
    const ObscuredValue& value = GetParam().value;
    // Before anything is written, a read of each type must hand back its own fallback.
    for (const ObscuredValue& fallback : FallbacksOfEveryType()) {
        EXPECT_TRUE(SameValue(GetTyped(*store, "career.depot", fallback), fallback));
    }
    EXPECT_FALSE(store->HasKey("career.depot"));

    SetTyped(*store, "career.depot", value);

    EXPECT_TRUE(store->HasKey("career.depot"));
    for (const ObscuredValue& fallback : FallbacksOfEveryType()) {
        const ObscuredValue read = GetTyped(*store, "career.depot", fallback);
        // The index identifies the type held. For the Int row, only the int fallback has the same
        // index and reads 42; the other reads must return their fallbacks, although the key
        // exists.
        if (fallback.index() == value.index()) {
            EXPECT_TRUE(SameValue(read, value)) << "read as its own type";
        } else {
            EXPECT_TRUE(SameValue(read, fallback)) << "read as type " << fallback.index();
        }
    }
    EXPECT_THAT(log_.Lines(), testing::IsEmpty()) << "a type mismatch is not tampering";
}

TEST_P(ObscuredStoreTypesTest, KeepsTheValueAcrossCloseAndReopen) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        SetTyped(*store, "career.depot", GetParam().value);
    }
    auto store = Open();
    ASSERT_TRUE(store);
    // Picking by index relies on the helper listing its fallbacks in the order of the value's
    // types, so that the read asks for the type that was stored.
    const ObscuredValue fallback = FallbacksOfEveryType()[GetParam().value.index()];
    EXPECT_TRUE(SameValue(GetTyped(*store, "career.depot", fallback), GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Values, ObscuredStoreTypesTest, testing::ValuesIn(kObscuredCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(ObscuredStoreFileTest, TheFilesHoldNeitherKeyNamesNorValues) {
    const std::string name = "career.company_name";
    const std::string value = "Fjordline Haulage";
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetString(name, value);
    store->SetString("career.home_city", "Trondheim");

    // While open, the rows live in the WAL; after closing, in the database itself.
    for (int pass = 0; pass < 2; ++pass) {
        // The prefix also matches files whose names continue after progress.db, such as SQLite's
        // -wal file. The search looks for fragments of names and values, so a partial leak fails
        // too.
        const std::string files = test::ReadAllFilesStartingWith(dir_.Path(), "progress.db");
        ASSERT_FALSE(files.empty());
        EXPECT_THAT(files, Not(HasSubstr("career")));
        EXPECT_THAT(files, Not(HasSubstr("company")));
        EXPECT_THAT(files, Not(HasSubstr("Fjordline")));
        EXPECT_THAT(files, Not(HasSubstr("Trondheim")));
        // Closes the store after the first pass, so the second pass examines what closing left on
        // disk. On the second pass the pointer is already null and this does nothing.
        store.reset();
    }
}

struct Tamper {
    const char* name;
    std::size_t offset;  // counted back from the last byte when fromEnd
    bool fromEnd;
};

class ObscuredStoreTamperTest : public ObscuredStoreFileTest,
                                public testing::WithParamInterface<Tamper> {};

TEST_P(ObscuredStoreTamperTest, AChangedByteReadsAsMissingAndIsLoggedOnce) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("career.level", 12);
        store->SetInt("career.trucks", 3);
    }
    const Tamper tamper = GetParam();
    EditRows([tamper](std::vector<Row>& rows) {
        for (Row& row : rows) {
            // With fromEnd and offset 0 this is size - 1, the last byte; without fromEnd the
            // offset is used as it is, so 24 means the 25th byte.
            const std::size_t at =
                tamper.fromEnd ? row.sealed.size() - 1 - tamper.offset : tamper.offset;
            // Flipping one bit guarantees a different byte, whatever value was there, and keeps
            // the length of the row.
            row.sealed[at] ^= 0x01;
        }
    });
    auto store = Open();
    ASSERT_TRUE(store);

    EXPECT_EQ(store->GetInt("career.level", -1), -1);
    // A second read with a different fallback shows that the caller's own default comes back each
    // time, not one remembered from the first read.
    EXPECT_EQ(store->GetInt("career.level", -2), -2);
    EXPECT_FALSE(store->HasKey("career.level"));

    // Two reads and a HasKey have met the damaged row by now, yet only one line may exist. It has
    // to name the file and must not contain the key name.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_THAT(log_.Lines()[0], HasSubstr(path_.string()));
    EXPECT_THAT(log_.Lines()[0], Not(HasSubstr("career")));

    // The other row was damaged too, and its first read adds the second line: reporting is limited
    // per key, not per store.
    EXPECT_EQ(store->GetInt("career.trucks", -1), -1);
    EXPECT_EQ(log_.Lines().size(), 2u) << "each key is reported once";

    store->SetInt("career.level", 13);
    EXPECT_EQ(store->GetInt("career.level", -1), 13) << "a new write replaces the damaged value";
}

INSTANTIATE_TEST_SUITE_P(Bytes, ObscuredStoreTamperTest,
                         testing::Values(Tamper{"Nonce", 0, false},
                                         Tamper{"FirstCiphertextByte", 24, false},
                                         Tamper{"LastTagByte", 0, true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(ObscuredStoreFileTest, AValueCopiedUnderAnotherKeyReadsAsMissing) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetLong("career.money", 1'000);
        store->SetLong("career.debt", 250'000);
    }
    EditRows([](std::vector<Row>& rows) {
        ASSERT_EQ(rows.size(), 2u);
        // Only the sealed bytes change places while each name hash stays put. Both blobs are
        // intact in themselves, so the reads below can fail only if a sealed value is tied to the
        // name it was written under.
        std::swap(rows[0].sealed, rows[1].sealed);
    });
    auto store = Open();
    ASSERT_TRUE(store);

    EXPECT_EQ(store->GetLong("career.money", -1), -1);
    EXPECT_EQ(store->GetLong("career.debt", -1), -1);
    EXPECT_EQ(log_.Lines().size(), 2u);
}

TEST_F(ObscuredStoreFileTest, AnotherDeviceKeyReadsEverythingAsMissingAndHarmsNothing) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("career.level", 12);
        store->SetString("career.home_city", "Trondheim");
    }
    {
        // The inner scopes close one store before the next opens the same file, here with a key
        // that did not seal its rows.
        const DeviceKey otherKey = FreshKey();
        auto store = Open(otherKey);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("career.level"));
        EXPECT_EQ(store->GetInt("career.level", -1), -1);
        EXPECT_EQ(store->GetString("career.home_city", "none"), "none");
    }
    // Back with the first key, both values must still be there, which shows that the failed reads
    // neither deleted nor overwrote the rows.
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("career.level", -1), 12);
    EXPECT_EQ(store->GetString("career.home_city", "none"), "Trondheim");
}

TEST(ObscuredStoreTest, WorksInMemory) {
    const DeviceKey key = FreshKey();
    // SQLite takes this name as a private database in memory, so no file or fixture is needed.
    auto opened = SqliteObscuredStore::Open(":memory:", key);
    ASSERT_TRUE(opened) << opened.error().message;

    opened.value()->SetVector("truck.parked_at", {10.0f, 0.0f, -4.5f});

    // Exact comparison works because 10, 0 and -4.5 have exact float representations.
    EXPECT_EQ(opened.value()->GetVector("truck.parked_at", {}), glm::vec3(10.0f, 0.0f, -4.5f));
}

}  // namespace
}  // namespace lh
