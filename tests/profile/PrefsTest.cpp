/*
 * Pins down what the preferences return and how they are saved. The tables go through PrefsAccess
 * by name and compare defaults, keys, stores and stored types; the other tests call the typed
 * Prefs functions and look at the memory stores behind them. Prefs works on the profile whose
 * TestProfile is current, so each test creates one before its first call. Values that belong to a
 * truck carry its name in their key, so the current truck decides which record is read or written.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "profile/Prefs.h"
#include "profile/PrefsAccess.h"
#include "support/MemoryStores.h"

namespace lh {
namespace {

// Names the store of TestProfile that must receive a value; the other one must stay empty.
enum class Where { Plain, Obscured };

struct DefaultCase {
    const char* name;
    // The default in the form PrefsAccess::Get writes it, so a rotation reads x y z w and the
    // identity is 0 0 0 1.
    const char* text;
};

// A new player's profile is nothing but missing keys.
const std::vector<DefaultCase> kDefaults = {
    {"Player", "Guest"},
    {"IsTrailerContacted", "false"},
    {"LastPosition", "0 0 0"},
    {"LastRotation", "0 0 0 1"},
    {"LastTrailerRotation", "0 0 0 1"},
    {"Level", "1"},
    {"Xp", "0"},
    {"Money", "10000"},
    {"FirstRun", "true"},
    {"CurrentTruck", "Renault"},
    {"Time", "0"},
    {"CurrentCity", ""},
    {"NavPercentage", ""},
    {"CompetedJobs", "0"},
    {"DistanceDriven", "0"},
    {"MoneyEarnt", "0"},
    {"MoneySpent", "0"},
    {"Quality", "High"},
    {"Shadows", "On"},
    {"Grass", "On"},
    {"ColorGrading", "false"},
    {"Bloom", "false"},
    {"Audio", "1"},
    {"Sensitivity", "0"},
    {"Resolution", "1.5"},
    {"Controller", "2"},
    {"Gear", "Auto"},
    {"Camera", "1"},
    {"TruckDamage", "1"},
    {"TrailerDamage", "1"},
    {"Fuel", "1"},
    {"TruckTopColor", "Red"},
    {"TruckBottomColor", "Red"},
    {"TruckMiddleItem", "0"},
    {"TruckBottomItem", "0"},
    {"TruckTopItem", "0"},
    {"XpToLevelUp", "1000"},
    {"Job.Name", ""},
    {"Job.JobID", "0"},
    {"Job.From", ""},
    {"Job.To", ""},
    {"Job.Reward", "1"},
    {"Job.Km", "0"},
    {"Job.Time", "0"},
};

// XpToLevelUp has no stored default: its 1000 follows from the default level 1, as 800 + 200 * 1.
TEST(PrefsDefaults, EmptyProfileYieldsEveryDefaultWithoutWriting) {
    TestProfile profile;
    for (const DefaultCase& c : kDefaults) {
        EXPECT_EQ(PrefsAccess::Get(c.name), c.text) << c.name;
    }
    // Reading a missing key must not save the default. Otherwise a later change of a default would
    // not reach players who had merely read the old one.
    EXPECT_TRUE(profile.plain.values().empty());
    EXPECT_TRUE(profile.obscured.values().empty());
}

// Keeps kDefaults complete: a preference added to PrefsAccess::Names without a row here fails, and
// so does a row whose name is no longer listed. Ownership names such as TruckBought.Renault are in
// neither list, as they need a truck's name.
TEST(PrefsDefaults, TableCoversEveryPreference) {
    std::set<std::string> tested;
    for (const DefaultCase& c : kDefaults) {
        tested.insert(c.name);
    }
    const std::vector<std::string> names = PrefsAccess::Names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), tested);
    // The set comparison above hides duplicates, since a set keeps one copy of each name. A name
    // listed twice makes the vector one longer than the set.
    EXPECT_EQ(names.size(), tested.size()) << "a name is listed twice";
}

// Renault is the default current truck, yet it isn't recorded as bought until something writes
// that record.
TEST(PrefsDefaults, NewProfileOwnsNothing) {
    TestProfile profile;
    EXPECT_FALSE(Prefs::GetTruckBought("Renault"));
    EXPECT_FALSE(Prefs::GetBoughtTopItem("Renault", 1));
    EXPECT_FALSE(Prefs::GetBoughtMiddleItem("Renault", 1));
    EXPECT_FALSE(Prefs::GetBoughtBottomItem("Renault", 1));
}

struct KeyCase {
    const char* name;
    // Given to PrefsAccess::Set. It may differ from what is saved: ColorGrading takes true and
    // saves the text On.
    const char* text;
    Where where;
    // The complete key, character for character. Changing one makes the value in existing saves
    // unreachable, and the player sees the default again. Keys of truck values end in Renault
    // here, because no row sets another truck before writing them.
    const char* key;
    // The variant's alternative matters as much as its value: NavPercentage must be saved as the
    // text 0.25, and a float 0.25f would not compare equal.
    MemoryStore::Value stored;
};

// The save format of installed games: store, key and stored type of every value.
const std::vector<KeyCase> kKeys = {
    {"Player", "Ana", Where::Plain, "rp1lsadl", std::string("Ana")},
    {"IsTrailerContacted", "true", Where::Obscured, "acabaacoo", true},
    {"LastPosition", "1 2 3", Where::Obscured, "ens324oner23", glm::vec3(1, 2, 3)},
    {"LastRotation", "0 0.6 0 0.8", Where::Obscured, "en3ss324123",
     glm::quat(0.8f, 0.0f, 0.6f, 0.0f)},
    {"LastTrailerRotation", "0 0 0.6 0.8", Where::Obscured, "e123n3ss324123",
     glm::quat(0.8f, 0.0f, 0.0f, 0.6f)},
    {"Level", "4", Where::Obscured, "sdfk3456kdkf34", 4},
    {"Xp", "250", Where::Obscured, "ppsapd324x", 250},
    {"Money", "-12.5", Where::Obscured, "s5sad342kksd", -12.5f},
    {"FirstRun", "false", Where::Obscured, "fsfsaiir32sxsdi", false},
    {"CurrentTruck", "Daf", Where::Obscured, "csad2334lkkdnfnns2", std::string("Daf")},
    {"Time", "637000000000000000", Where::Obscured, "zelidegtasd3",
     std::int64_t{637000000000000000}},
    {"CurrentCity", "Prague", Where::Obscured, "knyasad3kkkg", std::string("Prague")},
    {"NavPercentage", "0.25", Where::Plain, "ncperd3asdk2", std::string("0.25")},
    {"CompetedJobs", "7", Where::Obscured, "ooooocjonasd2", 7},
    {"DistanceDriven", "1200", Where::Obscured, "oooammasur343x", 1200},
    {"MoneyEarnt", "5000", Where::Obscured, "akms34smmsd", 5000.0f},
    {"MoneySpent", "300", Where::Obscured, "srfask34k2x", 300.0f},
    {"Quality", "Low", Where::Plain, "kl33440ddo", std::string("Low")},
    {"Shadows", "Off", Where::Plain, "ssgold334xv", std::string("Off")},
    {"Grass", "Off", Where::Plain, "ssgold334grxv", std::string("Off")},
    {"ColorGrading", "true", Where::Plain, "seklsln34x44", std::string("On")},
    {"Bloom", "false", Where::Plain, "seklsln34x4blm4", std::string("Off")},
    {"Audio", "0.5", Where::Plain, "sssveerrr3xahyj", 0.5f},
    {"Sensitivity", "0.75", Where::Plain, "hasss3ssmm3112", 0.75f},
    {"Resolution", "2", Where::Plain, "xjjsj44jcozbun", 2.0f},
    {"Controller", "0", Where::Plain, "dirbutgtysx", 0},
    {"Gear", "Manual", Where::Plain, "dirbutgtysgrx", std::string("Manual")},
    {"Camera", "3", Where::Plain, "nerdenbbaj3jajj3", 3},
    {"TruckDamage", "0.5", Where::Plain, "sdm33433mrikelmRenault", 0.5f},
    {"TrailerDamage", "0.25", Where::Plain, "tramrkeklm3598", 0.25f},
    {"Fuel", "0.75", Where::Plain, "f33o495959ldsall3Renault", 0.75f},
    {"TruckTopColor", "Blue", Where::Plain, "sdm33433clrmrikelmRenault", std::string("Blue")},
    {"TruckBottomColor", "Black", Where::Plain, "sdm33433clrmrikelbmRenault", std::string("Black")},
    {"TruckMiddleItem", "2", Where::Plain, "sdm3sx33clrmrikelbmRenault", 2},
    {"TruckBottomItem", "3", Where::Plain, "bot3sx33clrmrikelbmRenault", 3},
    {"TruckTopItem", "4", Where::Plain, "tot3sx33clrmrikelbmRenault", 4},
    {"Job.Name", "Tipper", Where::Obscured, "tnasdas", std::string("Tipper")},
    {"Job.JobID", "12", Where::Obscured, "cwerjoasd", 12},
    {"Job.From", "Berlin", Where::Obscured, "jfoeasmd", std::string("Berlin")},
    {"Job.To", "Vienna", Where::Obscured, "joasdkalsd", std::string("Vienna")},
    {"Job.Reward", "4500.5", Where::Obscured, "rqwddnje", 4500.5f},
    {"Job.Km", "640", Where::Obscured, "kaaaackkkkam", 640},
    {"Job.Time", "637000000000000001", Where::Obscured, "voovtmjb",
     std::int64_t{637000000000000001}},
    {"TruckBought.CurtainSide", "true", Where::Obscured, "ac3xap34CurtainSideaasd334", true},
    {"BoughtMiddleItem.Volvo.2", "true", Where::Obscured, "ac3xap34Volvoa2asd334", true},
    {"BoughtBottomItem.Volvo.2", "true", Where::Obscured, "acbx3xap34Volvos2acbx3xap34", true},
    {"BoughtTopItem.Volvo.2", "true", Where::Obscured, "a23sc3xap34Volvoa2a23sc3xap34", true},
};

TEST(PrefsKeys, EachValueLandsInItsStoreUnderItsKeyWithItsType) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        TestProfile profile;
        ASSERT_TRUE(PrefsAccess::Set(c.name, c.text).ok());
        MemoryStore& home = c.where == Where::Plain ? profile.plain : profile.obscured;
        MemoryStore& other = c.where == Where::Plain ? profile.obscured : profile.plain;
        // Exactly one entry means that setting a value writes no second key beside it, such as a
        // copy or a marker.
        EXPECT_EQ(home.values().size(), 1u);
        // Raw gives nullopt for a missing key, which equals no stored value, so a wrong key fails
        // here as clearly as a wrong type.
        EXPECT_EQ(home.Raw(c.key), c.stored);
        EXPECT_TRUE(other.values().empty());
    }
}

// Writes behind the back of Prefs, straight into the store. A value remembered from the first read
// would still be 42 at the second check.
TEST(PrefsKeys, EveryReadGoesToTheStore) {
    TestProfile profile;
    profile.obscured.SetFloat("s5sad342kksd", 42.0f);
    EXPECT_EQ(Prefs::Money(), 42.0f);
    profile.obscured.SetFloat("s5sad342kksd", 43.0f);
    EXPECT_EQ(Prefs::Money(), 43.0f);
}

TEST(PrefsKeys, EachProfileIsReachedOnlyWhileItIsCurrent) {
    TestProfile outer;
    Prefs::SetMoney(5.0f);
    {
        TestProfile inner;
        // The inner profile has become current and is empty, so the default appears instead of the
        // outer profile's 5.
        EXPECT_EQ(Prefs::Money(), 10000.0f);
        Prefs::SetMoney(7.0f);
    }
    // Leaving the block destroys the inner profile, and the outer one must be current again. The 7
    // went only to the inner store, so the 5 is unchanged.
    EXPECT_EQ(Prefs::Money(), 5.0f);
}

// Shares one truck's set of values between the tests that switch trucks.
class PerTruckTest : public ::testing::Test {
  protected:
    // Must run before the current truck is changed: with none stored, the default Renault is
    // current and these values go under its keys. Each differs from its default, and the three
    // item numbers differ from one another, so a lost or swapped value shows.
    void FitOutRenault() {
        Prefs::SetFuel(0.25f);
        Prefs::SetTruckDamage(0.5f);
        Prefs::SetTruckTopColor("Blue");
        Prefs::SetTruckBottomColor("White");
        Prefs::SetTruckMiddleItem(1);
        Prefs::SetTruckBottomItem(2);
        Prefs::SetTruckTopItem(3);
    }

    // GoogleTest builds a new fixture for each test, so each starts with an empty profile that
    // stays current until its end.
    TestProfile profile;
};

TEST_F(PerTruckTest, SwitchingTrucksSwitchesAllSevenValues) {
    FitOutRenault();
    Prefs::SetTrailerDamage(0.75f);
    // Only the name used in the keys changes. Daf has no records yet, so the seven truck values
    // fall back to their defaults.
    Prefs::SetCurrentTruck("Daf");
    EXPECT_EQ(Prefs::Fuel(), 1.0f);
    EXPECT_EQ(Prefs::TruckDamage(), 1.0f);
    EXPECT_EQ(Prefs::TruckTopColor(), "Red");
    EXPECT_EQ(Prefs::TruckBottomColor(), "Red");
    EXPECT_EQ(Prefs::TruckMiddleItem(), 0);
    EXPECT_EQ(Prefs::TruckBottomItem(), 0);
    EXPECT_EQ(Prefs::TruckTopItem(), 0);
    // The trailer's key holds no truck name, so its damage survives the switch.
    EXPECT_EQ(Prefs::TrailerDamage(), 0.75f) << "the cargo belongs to no truck";
}

TEST_F(PerTruckTest, WritingAnotherTruckLeavesTheFirstAlone) {
    FitOutRenault();
    Prefs::SetCurrentTruck("Daf");
    Prefs::SetFuel(0.1f);
    Prefs::SetTruckTopItem(5);
    // Looks at the raw key to prove that the write went to Daf's record and not to a shared one.
    EXPECT_EQ(profile.plain.Raw("f33o495959ldsall3Daf"), MemoryStore::Value(0.1f));

    // Going back needs no restoring step: Renault's records were left in the store and are found
    // again by name.
    Prefs::SetCurrentTruck("Renault");
    EXPECT_EQ(Prefs::Fuel(), 0.25f);
    EXPECT_EQ(Prefs::TruckDamage(), 0.5f);
    EXPECT_EQ(Prefs::TruckTopColor(), "Blue");
    EXPECT_EQ(Prefs::TruckBottomColor(), "White");
    EXPECT_EQ(Prefs::TruckMiddleItem(), 1);
    EXPECT_EQ(Prefs::TruckBottomItem(), 2);
    EXPECT_EQ(Prefs::TruckTopItem(), 3);
}

TEST(PrefsOwnership, SlotsTrucksAndNumbersAreSeparateRecords) {
    TestProfile profile;
    Prefs::SetBoughtMiddleItem("Volvo", 2);
    EXPECT_TRUE(Prefs::GetBoughtMiddleItem("Volvo", 2));
    EXPECT_FALSE(Prefs::GetBoughtTopItem("Volvo", 2));
    EXPECT_FALSE(Prefs::GetBoughtBottomItem("Volvo", 2));
    EXPECT_FALSE(Prefs::GetBoughtMiddleItem("Volvo", 3));
    EXPECT_FALSE(Prefs::GetBoughtMiddleItem("Daf", 2));
    // The truck record and the middle item record have keys of the same build and differ only in
    // the item number: ac3xap34Volvoaasd334 against ac3xap34Volvoa2asd334. Buying the item must
    // not make the truck count as bought.
    EXPECT_FALSE(Prefs::GetTruckBought("Volvo"));

    Prefs::SetBoughtTopItem("Volvo", 2);
    EXPECT_TRUE(Prefs::GetBoughtTopItem("Volvo", 2));
    // One entry for the middle item and one for the top item, although truck and number are the
    // same.
    EXPECT_EQ(profile.obscured.values().size(), 2u);
}

// Trailers have no function of their own; their names go through the same call as trucks. A
// trailer and a truck of the same name would therefore share one record.
TEST(PrefsOwnership, TrucksAndTrailersShareTheBoughtRecord) {
    TestProfile profile;
    Prefs::SetTruckBought("Renault");
    Prefs::SetTruckBought("CurtainSide");
    EXPECT_TRUE(Prefs::GetTruckBought("Renault"));
    EXPECT_TRUE(Prefs::GetTruckBought("CurtainSide"));
    EXPECT_FALSE(Prefs::GetTruckBought("Daf"));
}

struct OnOffCase {
    // An int stands for a value saved with the wrong type, which a store answers with the
    // fallback.
    std::variant<std::string, int> stored;
    bool reads;
};

class OnOffTest : public ::testing::TestWithParam<OnOffCase> {};

TEST_P(OnOffTest, OnlyAnExactOnCountsAsOn) {
    TestProfile profile;
    const auto& stored = GetParam().stored;
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // decltype(value) is a const reference, so decay_t is needed before it can equal
            // std::string. The lambda is compiled once for each alternative, and if constexpr
            // drops the branch whose setter doesn't accept that type.
            if constexpr (std::is_same_v<T, std::string>) {
                // Written straight into the store, because setting the preference saves only On or
                // Off and could not produce the odd spellings.
                profile.plain.SetString("seklsln34x44", value);
                profile.plain.SetString("seklsln34x4blm4", value);
            } else {
                profile.plain.SetInt("seklsln34x44", value);
                profile.plain.SetInt("seklsln34x4blm4", value);
            }
        },
        stored);
    EXPECT_EQ(Prefs::ColorGrading(), GetParam().reads);
    EXPECT_EQ(Prefs::Bloom(), GetParam().reads);
}

// No trimming, case folding or other word for yes is accepted: "On " with its trailing space and
// "true" both read as off. The int 1 is off too, since reading it as text yields the fallback.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, OnOffTest,
    ::testing::Values(OnOffCase{std::string("On"), true}, OnOffCase{std::string("on"), false},
                      OnOffCase{std::string("ON"), false}, OnOffCase{std::string("On "), false},
                      OnOffCase{std::string("true"), false}, OnOffCase{std::string("Off"), false},
                      OnOffCase{std::string(""), false}, OnOffCase{1, false}));

TEST(PrefsLevel, XpToLevelUpFollowsTheStoredLevel) {
    TestProfile profile;
    Prefs::SetLevel(10);
    EXPECT_EQ(Prefs::XpToLevelUp(), 2800);
    // Lowering the level must lower the result as well, 800 + 200 * 2 = 1200, which shows that the
    // earlier 2800 isn't kept.
    Prefs::SetLevel(2);
    EXPECT_EQ(Prefs::XpToLevelUp(), 1200);
}

}  // namespace
}  // namespace lh
