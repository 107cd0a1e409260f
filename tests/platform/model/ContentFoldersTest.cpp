/*
 * Checks how an authored and a generated content folder act as one: the authored file wins, the
 * generated one fills gaps, and paths that lead outside are not located.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "platform/core/ContentFolders.h"
#include "platform/core/Resources.h"

namespace lh {
namespace {

class ContentFoldersTest : public test::TwoFolders {};

TEST_F(ContentFoldersTest, AuthoredFilesWinAndGeneratedOnesFillIn) {
    // Both folders hold Sign.json, so the name inside the document tells which file was read.
    WriteText(authored() / "templates" / "Sign.json", R"({"name": "Authored"})");
    WriteText(generated() / "templates" / "Sign.json", R"({"name": "Generated"})");
    WriteText(generated() / "templates" / "World" / "Map.json", R"({"name": "Map"})");
    Resources resources(ContentFolders(authored(), generated()));

    EXPECT_EQ(resources.Template("Sign").value()->document["name"], "Authored");
    EXPECT_EQ(resources.Template("World/Map").value()->document["name"], "Map");
    EXPECT_TRUE(resources.HasTemplate("World/Map"));
    EXPECT_FALSE(resources.HasTemplate("World/Areas"));
    // The error names the path that was looked for, relative to the content folders.
    EXPECT_NE(resources.Template("World/Areas").error().message.find("templates/World/Areas.json"),
              std::string::npos);
}

TEST_F(ContentFoldersTest, PathsThatLeaveTheContentAreNotLocated) {
    WriteText(authored() / "secret.json", "{}");
    // The authored root is set one level down, which puts secret.json just outside it. The path
    // through "a" climbs two levels after going down one and so ends in the same place.
    const ContentFolders folders(authored() / "templates", generated());
    for (const char* path : {"../secret.json", "a/../../secret.json", ""}) {
        EXPECT_FALSE(folders.Locate(path).has_value()) << path;
    }
    // Joining an absolute path to a folder with std::filesystem drops the folder, so this is a
    // case of its own.
    EXPECT_FALSE(folders.Locate(authored() / "secret.json").has_value());
}

}  // namespace
}  // namespace lh
