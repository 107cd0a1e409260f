/*
 * Tests OpenProfileStores, which prepares a data folder holding the plain store, the obscured
 * store and the device key. Each test starts with LONGHAUL_KEY_FILE unset and a folder that does
 * not exist yet, then checks the files made, the values after a reopen, or the error message. The
 * variable is process-wide, so the fixture saves it first and restores it at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/ProfileStoreFiles.h"
#include "platform/store/TestFiles.h"

namespace lh {
namespace {

using testing::HasSubstr;

// Each test decides LONGHAUL_KEY_FILE itself and leaves it as it found it.
class ProfileStoreFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        if (const char* value = std::getenv("LONGHAUL_KEY_FILE")) {
            // The text is copied because the pointer from getenv may stop being valid once the
            // variable is changed.
            saved_ = value;
        }
        ::unsetenv("LONGHAUL_KEY_FILE");
    }
    void TearDown() override {
        // The optional keeps "was not set" apart from "was set to an empty string", so both are
        // restored as they were.
        if (saved_) {
            ::setenv("LONGHAUL_KEY_FILE", saved_->c_str(), 1);
        } else {
            ::unsetenv("LONGHAUL_KEY_FILE");
        }
    }

    test::TempDir dir_;
    // Neither share nor longhaul exists at first, so a successful open has to create both levels.
    std::filesystem::path dataDir_ = dir_ / "share" / "longhaul";

  private:
    std::optional<std::string> saved_;
};

TEST_F(ProfileStoreFilesTest, CreatesAPrivateFolderWithBothStoresAndTheKey) {
    {
        // The inner scope closes both stores, so the later reads show what reached the files.
        auto files = OpenProfileStores(dataDir_);
        ASSERT_TRUE(files) << files.error().message;
        const ProfileStores stores = files.value().Stores();
        ASSERT_TRUE(stores.plain && stores.obscured);
        stores.plain->SetString("player.name", "Ingrid");
        stores.obscured->SetLong("career.money", 90'210);
    }

    struct stat info {};
    ASSERT_EQ(::stat(dataDir_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (const char* name : {"profile.db", "progress.db", "device.key"}) {
        EXPECT_TRUE(std::filesystem::exists(dataDir_ / name)) << name;
    }

    auto files = OpenProfileStores(dataDir_);
    ASSERT_TRUE(files) << files.error().message;
    EXPECT_EQ(files.value().plain->GetString("player.name", ""), "Ingrid");
    EXPECT_EQ(files.value().obscured->GetLong("career.money", 0), 90'210);
}

TEST_F(ProfileStoreFilesTest, TheEnvironmentCanNameAnotherKeyFile) {
    const auto keyFile = dir_ / "elsewhere.key";
    ::setenv("LONGHAUL_KEY_FILE", keyFile.c_str(), 1);
    {
        auto files = OpenProfileStores(dataDir_);
        ASSERT_TRUE(files) << files.error().message;
        files.value().obscured->SetInt("career.level", 9);
    }
    EXPECT_TRUE(std::filesystem::exists(keyFile));
    // A key file named by the variable replaces the default one; no second key may appear in the
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / "device.key"));

    ::unsetenv("LONGHAUL_KEY_FILE");
    auto files = OpenProfileStores(dataDir_);
    ASSERT_TRUE(files) << files.error().message;
    // Without the variable the folder gets its own new key. The row written under the other key is
    // still in progress.db but does not open, so the fallback -1 comes back.
    EXPECT_EQ(files.value().obscured->GetInt("career.level", -1), -1)
        << "progress sealed with the other key does not open with the folder's own key";
}

TEST_F(ProfileStoreFilesTest, ABadKeyFileIsAnErrorNamingIt) {
    std::filesystem::create_directories(dataDir_);
    // Three bytes is a wrong size for a key. The mode is then set to 0600, so the size is the only
    // thing left to object to.
    test::WriteFileBytes(dataDir_ / "device.key", {1, 2, 3});
    ::chmod((dataDir_ / "device.key").c_str(), 0600);

    auto files = OpenProfileStores(dataDir_);

    ASSERT_FALSE(files);
    EXPECT_THAT(files.error().message, HasSubstr((dataDir_ / "device.key").string()));
}

TEST_F(ProfileStoreFilesTest, AFileWhereTheFolderShouldBeIsAnError) {
    // Only the parent is created, which leaves the folder's own name free for the ordinary file
    // written next.
    std::filesystem::create_directories(dataDir_.parent_path());
    test::WriteFileBytes(dataDir_, {'x'});

    auto files = OpenProfileStores(dataDir_);

    ASSERT_FALSE(files);
    EXPECT_THAT(files.error().message, HasSubstr(dataDir_.string()));
}

}  // namespace
}  // namespace lh
