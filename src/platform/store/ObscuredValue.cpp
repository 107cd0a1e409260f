/*
 * Turns a value into its tagged bytes and back. Encode picks the branch from the variant's type
 * and collects the bytes in a Writer; Decode picks it from the first byte, checks the payload's
 * length and only then reads through a Reader, which checks no bounds itself. The two must change
 * together: each field has to be written and read at the same offset.
 */
#include "platform/store/ObscuredValue.h"

#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace lh::obscured_value {
namespace {

// Encode goes by type and Decode by tag, so the order of the variant's alternatives does not
// affect stored data. 0 is no tag, so a payload starting with a zero byte is rejected.
enum class Tag : std::uint8_t {
    Int = 1,
    Float = 2,
    String = 3,
    Bool = 4,
    Long = 5,
    Vector = 6,
    Rotation = 7,
};

class Writer {
  public:
    // The tag goes in first, which puts it at byte 0 where Decode looks.
    explicit Writer(Tag tag) { bytes_.push_back(static_cast<std::uint8_t>(tag)); }

    void U32(std::uint32_t value) {
        // Shifting makes the order independent of the machine: 0x01020304 is written as 04 03 02
        // 01.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void U64(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) {
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    // Copies the bit pattern, so nothing is rounded and negative zero keeps its sign.
    void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Raw(const std::string& text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

    // Moves the buffer out, so it has to be the last call on a Writer.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

class Reader {
  public:
    // Keeps a view, not a copy: the bytes must outlive the Reader.
    explicit Reader(std::span<const std::uint8_t> payload) : payload_(payload) {}

    std::size_t Size() const { return payload_.size(); }

    // The caller must have made sure that at + 4 bytes exist.
    std::uint32_t U32(std::size_t at) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The cast comes before the shift because a byte is promoted to int, where 0x80 << 24
            // does not fit.
            value |= static_cast<std::uint32_t>(payload_[at + i]) << (8 * i);
        }
        return value;
    }
    std::uint64_t U64(std::size_t at) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            // Widened first, since shifting a 32-bit int by 32 or more is undefined.
            value |= static_cast<std::uint64_t>(payload_[at + i]) << (8 * i);
        }
        return value;
    }
    float F32(std::size_t at) const { return std::bit_cast<float>(U32(at)); }
    std::uint8_t Byte(std::size_t at) const { return payload_[at]; }
    std::string Text() const { return std::string(payload_.begin(), payload_.end()); }

  private:
    std::span<const std::uint8_t> payload_;
};

}  // namespace

std::vector<std::uint8_t> Encode(const ObscuredValue& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                Writer out(Tag::Int);
                // The conversion keeps the two's complement bits: -1 becomes FF FF FF FF, and
                // Decode's cast turns it back.
                out.U32(static_cast<std::uint32_t>(v));
                return out.Take();
            } else if constexpr (std::is_same_v<T, float>) {
                Writer out(Tag::Float);
                out.F32(v);
                return out.Take();
            } else if constexpr (std::is_same_v<T, std::string>) {
                Writer out(Tag::String);
                // No length or terminator is stored: "ab" becomes 03 61 62, and embedded zero
                // bytes survive.
                out.Raw(v);
                return out.Take();
            } else if constexpr (std::is_same_v<T, bool>) {
                Writer out(Tag::Bool);
                out.Byte(v ? 1 : 0);
                return out.Take();
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                Writer out(Tag::Long);
                out.U64(static_cast<std::uint64_t>(v));
                return out.Take();
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                Writer out(Tag::Vector);
                out.F32(v.x);
                out.F32(v.y);
                out.F32(v.z);
                return out.Take();
            } else {
                // A type added to the variant without a branch of its own stops the build here
                // instead of being written as a rotation.
                static_assert(std::is_same_v<T, glm::quat>);
                Writer out(Tag::Rotation);
                out.F32(v.x);
                out.F32(v.y);
                out.F32(v.z);
                out.F32(v.w);
                return out.Take();
            }
        },
        value);
}

std::optional<ObscuredValue> Decode(std::span<const std::uint8_t> bytes) {
    // Needed before subspan(1) and bytes[0], which are undefined on an empty span.
    if (bytes.empty()) {
        return std::nullopt;
    }
    const Reader in(bytes.subspan(1));
    // The enum's underlying type is a byte, so casting an unknown tag is well defined; it matches
    // no case and reaches the return at the end.
    switch (static_cast<Tag>(bytes[0])) {
        case Tag::Int:
            if (in.Size() != 4) {
                return std::nullopt;
            }
            // Naming the alternative makes the result's type follow the tag, with no conversion
            // choosing among the number types.
            return ObscuredValue(std::in_place_type<std::int32_t>,
                                 static_cast<std::int32_t>(in.U32(0)));
        case Tag::Float:
            if (in.Size() != 4) {
                return std::nullopt;
            }
            return ObscuredValue(std::in_place_type<float>, in.F32(0));
        case Tag::String:
            // Any length is valid; a tag with nothing after it is the empty string.
            return ObscuredValue(std::in_place_type<std::string>, in.Text());
        case Tag::Bool:
            // Accepting 2 as true would break the round trip, as Encode would write it back as 1.
            if (in.Size() != 1 || in.Byte(0) > 1) {
                return std::nullopt;
            }
            return ObscuredValue(std::in_place_type<bool>, in.Byte(0) == 1);
        case Tag::Long:
            if (in.Size() != 8) {
                return std::nullopt;
            }
            return ObscuredValue(std::in_place_type<std::int64_t>,
                                 static_cast<std::int64_t>(in.U64(0)));
        case Tag::Vector:
            if (in.Size() != 12) {
                return std::nullopt;
            }
            return ObscuredValue(std::in_place_type<glm::vec3>, in.F32(0), in.F32(4), in.F32(8));
        case Tag::Rotation: {
            if (in.Size() != 16) {
                return std::nullopt;
            }
            // Set by member name because glm's usual constructor takes w first, while the stored
            // order is x y z w.
            glm::quat rotation;
            rotation.x = in.F32(0);
            rotation.y = in.F32(4);
            rotation.z = in.F32(8);
            rotation.w = in.F32(12);
            return ObscuredValue(std::in_place_type<glm::quat>, rotation);
        }
    }
    return std::nullopt;
}

}  // namespace lh::obscured_value
