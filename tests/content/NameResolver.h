#pragma once

#include <map>
#include <string>
#include <vector>

#include "NameTable.h"

namespace lh {
class Engine;
class GameObject;
}  // namespace lh

namespace lh::content {

enum class Lookup {
    Found,
    Missing,
    NotBuilt,   // names a component type the game does not register yet
    Unchecked,  // the base exists only at run time (a field's target, a kit's object)
};

struct LookupResult {
    Lookup outcome = Lookup::Missing;
    std::string reason;  // what was not there
};

// Looks the table's names up in the engine's current scene (every object, active or not) and
// in fresh instances of templates, the way the game's lookups would find them once the objects
// are active.
class NameResolver {
  public:
    explicit NameResolver(Engine& engine) : engine_(engine) {}

    LookupResult Resolve(const NameEntry& entry);

    // Objects whose own name and parents' names, read downwards, end with the path; a "*"
    // step matches any name.
    static std::vector<GameObject*> FindAll(const std::vector<GameObject*>& everything,
                                            const std::string& path);
    // The objects at the path below an object, following children; "*" takes every child.
    static std::vector<GameObject*> FindBelow(GameObject& from, const std::string& path);

  private:
    std::vector<GameObject*> Everything() const;
    // The objects a base names; empty with the reason set when there are none.
    std::vector<GameObject*> Bases(const std::string& base, LookupResult& result);
    std::vector<GameObject*> Targets(const NameEntry& entry, LookupResult& result);
    GameObject* Instance(const std::string& templateName);

    Engine& engine_;
    std::map<std::string, GameObject*> instances_;
};

}  // namespace lh::content
