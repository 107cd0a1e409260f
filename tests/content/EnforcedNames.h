#pragma once

#include <string_view>

namespace lh::content {

// The parts of the name table whose content exists: each of their names must be found.
// A group is an owner of the table with the root its names live under (NameEntry::root);
// the rest of the table is reported, not enforced. Add a group here when its content lands.
// Owner "*" stands for every owner.
struct EnforcedGroup {
    std::string_view owner;
    std::string_view root;
};

inline constexpr EnforcedGroup kEnforcedGroups[] = {
    // Tags and layers of the project.
    {"*", "project"},
    // The map: its pieces, cities, streaming zones and the terrain layer.
    {"map streaming and zones", "Map"},
    {"map streaming and zones", "{city}Load"},
    {"driving scene start-up", "Map"},
    // The road network and the places a job starts and ends at.
    {"route navigation", "template:Navigation"},
    {"route navigation", "Areas"},
    {"route navigation", "template:ParkSpot"},
    {"trailer spawn", "Areas"},
    {"delivery and parking", "Areas"},
    {"delivery and parking", "template:ParkSpot"},
    // The trucks and trailers of the catalogue.
    {"trailer spawn", "template:Trailer/{trailer}"},
    {"truck assembly", "template:Truck/{truck}"},
};

}  // namespace lh::content

namespace lh::content {

inline bool InGroup(const EnforcedGroup& group, std::string_view owner, std::string_view root) {
    return (group.owner == "*" || group.owner == owner) && group.root == root;
}

}  // namespace lh::content
