/*
 * Builds a Material from JSON text, or returns an error that starts with the display name.
 * ParseMaterial checks the document's keys and shader first, then has ReadSection walk each
 * section of properties with a lambda that checks one value and stores it in the material, and
 * reads the keywords last. Every section is optional. An error drops the partly filled material,
 * so a caller gets either a complete one or none.
 */
#include "platform/render/MaterialFile.h"

#include <fmt/format.h>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/FieldReader.h"

namespace lh {

namespace {

// Reads each "property": value pair of one section with read, which says false for a value
// of the wrong shape; the first problem found is the error.
template <class Read>
std::optional<Error> ReadSection(const Json& document, std::string_view section,
                                 std::string_view display, std::string_view expected, Read read) {
    const auto found = document.find(section);
    if (found == document.end()) return std::nullopt;
    if (!found->is_object())
        return Error{fmt::format("{}: \"{}\" must be an object of properties", display, section)};
    for (const auto& [property, value] : found->items()) {
        // Stops at the first bad value, though the pairs before it are already stored. A string
        // for "_Cutoff" under "floats" in a.json gives an error starting "a.json: floats/_Cutoff
        // must be a number".
        if (!read(property, value)) {
            return Error{fmt::format("{}: {}/{} must be {}, not {}", display, section, property,
                                     expected, DescribeJson(value))};
        }
    }
    return std::nullopt;
}

}  // namespace

Result<Material> ParseMaterial(std::string name, std::string_view text, std::string_view display) {
    // With false as the third argument, malformed text yields a discarded value instead of an
    // exception, and the next check turns that into an error.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return Error{fmt::format("{}: not a JSON object", display)};
    for (const auto& [key, value] : document.items()) {
        static constexpr std::string_view kKeys[] = {
            "shader", "colors", "floats", "textures", "textureScale", "textureOffset", "keywords"};
        // Unknown keys are refused, so a misspelt "color" fails here rather than being ignored.
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            return Error{fmt::format("{}: unknown key \"{}\"", display, key)};
    }

    Material material(std::move(name));
    if (const auto shader = document.find("shader"); shader != document.end()) {
        if (!shader->is_string())
            return Error{fmt::format("{}: \"shader\" must be a shader name", display)};
        material.SetShader(shader->get<std::string>());
        // Stricter than SetShader, which stores an unknown name and falls back to the metallic
        // model.
        if (!material.knownShader())
            return Error{fmt::format("{}: unknown shader \"{}\"", display, material.shader())};
    }
    std::optional<Error> problem;
    // Each ReadSection call runs before check sees its result, so later sections are still read
    // after a failure, but only the first problem is kept.
    auto check = [&](std::optional<Error> found) {
        if (!problem) problem = std::move(found);
    };
    check(ReadSection(document, "colors", display, kExpected<Color>,
                      [&](const std::string& property, const Json& value) {
                          Color color;
                          if (!ReadPlain(value, color)) return false;
                          material.SetColor(property, color);
                          return true;
                      }));
    check(ReadSection(document, "floats", display, "a number",
                      [&](const std::string& property, const Json& value) {
                          float number = 0;
                          if (!ReadPlain(value, number)) return false;
                          material.SetFloat(property, number);
                          return true;
                      }));
    check(ReadSection(document, "textures", display, "a texture name",
                      [&](const std::string& property, const Json& value) {
                          if (!value.is_string()) return false;
                          // An empty name passes here, but GetTexture then treats the property as
                          // having no texture.
                          material.SetTexture(property, value.get<std::string>());
                          return true;
                      }));
    check(ReadSection(document, "textureScale", display, "an array of 2 numbers",
                      [&](const std::string& property, const Json& value) {
                          glm::vec2 scale(1.0f);
                          if (!ReadPlain(value, scale)) return false;
                          material.SetTextureScale(property, scale);
                          return true;
                      }));
    check(ReadSection(document, "textureOffset", display, "an array of 2 numbers",
                      [&](const std::string& property, const Json& value) {
                          glm::vec2 offset(0.0f);
                          if (!ReadPlain(value, offset)) return false;
                          material.SetTextureOffset(property, offset);
                          return true;
                      }));
    // A problem in a section is returned before the keywords are looked at, so it hides any
    // keyword error.
    if (problem) return *problem;
    if (const auto keywords = document.find("keywords"); keywords != document.end()) {
        if (!keywords->is_array())
            return Error{fmt::format("{}: \"keywords\" must be an array of names", display)};
        // Repeated keywords do no harm, as the material keeps them in a set.
        for (const Json& keyword : *keywords) {
            if (!keyword.is_string())
                return Error{fmt::format("{}: keywords must be names, not {}", display,
                                         DescribeJson(keyword))};
            material.EnableKeyword(keyword.get<std::string>());
        }
    }
    return material;
}

}  // namespace lh
