/*
 * Tests that DeviceKey::LoadOrCreate creates a key file with mode 0600 or loads the one already
 * there, and that it refuses a file of the wrong size or mode without changing it. DeviceKeyTest
 * gives each test a temporary folder and a zero umask. DeviceKeyBadFileTest extends it to run one
 * test body over a table of bad files. KeyBytes and ModeOf turn keys and files into plain values
 * that the tests can compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/DeviceKey.h"
#include "platform/store/TestFiles.h"

namespace lh {
namespace {

using testing::HasSubstr;

std::vector<std::uint8_t> KeyBytes(const DeviceKey& key) {
    return {key.Bytes().begin(), key.Bytes().end()};
}

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode but keeps setuid, setgid and sticky, so a stray
    // special bit would also fail a comparison with 0600.
    return info.st_mode & 07777;
}

// Permissive umask, so the test shows the key file's mode does not depend on it.
class DeviceKeyTest : public testing::Test {
  protected:
    void SetUp() override { previousMask_ = ::umask(0); }
    // The umask belongs to the whole process, so it has to be put back or later tests would
    // inherit the zero mask.
    void TearDown() override { ::umask(previousMask_); }

    test::TempDir dir_;
    std::filesystem::path path_ = dir_ / "device.key";

  private:
    mode_t previousMask_ = 0;
};

TEST_F(DeviceKeyTest, CreatesAPrivateKeyFileAndLoadsTheSameKeyAfterwards) {
    auto created = DeviceKey::LoadOrCreate(path_);
    ASSERT_TRUE(created) << created.error().message;

    EXPECT_EQ(ModeOf(path_), 0600u);
    EXPECT_EQ(test::ReadFileBytes(path_), KeyBytes(created.value()));
    auto loaded = DeviceKey::LoadOrCreate(path_);
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(KeyBytes(loaded.value()), KeyBytes(created.value()));

    // Comparing the whole listing with a one-element vector fails on an extra file as well as on a
    // missing one.
    std::vector<std::filesystem::path> files;
    std::copy(std::filesystem::directory_iterator(dir_.Path()),
              std::filesystem::directory_iterator(), std::back_inserter(files));
    EXPECT_EQ(files, std::vector<std::filesystem::path>{path_}) << "no temporary file is left";
}

TEST_F(DeviceKeyTest, EachNewKeyFileGetsItsOwnRandomKey) {
    auto first = DeviceKey::LoadOrCreate(dir_ / "a.key");
    auto second = DeviceKey::LoadOrCreate(dir_ / "b.key");
    ASSERT_TRUE(first && second);

    EXPECT_NE(KeyBytes(first.value()), KeyBytes(second.value()));
}

TEST_F(DeviceKeyTest, AMissingFolderIsAnErrorNamingTheFile) {
    const auto path = dir_ / "nowhere" / "device.key";

    auto key = DeviceKey::LoadOrCreate(path);

    ASSERT_FALSE(key);
    EXPECT_THAT(key.error().message, HasSubstr(path.string()));
}

struct BadKeyFile {
    const char* name;
    std::size_t size;
    mode_t mode;
    const char* complaint;
};

// The first three rows have an accepted mode and a wrong size; the others have the right size, 32,
// and a wrong mode. Each row therefore breaks one rule, and its complaint shows which rule was
// reported.
const BadKeyFile kBadKeyFiles[] = {
    {"Empty", 0, 0600, "holds 0 bytes"},        {"TooShort", 16, 0600, "holds 16 bytes"},
    {"TooLong", 33, 0600, "holds 33 bytes"},    {"ReadableByAll", 32, 0644, "mode 0644"},
    {"ReadableByGroup", 32, 0640, "mode 0640"}, {"WritableByAll", 32, 0602, "mode 0602"},
    {"Executable", 32, 0700, "mode 0700"},
};

class DeviceKeyBadFileTest : public DeviceKeyTest,
                             public testing::WithParamInterface<BadKeyFile> {};

TEST_P(DeviceKeyBadFileTest, IsAnErrorAndTheFileIsLeftAlone) {
    const std::vector<std::uint8_t> contents(GetParam().size, 0xab);
    test::WriteFileBytes(path_, contents);
    // The mode is set after writing because the stream creates the file with its own default mode;
    // chmod is not subject to the umask.
    ASSERT_EQ(::chmod(path_.c_str(), GetParam().mode), 0);

    auto key = DeviceKey::LoadOrCreate(path_);

    ASSERT_FALSE(key);
    EXPECT_THAT(key.error().message, HasSubstr(path_.string()));
    EXPECT_THAT(key.error().message, HasSubstr(GetParam().complaint));
    EXPECT_EQ(test::ReadFileBytes(path_), contents);
    EXPECT_EQ(ModeOf(path_), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Files, DeviceKeyBadFileTest, testing::ValuesIn(kBadKeyFiles),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(DeviceKeyTest, AReadOnlyKeyFileIsAccepted) {
    auto created = DeviceKey::LoadOrCreate(path_);
    ASSERT_TRUE(created) << created.error().message;
    // Owner read alone is enough: 0400 is stricter than the 0600 that LoadOrCreate sets itself.
    ASSERT_EQ(::chmod(path_.c_str(), 0400), 0);

    auto loaded = DeviceKey::LoadOrCreate(path_);

    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(KeyBytes(loaded.value()), KeyBytes(created.value()));
}

}  // namespace
}  // namespace lh
