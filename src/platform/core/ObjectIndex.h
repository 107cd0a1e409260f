#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lh {

class GameObject;

// Objects by a string key (their name, or their tag), each list in creation order, so that a
// lookup touches only the objects that carry the key instead of walking the whole world.
class ObjectIndex {
  public:
    void Add(std::string_view key, GameObject& object);
    void Remove(std::string_view key, GameObject& object);
    std::span<GameObject* const> Get(std::string_view key) const;

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> lists_;
};

}  // namespace lh
