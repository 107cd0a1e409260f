/*
 * Pins the byte layout that obscured_value::Encode writes and Decode reads. One table pairs values
 * with their exact bytes and is run in both directions, so a change that alters Encode and Decode
 * alike still fails. A second table holds byte strings that Decode must reject by returning an
 * empty optional.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/store/ObscuredValue.h"
#include "platform/store/TypedValues.h"

namespace lh {
namespace {

using test::Rotation;
using test::SameValue;

// The first byte is the type, 0x01 to 0x07, and the payload follows with its low byte first. The
// int 0x12345678 becomes 01 78 56 34 12, and the float 1.0, whose bits are 0x3f800000, becomes 02
// 00 00 80 3f. Strings carry no length or terminator: their bytes simply run to the end, which is
// why "a\0b" is built with an explicit length of 3.
struct KnownEncoding {
    const char* name;
    ObscuredValue value;
    std::vector<std::uint8_t> bytes;
};

// The layout is on players' disks: these bytes must keep decoding the same forever.
const KnownEncoding kKnownEncodings[] = {
    {"Int",
     ObscuredValue(std::in_place_type<std::int32_t>, 0x12345678),
     {0x01, 0x78, 0x56, 0x34, 0x12}},
    {"NegativeInt",
     ObscuredValue(std::in_place_type<std::int32_t>, -2),
     {0x01, 0xfe, 0xff, 0xff, 0xff}},
    {"Float", ObscuredValue(std::in_place_type<float>, 1.0f), {0x02, 0x00, 0x00, 0x80, 0x3f}},
    {"NegativeZero",
     ObscuredValue(std::in_place_type<float>, -0.0f),
     {0x02, 0x00, 0x00, 0x00, 0x80}},
    {"NanWithPayload",
     ObscuredValue(std::in_place_type<float>, std::bit_cast<float>(0x7fc01234u)),
     {0x02, 0x34, 0x12, 0xc0, 0x7f}},
    {"EmptyString", ObscuredValue(std::in_place_type<std::string>, ""), {0x03}},
    {"StringWithZeroByte",
     ObscuredValue(std::in_place_type<std::string>, std::string("a\0b", 3)),
     {0x03, 'a', 0x00, 'b'}},
    {"StringNotUtf8",
     ObscuredValue(std::in_place_type<std::string>, "\xff\xfe"),
     {0x03, 0xff, 0xfe}},
    {"False", ObscuredValue(std::in_place_type<bool>, false), {0x04, 0x00}},
    {"True", ObscuredValue(std::in_place_type<bool>, true), {0x04, 0x01}},
    {"Long",
     ObscuredValue(std::in_place_type<std::int64_t>, 0x0102030405060708),
     {0x05, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
    {"LongMin",
     ObscuredValue(std::in_place_type<std::int64_t>, std::numeric_limits<std::int64_t>::min()),
     {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80}},
    {"Vector",
     ObscuredValue(std::in_place_type<glm::vec3>, 1.0f, 2.0f, -2.0f),
     {0x06, 0, 0, 0x80, 0x3f, 0, 0, 0, 0x40, 0, 0, 0, 0xc0}},
    {"Rotation",
     ObscuredValue(std::in_place_type<glm::quat>, Rotation(1.0f, 2.0f, -2.0f, 0.5f)),
     {0x07, 0, 0, 0x80, 0x3f, 0, 0, 0, 0x40, 0, 0, 0, 0xc0, 0, 0, 0, 0x3f}},
};

class ObscuredValueEncodingTest : public testing::TestWithParam<KnownEncoding> {};

TEST_P(ObscuredValueEncodingTest, EncodesToTheOnDiskLayout) {
    EXPECT_EQ(obscured_value::Encode(GetParam().value), GetParam().bytes);
}

TEST_P(ObscuredValueEncodingTest, DecodesTheOnDiskLayoutBackToTheValue) {
    const auto decoded = obscured_value::Decode(GetParam().bytes);
    ASSERT_TRUE(decoded.has_value());
    // SameValue is used because == would call the NaN row unequal even to itself.
    EXPECT_TRUE(SameValue(*decoded, GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Types, ObscuredValueEncodingTest, testing::ValuesIn(kKnownEncodings),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct Malformed {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// Three rows have a first byte outside 0x01 to 0x07. Most others are too short or too long for
// their type: an int needs four payload bytes, so three and five are both refused. BoolTwo has the
// right length but a value other than 0 or 1. No string row appears, since a string may have any
// length, and 0x03 alone is the valid empty string.
const Malformed kMalformed[] = {
    {"Empty", {}},
    {"TypeZero", {0x00, 0x01, 0x02, 0x03, 0x04}},
    {"UnknownType", {0x08, 0x01, 0x02, 0x03, 0x04}},
    {"HighType", {0xff}},
    {"IntShort", {0x01, 0x01, 0x02, 0x03}},
    {"IntLong", {0x01, 0x01, 0x02, 0x03, 0x04, 0x05}},
    {"FloatShort", {0x02, 0x00, 0x00}},
    {"BoolMissing", {0x04}},
    {"BoolTwo", {0x04, 0x02}},
    {"BoolTrailing", {0x04, 0x01, 0x00}},
    {"LongShort", {0x05, 1, 2, 3, 4, 5, 6, 7}},
    {"VectorShort", {0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"VectorLong", {0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"RotationShort", {0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"RotationLong", {0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

class ObscuredValueMalformedTest : public testing::TestWithParam<Malformed> {};

TEST_P(ObscuredValueMalformedTest, DecodesToNothing) {
    // An empty optional is the whole report of failure, so Decode must not read past the end of a
    // short input, not even the type byte of an empty one.
    EXPECT_FALSE(obscured_value::Decode(GetParam().bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(Bytes, ObscuredValueMalformedTest, testing::ValuesIn(kMalformed),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace lh
