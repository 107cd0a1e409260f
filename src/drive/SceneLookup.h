#pragma once

#include <string_view>

namespace lh {

class GameObject;
class World;

// Global lookups that also see a scene that is still being switched on. A loaded scene's roots
// become active one after the other, so the creation hooks of the first root run before the
// later roots count as active; these lookups accept an object whose own and whose ancestors'
// active flags are all set.
class SceneLookup {
  public:
    SceneLookup() = delete;

    static GameObject* Find(const World& world, std::string_view path);
    static GameObject* FindWithTag(const World& world, std::string_view tag);
};

}  // namespace lh
