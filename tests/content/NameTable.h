#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace lh::content {

// One name the game code looks up, with its placeholders ("{city}") filled in.
//
// kind      what must exist: "path" (a scene path, found from anywhere in the scene),
//           "childPath" (found from below `base`), "component" (the object at `name`, from
//           `base` when there is one, carries `component`), "template", "tag" or "layer"
//           (by name, or by number: "10" is layer 10, which must have a name).
// base      a scene path, "template:<name>" (a fresh instance's root), "component:<type>"
//           (every object carrying that type), "field:<type>.<field>" (the object a field
//           refers to) or "kit:<what>" (made by a kit at run time).
// name      "tag:<tag>" and "template:<name>" stand for that object itself; a "*" step
//           matches any child.
// scene     "Main", "Welcome" or "any".
struct NameEntry {
    std::string kind;
    std::string scene;
    std::string name;
    std::string base;
    std::string component;
    std::string owner;
    // Where the name lives, before placeholders: "project" for tags and layers, else the
    // template or the first step of the base or of the name ("Areas", "template:Navigation",
    // "{city}Load"). Groups what one piece of content provides.
    std::string root;
    // The entry as the table writes it, for messages.
    std::string source;
};

// Reads the table and expands each entry over the lists its "for" names; a message names
// an unknown list, an unfilled placeholder or an entry without kind, name or owner.
Result<std::vector<NameEntry>> LoadNameTable(const std::filesystem::path& file);

}  // namespace lh::content
