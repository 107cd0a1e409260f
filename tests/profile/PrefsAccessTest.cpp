/*
 * Checks the text side of the preferences: Set parses a text into the typed value of a named
 * preference, and Get turns the value back into text. What was set is read back through Get,
 * through the typed Prefs getters or by looking into the two memory stores. Prefs calls reach the
 * profile that is current, so a TestProfile has to exist before the first call. Tables hold the
 * accepted and the refused texts, and the loops over them build a new profile for each row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/Prefs.h"
#include "profile/PrefsAccess.h"
#include "support/MemoryStores.h"

namespace lh {
namespace {

using ::testing::HasSubstr;

struct RoundTrip {
    const char* name;
    const char* text;
};

TEST(PrefsAccess, TextsReadBackExactlyAsWritten) {
    // The texts are in the exact form Get produces, so 1e+16 is spelled that way and 16777216
    // without an exponent. The integers include both 64-bit limits and the lowest int. Player
    // keeps its double and trailing spaces, and its stored empty text reads back as empty, not as
    // the default Guest that a missing key gives.
    const std::vector<RoundTrip> cases = {
        {"Money", "1234.5"},
        {"Money", "-3"},
        {"Money", "16777216"},
        {"Money", "1e+16"},
        {"Job.Reward", "0.1"},
        {"Level", "-2147483648"},
        {"Time", "-9223372036854775808"},
        {"Job.Time", "9223372036854775807"},
        {"LastPosition", "1.5 -2 3.25"},
        {"LastRotation", "0.5 0.5 0.5 0.5"},
        {"IsTrailerContacted", "true"},
        {"ColorGrading", "true"},
        {"Player", "Émile Zoë"},
        {"Player", "two  words "},
        {"Player", ""},
        {"CurrentTruck", "Scania"},
    };
    for (const RoundTrip& c : cases) {
        // A new profile for each row, because names such as Money and Player recur and must not
        // see the value of an earlier row.
        TestProfile profile;
        // A failed ASSERT leaves the whole test, so rows after the first refused text are not
        // tried.
        ASSERT_TRUE(PrefsAccess::Set(c.name, c.text).ok()) << c.name << " " << c.text;
        EXPECT_EQ(PrefsAccess::Get(c.name), c.text) << c.name;
    }
}

TEST(PrefsAccess, SetsTheTypedValue) {
    TestProfile profile;
    // The text gives x, y, z, w, while the glm::quat constructor takes w first. Here 0.6 must land
    // in y and 0.8 in w; a mix-up of the two orders would show in these two checks.
    ASSERT_TRUE(PrefsAccess::Set("LastTrailerRotation", "0 0.6 0 0.8").ok());
    const glm::quat rotation = Prefs::LastTrailerRotation();
    EXPECT_EQ(rotation.w, 0.8f);
    EXPECT_EQ(rotation.y, 0.6f);
    ASSERT_TRUE(PrefsAccess::Set("Job.JobID", "31").ok());
    EXPECT_EQ(Prefs::Job::JobID(), 31);
    ASSERT_TRUE(PrefsAccess::Set("Level", "10").ok());
    // Nothing stores this value: it is worked out from the level just set, 800 + 200 * 10 = 2800.
    EXPECT_EQ(PrefsAccess::Get("XpToLevelUp"), "2800");
}

TEST(PrefsAccess, OwnershipByName) {
    TestProfile profile;
    // A truck that was never bought is a known name with the value false, not an unknown name,
    // which would give nullopt.
    EXPECT_EQ(PrefsAccess::Get("TruckBought.Renault"), "false");
    ASSERT_TRUE(PrefsAccess::Set("TruckBought.Renault", "true").ok());
    EXPECT_EQ(PrefsAccess::Get("TruckBought.Renault"), "true");
    EXPECT_TRUE(Prefs::GetTruckBought("Renault"));

    ASSERT_TRUE(PrefsAccess::Set("BoughtTopItem.Volvo.2", "true").ok());
    EXPECT_TRUE(Prefs::GetBoughtTopItem("Volvo", 2));
    EXPECT_EQ(PrefsAccess::Get("BoughtMiddleItem.Volvo.2"), "false");
    EXPECT_EQ(PrefsAccess::Get("BoughtTopItem.Volvo.2"), "true");

    // Only the last dot separates the item, so a truck's name may hold dots.
    ASSERT_TRUE(PrefsAccess::Set("BoughtBottomItem.Big.Rig.3", "true").ok());
    EXPECT_TRUE(Prefs::GetBoughtBottomItem("Big.Rig", 3));
}

struct ErrorCase {
    const char* name;
    const char* text;
    // Each entry must occur somewhere in the error message; the rest of the wording is free to
    // change.
    std::vector<std::string> mentions;
};

TEST(PrefsAccess, RefusesBadNamesAndTextsWithoutWriting) {
    // The numbers must fill the whole text, with no spaces, plus sign or trailing letters.
    // 2147483648 is one above the largest int, and 1e39 lies beyond the largest float, about
    // 3.4e38. Vector parts are split by exactly one space, names and true or false are
    // case-sensitive, and a bought truck can't be set back to false.
    const std::vector<ErrorCase> cases = {
        {"Level", "12abc", {"Level", "int", "12abc"}},
        {"Level", "", {"Level", "int"}},
        {"Level", " 12", {"Level", "int"}},
        {"Level", "+12", {"Level", "int"}},
        {"Level", "1.5", {"Level", "int"}},
        {"Level", "2147483648", {"Level", "int"}},
        {"Time", "1.0", {"Time", "64-bit int"}},
        {"Money", "abc", {"Money", "float"}},
        {"Money", "nan", {"Money", "float"}},
        {"Money", "inf", {"Money", "float"}},
        {"Money", "1e39", {"Money", "float"}},
        {"Money", "10000 ", {"Money", "float"}},
        {"FirstRun", "yes", {"FirstRun", "true or false"}},
        {"FirstRun", "True", {"FirstRun", "true or false"}},
        {"ColorGrading", "On", {"ColorGrading", "true or false"}},
        {"LastPosition", "1 2", {"LastPosition", "three floats"}},
        {"LastPosition", "1 2 3 4", {"LastPosition", "three floats"}},
        {"LastPosition", "1  2 3", {"LastPosition", "three floats"}},
        {"LastPosition", "1,2,3", {"LastPosition", "three floats"}},
        {"LastRotation", "0 0 0", {"LastRotation", "four floats"}},
        {"XpToLevelUp", "5", {"XpToLevelUp", "read-only"}},
        {"Nope", "1", {"Nope", "unknown"}},
        {"money", "1", {"money", "unknown"}},
        {"Job.Nope", "1", {"Job.Nope", "unknown"}},
        {"TruckBought.Renault", "false", {"TruckBought.Renault", "never cleared"}},
        {"TruckBought.Renault", "yes", {"TruckBought.Renault", "expected true"}},
        {"TruckBought.", "true", {"TruckBought.<name>"}},
        {"BoughtTopItem.Volvo", "true", {"BoughtTopItem.Volvo", "<item number>"}},
        {"BoughtTopItem.Volvo.x", "true", {"BoughtTopItem.Volvo.x", "<item number>"}},
        {"BoughtMiddleItem..2", "true", {"BoughtMiddleItem..2", "<truck>"}},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " = \"" << c.text << "\"");
        TestProfile profile;
        const Status status = PrefsAccess::Set(c.name, c.text);
        ASSERT_FALSE(status.ok());
        for (const std::string& mention : c.mentions) {
            EXPECT_THAT(status.message(), HasSubstr(mention));
        }
        // Both stores are checked, so a refused text can leave nothing behind, not even a first
        // part of a vector or a value in the wrong store.
        EXPECT_TRUE(profile.plain.values().empty());
        EXPECT_TRUE(profile.obscured.values().empty());
    }
}

// Group names without a member, ownership names without a truck or a valid item number, and a name
// with a leading space all give nullopt. A real preference that isn't stored gives its default
// instead, so callers can tell the two apart.
TEST(PrefsAccess, GetKnowsNothingOfNamesThatAreNoPreference) {
    TestProfile profile;
    for (const char* name : {"Nope", "Job", "Job.", "TruckBought.", "BoughtTopItem.Volvo",
                             "BoughtTopItem.Volvo.x", " Money"}) {
        EXPECT_EQ(PrefsAccess::Get(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace lh
