/*
 * Reads the road network template's JSON once and indexes its segments by directed city pair. The
 * constructor runs IndexGroup for each group, which locates the group through Find and parses
 * every route table with NavigationPath::Fields. Lookups then only hand out pieces, whose raw
 * pointers are tied to the document held by file_.
 */
#include "drive/navigation/NavigationNetwork.h"

#include <fmt/format.h>

#include "drive/navigation/NavigationPath.h"
#include "platform/core/BuildContext.h"
#include "platform/core/FieldReader.h"

namespace lh {

namespace {

using nlohmann::json;

// The child of a template object with that name, with its JSON pointer.
std::optional<NavigationNetwork::Piece> Child(const json& parent, const std::string& pointer,
                                              std::string_view name) {
    const auto children = parent.find("children");
    if (children == parent.end() || !children->is_array()) return std::nullopt;
    for (std::size_t i = 0; i < children->size(); ++i) {
        const json& child = (*children)[i];
        const auto own = child.find("name");
        // The first child with the name wins. On a value that is not an object find gives end(),
        // so such a child is passed over.
        if (own != child.end() && own->is_string() && own->get_ref<const std::string&>() == name)
            return NavigationNetwork::Piece{&child, fmt::format("{}/children/{}", pointer, i)};
    }
    return std::nullopt;
}

}  // namespace

NavigationNetwork::NavigationNetwork(std::shared_ptr<const ContentFile> file,
                                     const ComponentRegistry& registry)
    : file_(std::move(file)) {
    IndexGroup("Roads", registry);
    IndexGroup("Junction", registry);
}

std::optional<NavigationNetwork::Piece> NavigationNetwork::Find(std::string_view path) const {
    // Each round takes one name off the path and steps into that child, extending the pointer, for
    // example to "/children/2/children/0". An empty path gives the root itself, and one unknown
    // name ends the search with nothing.
    Piece at{&file_->document, ""};
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        auto child = Child(*at.object, at.pointer, name);
        if (!child) return std::nullopt;
        at = *child;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

const std::vector<NavigationNetwork::Piece>& NavigationNetwork::RouteSegments(
    const std::string& from, const std::string& to) const {
    // Static, so that the reference returned for an unlisted pair stays valid after the call.
    static const std::vector<Piece> kNone;
    const auto found = routes_.find({from, to});
    return found == routes_.end() ? kNone : found->second;
}

void NavigationNetwork::IndexGroup(std::string_view group, const ComponentRegistry& registry) {
    const auto holder = Find(group);
    // A template without this group simply adds no segments to the index.
    if (!holder) return;
    // The pieces point into the template's own document, which the network keeps alive.
    const auto children = holder->object->find("children");
    if (children == holder->object->end() || !children->is_array()) return;
    for (std::size_t i = 0; i < children->size(); ++i) {
        const json& segment = (*children)[i];
        const std::string pointer = fmt::format("{}/children/{}", holder->pointer, i);
        const auto components = segment.find("components");
        if (components == segment.end() || !components->is_array()) continue;
        for (std::size_t c = 0; c < components->size(); ++c) {
            const json& component = (*components)[c];
            // The object check must come first: value() throws on JSON that is not an object.
            if (!component.is_object() || component.value("type", "") != "NavigationPath") continue;
            // The table is read as the segment's component reads it when the segment is
            // built, so the index and the copies agree on what the content says.
            NavigationPath table;
            // Each table gets its own context, so one that fails to read is skipped without
            // dropping the others.
            BuildContext context(file_->display, BuildContext::Kind::Template, registry);
            FieldReader reader(component, fmt::format("{}/components/{}", pointer, c), context);
            table.Fields(reader);
            if (context.failed()) continue;
            for (const NavigationPath::Navigate& entry : table.NavigateTo) {
                for (const std::string& city : entry.To) {
                    // The key has a direction: an entry from Berlin to Prague and Vienna fills two
                    // lists, and the way back needs entries of its own.
                    routes_[{entry.From, city}].push_back(Piece{&segment, pointer});
                }
            }
        }
    }
}

}  // namespace lh
