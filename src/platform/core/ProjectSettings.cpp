/*
 * Reads the layer names and tags of project.json and converts between layer names, indices and bit
 * masks. Load starts from the constructor's defaults, replaces the layers but only adds to the
 * tags, and stops with an error at the first malformed entry.
 */
#include "platform/core/ProjectSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/core/Resources.h"

namespace lh {

ProjectSettings::ProjectSettings() {
    layers_[0] = "Default";
    layers_[5] = "UI";
    tags_ = {"Untagged", "MainCamera"};
}

Result<ProjectSettings> ProjectSettings::Load(const std::filesystem::path& contentDir) {
    const std::string display = "project.json";
    std::ifstream in(contentDir / display, std::ios::binary);
    if (!in) {
        return Error{fmt::format("{}: no such content file in {}", display, contentDir.string())};
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto file = Resources::Parse("project", display, text.str());
    if (!file) return file.error();
    const auto& document = file.value()->document;

    ProjectSettings settings;
    const auto layers = document.find("layers");
    if (layers == document.end() || !layers->is_array() || layers->size() > kLayerCount) {
        return Error{fmt::format("{}: at /layers: expected an array of at most {} layer names",
                                 display, kLayerCount)};
    }
    // The defaults are cleared first, so a layer's index is its position in the file's array, and
    // slots past the end of a short array stay unnamed.
    settings.layers_ = {};
    for (std::size_t i = 0; i < layers->size(); ++i) {
        if (!(*layers)[i].is_string()) {
            return Error{
                fmt::format("{}: at /layers/{}: expected a layer name or \"\"", display, i)};
        }
        settings.layers_[i] = (*layers)[i].get<std::string>();
    }
    const auto tags = document.find("tags");
    if (tags == document.end() || !tags->is_array()) {
        return Error{fmt::format("{}: at /tags: expected an array of tag names", display)};
    }
    for (std::size_t i = 0; i < tags->size(); ++i) {
        if (!(*tags)[i].is_string()) {
            return Error{fmt::format("{}: at /tags/{}: expected a tag name", display, i)};
        }
        // The built-in tags stay valid whatever the file lists, and a repeated tag collapses in
        // the set.
        settings.tags_.insert((*tags)[i].get<std::string>());
    }
    return settings;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // Unused slots hold an empty string, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (layers_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

// Empty both for an index out of range and for an unnamed slot. The view points into layers_ and
// must not outlive these settings.
std::string_view ProjectSettings::LayerToName(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return {};
    return layers_[static_cast<std::size_t>(layer)];
}

std::uint32_t ProjectSettings::LayerMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        // Unknown names add no bit. With the default layers, "Default" and "UI" give 1 | 32 = 33.
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace lh
