/*
 * Turns resource names into parsed JSON documents shared through a cache. Scene and Template both
 * go through Load, which maps the name to a file, locates and reads it, and hands the text to
 * Parse. Callers share ownership with the cache, and ReleaseUnused tells from the reference count
 * which entries are still held.
 */
#include "platform/core/Resources.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace lh {

namespace {

// Line and column of a byte offset, for messages a person can follow in an editor.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

std::string Resources::FileNameFor(std::string_view resourceName) {
    std::string file;
    for (std::size_t i = 0; i < resourceName.size(); ++i) {
        const char c = resourceName[i];
        // Only blanks next to a '/' or at an end of the name are escaped: " a b/c%" becomes "%20a
        // b/c%25.json". Escaping '%' itself keeps a name that literally contains "%20" apart from
        // one with a blank.
        const bool segmentEdge = i == 0 || resourceName[i - 1] == '/' ||
                                 i + 1 == resourceName.size() || resourceName[i + 1] == '/';
        if (c == '%') {
            file += "%25";
        } else if (c == ' ' && segmentEdge) {
            file += "%20";
        } else {
            file += c;
        }
    }
    return file + ".json";
}

Result<std::shared_ptr<const ContentFile>> Resources::Parse(std::string name, std::string display,
                                                            std::string_view text) {
    try {
        auto file = std::make_shared<ContentFile>();
        file->name = std::move(name);
        file->display = display;
        file->document = nlohmann::json::parse(text);
        return std::shared_ptr<const ContentFile>(std::move(file));
    } catch (const nlohmann::json::parse_error& error) {
        // The library counts error.byte from 1, while LineAndColumn takes an offset from 0.
        const auto [line, column] = LineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0);
        std::string what = error.what();
        // Drops the library's bracketed exception id, which precedes this text.
        if (auto at = what.find("parse error"); at != std::string::npos) what = what.substr(at);
        return Error{fmt::format("{}:{}:{}: not valid JSON: {}", display, line, column, what)};
    } catch (const nlohmann::json::exception& error) {
        // Numbers beyond a double's range end up here, without a position.
        return Error{fmt::format("{}: not valid JSON: {}", display, error.what())};
    }
}

Result<std::shared_ptr<const ContentFile>> Resources::Load(std::string_view folder,
                                                           std::string_view name) {
    const std::string key = fmt::format("{}/{}", folder, name);
    // A cached document is returned without looking at the disk, so a changed file is seen only
    // after its entry is released.
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;

    const std::string display = fmt::format("{}/{}", folder, FileNameFor(name));
    // Refuses ".." anywhere, even inside a segment such as "a..b", so that a name cannot use it to
    // climb out of its folder.
    if (name.empty() || name.find("..") != std::string_view::npos) {
        return Error{fmt::format("'{}' is not a resource name", name)};
    }
    const auto file = folders_.Locate(display);
    if (!file) return Error{fmt::format("{}: no such content file", display)};
    std::ifstream in(*file, std::ios::binary);
    if (!in) return Error{fmt::format("{}: cannot be read", file->string())};
    std::ostringstream text;
    text << in.rdbuf();

    auto parsed = Parse(std::string(name), display, text.str());
    // Failures are not cached, so the next request reads the file again.
    if (parsed) cache_.emplace(key, parsed.value());
    return parsed;
}

Result<std::shared_ptr<const ContentFile>> Resources::Scene(std::string_view name) {
    return Load("scenes", name);
}

Result<std::shared_ptr<const ContentFile>> Resources::Template(std::string_view name) {
    return Load("templates", name);
}

// Tells only that the file exists; Template can still fail on its contents.
bool Resources::HasTemplate(std::string_view name) const {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    return folders_.Locate(std::filesystem::path("templates") / FileNameFor(name)).has_value();
}

void Resources::ReleaseUnused() {
    // A count of 1 means the cache holds the last reference.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace lh
