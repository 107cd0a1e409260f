/*
 * Converts JSON values into the types that content fields use and reports those that do not fit.
 * The ReadPlain overloads return false on a mismatch and leave their target untouched, while
 * FieldReader records errors on the build context. Taking a field claims its key, so
 * RejectUnclaimed has to run after the reads. References to objects are only queued, since their
 * targets may not have been built yet.
 */
#include "platform/core/FieldReader.h"

#include <charconv>
#include <limits>

#include "platform/core/Transform.h"

namespace lh {

namespace {

template <int N>
bool ReadNumbers(const Json& json, float (&out)[N]) {
    // The length must match exactly, which lets callers try several sizes in turn to tell formats
    // apart. A failure halfway leaves some of out written, so callers pass a local array.
    if (!json.is_array() || json.size() != N) return false;
    for (int i = 0; i < N; ++i) {
        if (!json[static_cast<std::size_t>(i)].is_number()) return false;
        out[i] = json[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}

bool ParseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text.front() != '#') return false;
    // Alpha starts at 255 and keeps that value for the seven-character form.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // Seven characters give three passes and nine give four: "#FF8000" becomes 255, 128, 0 with
    // alpha 255.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* first = text.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
        // Both digits must be consumed; "1G" stops after one character and is refused.
        if (error != std::errc() || end != first + 2) return false;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

}  // namespace

bool ReadPlain(const Json& json, bool& out) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
}

bool ReadPlain(const Json& json, int& out) {
    // A number written with a fraction, such as 2.0, is stored as floating point and refused even
    // if its value is whole.
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    if (json.is_number_unsigned()) return false;  // beyond int64, so beyond int
    return false;
}

bool ReadPlain(const Json& json, float& out) {
    if (!json.is_number()) return false;
    out = json.get<float>();
    return true;
}

bool ReadPlain(const Json& json, double& out) {
    if (!json.is_number()) return false;
    out = json.get<double>();
    return true;
}

bool ReadPlain(const Json& json, std::string& out) {
    if (!json.is_string()) return false;
    out = json.get<std::string>();
    return true;
}

bool ReadPlain(const Json& json, glm::vec2& out) {
    float v[2];
    if (!ReadNumbers(json, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadPlain(const Json& json, glm::vec3& out) {
    float v[3];
    if (!ReadNumbers(json, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadPlain(const Json& json, glm::vec4& out) {
    float v[4];
    if (!ReadNumbers(json, v)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadPlain(const Json& json, glm::quat& out) {
    // Three numbers are Euler angles and four are a quaternion; the array's length alone decides.
    float euler[3];
    if (ReadNumbers(json, euler)) {
        out = Transform::FromEuler({euler[0], euler[1], euler[2]});
        return true;
    }
    float q[4];
    if (!ReadNumbers(json, q)) return false;
    // Content lists x, y, z, w, while this glm constructor takes w first, so [0, 0, 0, 1] is the
    // identity. Normalizing allows for rounded values in the file.
    out = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
    return true;
}

bool ReadPlain(const Json& json, Color& out) {
    if (json.is_string()) return ParseHexColor(json.get_ref<const std::string&>(), out);
    float rgba[4];
    if (ReadNumbers(json, rgba)) {
        out = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    }
    float rgb[3];
    if (!ReadNumbers(json, rgb)) return false;
    // Three channels mean an opaque colour. Array channels are taken as they are, with no clamping
    // to 0..1.
    out = {rgb[0], rgb[1], rgb[2], 1.0f};
    return true;
}

std::string DescribeJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return json.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            const auto& text = json.get_ref<const std::string&>();
            // Long strings are left out to keep the error to a readable length.
            return text.size() <= 40 ? fmt::format("\"{}\"", text) : "a long string";
        }
        case Json::value_t::array:
            return fmt::format("an array of {}", json.size());
        case Json::value_t::object:
            return "an object";
        default:
            // Numbers end up here and are shown as JSON text.
            return json.dump();
    }
}

const Json* FieldReader::Take(std::string_view name) {
    auto found = object_.find(name);
    if (found == object_.end()) return nullptr;
    // Claimed before the value's type is checked, so a field of the wrong type is not reported a
    // second time as unknown.
    claimed_.emplace(name);
    return &*found;
}

void FieldReader::Mismatch(const std::string& pointer, std::string_view expected, const Json& got) {
    context_.Fail(pointer, fmt::format("expected {}, got {}", expected, DescribeJson(got)));
}

void FieldReader::Read(const Json& json, const std::string& pointer, Ref<GameObject>& field) {
    if (!json.is_string()) return Mismatch(pointer, "a path to an object of this file", json);
    // The path and pointer are copied because the callback runs later, but the field is held by
    // reference. The object containing it must therefore stay alive and at the same address until
    // ResolveDeferred has run, and so must the context.
    context_.Defer([context = &context_, path = json.get<std::string>(), pointer, &field] {
        field = context->ResolvePath(path);
        // An unresolved path leaves the field empty and is reported at the place where it was
        // written.
        if (!field) context->Fail(pointer, fmt::format("no object '{}' in this file", path));
    });
}

// The builder's own keys are passed in because they are never claimed through Take and would
// otherwise be reported as unknown.
void FieldReader::RejectUnclaimed(std::initializer_list<std::string_view> builderKeys) {
    for (const auto& [key, value] : object_.items()) {
        if (claimed_.contains(key)) continue;
        bool builderKey = false;
        for (std::string_view reserved : builderKeys) {
            builderKey |= key == reserved;
        }
        if (!builderKey) context_.Fail(Pointer(key), "no such field");
    }
}

}  // namespace lh
