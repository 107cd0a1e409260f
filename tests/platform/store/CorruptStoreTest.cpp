/*
 * Checks that a store with a damaged file still opens: the file is moved aside under a new name,
 * an empty store takes its place and the log gets a single line about it. Each kind of damage is a
 * function that leaves a bad file at the store's path, and the main test runs all of them against
 * both kinds of store. It reads the damaged bytes before opening and compares them with the moved
 * file afterwards. A separate test damages the same path twice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/CapturedLog.h"
#include "platform/store/StoreKinds.h"
#include "platform/store/TestFiles.h"

namespace lh {
namespace {

using test::StoreKind;
using testing::HasSubstr;
using testing::MatchesRegex;

// The bytes differ on each run, so no check may depend on particular values.
std::vector<std::uint8_t> RandomBytes(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

// A way to ruin a store file. Damage that needs real content first calls open; the others write
// straight to the path. withJournals tells the test to look for the moved -wal and -shm files as
// well.
struct Damage {
    const char* name;
    // Leaves a damaged store file at path, given a way to open a healthy one there.
    std::function<void(const std::filesystem::path& path,
                       const std::function<std::unique_ptr<PlainStore>()>& open)>
        apply;
    bool withJournals;
};

void WriteGarbage(const std::filesystem::path& path, std::size_t size) {
    test::WriteFileBytes(path, RandomBytes(size));
}

// Enough rows to span many pages, so losing the back half loses pages the tree points to.
void WriteThenTruncate(const std::filesystem::path& path,
                       const std::function<std::unique_ptr<PlainStore>()>& open) {
    {
        // The inner scope closes the store before the file is cut, so no open connection still
        // holds or writes pages. The values alone come to 60,000 bytes.
        auto store = open();
        ASSERT_TRUE(store);
        for (int i = 0; i < 300; ++i) {
            store->SetString("route." + std::to_string(i), std::string(200, 'x'));
        }
    }
    // The front half stays as it was, so the file still begins like a healthy one and the damage
    // lies in what is missing.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

const Damage kDamages[] = {
    {"ShortText",
     [](const auto& path, const auto&) {
         // Nine bytes, far less than the 100-byte header of a SQLite database.
         test::WriteFileBytes(path, {'n', 'o', 't', ' ', 'a', ' ', 'd', 'b', '\n'});
     },
     false},
    {"RandomBytes", [](const auto& path, const auto&) { WriteGarbage(path, 8192); }, false},
    {"RandomBytesWithJournals",
     [](const auto& path, const auto&) {
         // SQLite keeps its write-ahead log and shared memory beside the database under these
         // suffixes. Left behind, they would sit next to the new, empty database as if they were
         // its own.
         WriteGarbage(path, 8192);
         WriteGarbage(path.string() + "-wal", 4096);
         WriteGarbage(path.string() + "-shm", 32768);
     },
     true},
    {"TruncatedDatabase", WriteThenTruncate, false},
};

struct CorruptCase {
    StoreKind kind;
    Damage damage;
};

class CorruptStoreTest : public testing::TestWithParam<CorruptCase> {
  protected:
    // Returns null on failure, after recording it; WriteThenTruncate then stops before it touches
    // the file.
    std::unique_ptr<PlainStore> OpenHealthy() {
        auto store = test::OpenStore(GetParam().kind, path_, key_.value());
        EXPECT_TRUE(store) << store.error().message;
        return store ? std::move(store).value() : nullptr;
    }

    // Finds the moved database together with its journals. Sorting puts the database first,
    // because the journals have the same name with a suffix, and the test relies on that for
    // moved[0].
    std::vector<std::filesystem::path> MovedAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("store.db.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TempDir dir_;
    // Built from dir_, so it has to be declared after it.
    std::filesystem::path path_ = dir_ / "store.db";
    Result<DeviceKey> key_ = DeviceKey::Generate();
};

TEST_P(CorruptStoreTest, OpensEmptyAfterMovingTheDamagedFileAside) {
    ASSERT_TRUE(key_) << key_.error().message;
    GetParam().damage.apply(path_, [this] { return OpenHealthy(); });
    // An ASSERT inside the damage function only leaves that function, so the test has to stop here
    // itself if the setup failed.
    ASSERT_FALSE(HasFailure());
    // Read before the store is opened, since opening moves the files away.
    const std::vector<std::uint8_t> damaged = test::ReadFileBytes(path_);
    const std::vector<std::uint8_t> damagedWal = test::ReadFileBytes(path_.string() + "-wal");
    test::CapturedLog log;

    auto store = test::OpenStore(GetParam().kind, path_, key_.value(), log.Log());

    ASSERT_TRUE(store) << store.error().message;
    // The truncated file did hold this key. Nothing is carried over from the damaged file, not
    // even rows from the half that is left.
    EXPECT_FALSE(store.value()->HasKey("route.1"));
    store.value()->SetInt("career.level", 2);
    EXPECT_EQ(store.value()->GetInt("career.level", 0), 2);

    const auto moved = MovedAside();
    ASSERT_FALSE(moved.empty());
    // The whole path has to match: eight digits, a hyphen, six digits and nothing after them, so a
    // journal can't pass for the database.
    EXPECT_THAT(moved[0].string(), MatchesRegex(path_.string() + "\\.corrupt-[0-9]{8}-[0-9]{6}"));
    EXPECT_EQ(test::ReadFileBytes(moved[0]), damaged) << "the damaged file is kept as it was";
    if (GetParam().damage.withJournals) {
        const auto movedWal = moved[0].string() + "-wal";
        EXPECT_TRUE(std::filesystem::exists(moved[0].string() + "-shm"));
        EXPECT_EQ(test::ReadFileBytes(movedWal), damagedWal) << "its WAL goes with it";
    }

    // One line is expected even when three files were moved.
    ASSERT_EQ(log.Lines().size(), 1u);
    // The moved file's path begins with the old path, so the space after it makes sure that the
    // old path is named by itself.
    EXPECT_THAT(log.Lines()[0], HasSubstr(path_.string() + " "));
    EXPECT_THAT(log.Lines()[0], HasSubstr(moved[0].string()));
}

// Pairs each of the two store kinds with each of the four damages, which makes eight cases.
std::vector<CorruptCase> AllCases() {
    std::vector<CorruptCase> cases;
    for (const StoreKind kind : {StoreKind::Plain, StoreKind::Obscured}) {
        for (const Damage& damage : kDamages) {
            cases.push_back({kind, damage});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptStoreTest, testing::ValuesIn(AllCases()),
                         [](const auto& instance) {
                             return test::KindName(instance.param.kind) +
                                    instance.param.damage.name;
                         });

// Both rounds can fall within the same second, and a name made of date and time alone would then
// be the same twice. The second file must not replace the first.
TEST(CorruptStoreNamingTest, ASecondDamagedFileIsMovedAsideUnderItsOwnName) {
    test::TempDir dir;
    const auto path = dir / "profile.db";
    for (int round = 0; round < 2; ++round) {
        WriteGarbage(path, 4096);
        // The temporary log may go at once, because the StoreLog it returns shares ownership of
        // the lines.
        auto store = SqlitePlainStore::Open(path, test::CapturedLog().Log());
        ASSERT_TRUE(store) << store.error().message;
    }

    int moved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        moved += entry.path().filename().string().starts_with("profile.db.corrupt-") ? 1 : 0;
    }
    EXPECT_EQ(moved, 2);
}

}  // namespace
}  // namespace lh
