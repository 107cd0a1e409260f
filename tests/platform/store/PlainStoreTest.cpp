/*
 * Tests SqlitePlainStore for ints, floats and strings: reading back, fallbacks, reopening,
 * replacing a value and failing to open. SetTyped and GetTyped turn a variant into the matching
 * call on the store, so that one test body covers each type. SameValue then compares the results
 * more strictly than == does for floats. The parameterized tests use a file in a temporary folder,
 * while the tests on replacing and key matching need only an in-memory database.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/store/SqlitePlainStore.h"
#include "platform/store/TestFiles.h"

namespace lh {
namespace {

using PlainValue = std::variant<int, float, std::string>;

void SetTyped(PlainStore& store, std::string_view key, const PlainValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branches must be if constexpr: with a plain if, each instantiation would have to
            // compile every call, including SetInt with a string.
            if constexpr (std::is_same_v<T, int>) {
                store.SetInt(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store.SetFloat(key, v);
            } else {
                store.SetString(key, v);
            }
        },
        value);
}

// The type held by the fallback decides which getter is called, so asking for the wrong type is
// just a matter of passing another fallback.
PlainValue GetTyped(PlainStore& store, std::string_view key, const PlainValue& fallback) {
    return std::visit(
        [&](const auto& f) -> PlainValue {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, int>) {
                return store.GetInt(key, f);
            } else if constexpr (std::is_same_v<T, float>) {
                return store.GetFloat(key, f);
            } else {
                return store.GetString(key, f);
            }
        },
        fallback);
}

// NaN has no equal; any NaN read back counts as the NaN written.
bool SameValue(const PlainValue& a, const PlainValue& b) {
    // Index 1 is the float alternative. If only b is NaN this test is skipped, and the bit
    // comparison below finds the two different.
    if (a.index() == 1 && b.index() == 1 && std::isnan(std::get<1>(a))) {
        return std::isnan(std::get<1>(b));
    }
    if (a.index() == 1 && b.index() == 1) {
        // Comparing bits tells -0.0f from 0.0f, which == treats as equal, so losing the sign in
        // storage would fail the FloatNegativeZero row.
        return std::bit_cast<std::uint32_t>(std::get<1>(a)) ==
               std::bit_cast<std::uint32_t>(std::get<1>(b));
    }
    return a == b;
}

// The order must follow the alternatives of PlainValue, because the reopen test picks an entry by
// index. None of these values occurs in kPlainCases, so a returned fallback cannot pass for a
// stored value.
const std::vector<PlainValue> kFallbacks = {-777, -777.5f, std::string("fallback")};

struct PlainCase {
    const char* name;
    PlainValue value;
};

// The rows aim at the edges of each type. The string with a zero byte needs its explicit length, 4
// + 1 + 5 = 10; without it the string would end after "left".
const PlainCase kPlainCases[] = {
    {"Int", 1920},
    {"IntMin", std::numeric_limits<int>::min()},
    {"IntMax", std::numeric_limits<int>::max()},
    {"Float", 0.85f},
    {"FloatNegativeZero", -0.0f},
    {"FloatSmallest", std::numeric_limits<float>::denorm_min()},
    {"FloatInfinity", -std::numeric_limits<float>::infinity()},
    {"FloatNan", std::numeric_limits<float>::quiet_NaN()},
    {"String", std::string("Großglockner pass, 2504 m")},
    {"EmptyString", std::string()},
    {"StringWithZeroByte", std::string("left\0right", 10)},
};

class PlainStoreTypesTest : public testing::TestWithParam<PlainCase> {
  protected:
    std::unique_ptr<SqlitePlainStore> Open() {
        // The path is the same on each call, so a second Open within a test finds the file that
        // the first one left.
        auto store = SqlitePlainStore::Open(dir_ / "profile.db");
        EXPECT_TRUE(store) << store.error().message;
        return store ? std::move(store).value() : nullptr;
    }

    test::TempDir dir_;
};

TEST_P(PlainStoreTypesTest, ReadsBackWhatWasSetAndDefaultsOtherwise) {
    auto store = Open();
    ASSERT_TRUE(store);
    const PlainValue& value = GetParam().value;
    for (const PlainValue& fallback : kFallbacks) {
        EXPECT_TRUE(SameValue(GetTyped(*store, "audio.volume", fallback), fallback));
    }
    EXPECT_FALSE(store->HasKey("audio.volume"));

    SetTyped(*store, "audio.volume", value);

    EXPECT_TRUE(store->HasKey("audio.volume"));
    for (const PlainValue& fallback : kFallbacks) {
        const PlainValue read = GetTyped(*store, "audio.volume", fallback);
        if (fallback.index() == value.index()) {
            EXPECT_TRUE(SameValue(read, value)) << "read as its own type";
        } else {
            EXPECT_TRUE(SameValue(read, fallback)) << "read as type " << fallback.index();
        }
    }
}

TEST_P(PlainStoreTypesTest, KeepsTheValueAcrossCloseAndReopen) {
    {
        // The inner scope destroys the store, so the read below has to come from the file and not
        // from the state of a live store.
        auto store = Open();
        ASSERT_TRUE(store);
        SetTyped(*store, "audio.volume", GetParam().value);
    }
    auto store = Open();
    ASSERT_TRUE(store);
    const PlainValue& fallback = kFallbacks[GetParam().value.index()];
    EXPECT_TRUE(SameValue(GetTyped(*store, "audio.volume", fallback), GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Values, PlainStoreTypesTest, testing::ValuesIn(kPlainCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(PlainStoreTest, ASetReplacesTheValueAndItsType) {
    auto opened = SqlitePlainStore::Open(":memory:");
    ASSERT_TRUE(opened) << opened.error().message;
    // A reference into the store that opened owns, so opened must stay alive for as long as it is
    // used.
    PlainStore& store = *opened.value();

    store.SetInt("graphics.mirrors", 2);
    store.SetString("graphics.mirrors", "high");

    EXPECT_EQ(store.GetString("graphics.mirrors", "low"), "high");
    // The string took the place of the int, so an int read finds nothing of its type and returns
    // 5, not the earlier 2.
    EXPECT_EQ(store.GetInt("graphics.mirrors", 5), 5);
}

TEST(PlainStoreTest, KeysAreExactAndCaseSensitive) {
    auto opened = SqlitePlainStore::Open(":memory:");
    ASSERT_TRUE(opened) << opened.error().message;
    PlainStore& store = *opened.value();

    store.SetInt("Units", 1);
    store.SetInt("units", 2);

    EXPECT_EQ(store.GetInt("Units", 0), 1);
    EXPECT_EQ(store.GetInt("units", 0), 2);
    // The trailing space makes this a different key: it was never set, so the fallback 0 comes
    // back.
    EXPECT_EQ(store.GetInt("units ", 0), 0);
}

TEST(PlainStoreTest, FailsWithAMessageNamingTheFileWhenItCannotBeCreated) {
    test::TempDir dir;
    // The folder "missing" does not exist, and opening the store is expected to fail rather than
    // create it.
    const auto path = dir / "missing" / "profile.db";

    auto store = SqlitePlainStore::Open(path);

    ASSERT_FALSE(store);
    EXPECT_NE(store.error().message.find(path.string()), std::string::npos)
        << store.error().message;
}

}  // namespace
}  // namespace lh
