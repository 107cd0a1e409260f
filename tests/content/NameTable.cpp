/*
 * Turns the JSON name table into a flat list of NameEntry values. LoadNameTable checks the shape
 * of the file, builds one unexpanded entry per item, works out the combinations of its placeholder
 * lists and writes one copy per combination. The first problem ends the load with an Error, so
 * callers get the whole table or none of it.
 */
#include "NameTable.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace lh::content {
namespace {

using nlohmann::json;

// A text field of an entry; absent or null reads as "".
std::string Text(const json& entry, const char* key) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : "";
}

// Without a slash, find gives npos and substr returns the whole path.
std::string FirstStep(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// The order of the tests matters: the kind decides first, then the base, and the name counts when
// there is no base. A base of "Areas/Berlin" gives "Areas", while "template:Navigation" is kept
// whole because of its colon.
std::string RootOf(const json& entry) {
    const std::string kind = Text(entry, "kind");
    const std::string name = Text(entry, "name");
    const std::string base = Text(entry, "base");
    if (kind == "tag" || kind == "layer") return "project";
    if (kind == "template") return "template:" + name;
    if (!base.empty()) return base.find(':') != std::string::npos ? base : FirstStep(base);
    if (name.find(':') != std::string::npos) return name;
    return FirstStep(name);
}

// The search goes on behind the inserted text, so a value that contains the placeholder itself is
// not replaced again and cannot loop forever.
void Replace(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

Result<std::vector<NameEntry>> LoadNameTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{fmt::format("cannot read {}", file.string())};
    // With exceptions switched off, broken JSON gives a discarded value. That is not an object, so
    // the next check reports it together with a table that has no list.
    const json table = json::parse(in, nullptr, false);
    if (!table.is_object() || !table.contains("names") || !table["names"].is_array())
        return Error{fmt::format("{}: no \"names\" list", file.string())};

    std::vector<NameEntry> out;
    for (std::size_t i = 0; i < table["names"].size(); ++i) {
        const json& entry = table["names"][i];
        const std::string where = fmt::format("{}: names/{}", file.filename().string(), i);
        if (!entry.is_object() || !entry.contains("kind") || !entry.contains("name") ||
            !entry.contains("owner"))
            return Error{where + " needs a kind, a name and an owner"};
        const std::string scene = Text(entry, "scene");
        // The values follow the order of the fields in NameEntry. Root and source are taken here,
        // before expansion, so the copies share the unfilled text.
        NameEntry base{Text(entry, "kind"),
                       scene.empty() ? "any" : scene,
                       Text(entry, "name"),
                       Text(entry, "base"),
                       Text(entry, "component"),
                       Text(entry, "owner"),
                       RootOf(entry),
                       entry.dump()};
        // Every combination of the lists named by "for".
        std::vector<std::map<std::string, std::string>> bindings{{}};
        const json lists = entry.value("for", json::object());
        for (const auto& [placeholder, list] : lists.items()) {
            const std::string listName = list.get<std::string>();
            if (!table.contains(listName) || !table[listName].is_array())
                return Error{fmt::format("{}: no list \"{}\"", where, listName)};
            // Each list multiplies the bindings: 9 cities and then 2 sizes give 18. An empty list
            // leaves none, and the entry then adds nothing to the output.
            std::vector<std::map<std::string, std::string>> wider;
            for (const auto& binding : bindings) {
                for (const json& value : table[listName]) {
                    auto extended = binding;
                    extended[placeholder] = value.get<std::string>();
                    wider.push_back(std::move(extended));
                }
            }
            bindings = std::move(wider);
        }
        for (const auto& binding : bindings) {
            NameEntry expanded = base;
            for (const auto& [placeholder, value] : binding) {
                for (std::string* field : {&expanded.name, &expanded.base})
                    Replace(*field, "{" + placeholder + "}", value);
            }
            // A brace still standing means a placeholder that "for" does not bind. Name and base
            // are the two fields that are expanded, so they are the two checked.
            for (const std::string* field : {&expanded.name, &expanded.base}) {
                if (field->find('{') != std::string::npos)
                    return Error{fmt::format("{}: placeholder left in '{}'", where, *field)};
            }
            out.push_back(std::move(expanded));
        }
    }
    return out;
}

}  // namespace lh::content
