#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lh {

class GameObject;

// A loaded scene: its name and its root objects in order.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(std::size_t index) const { return roots_.at(index).get(); }

  private:
    friend class GameObject;
    friend class World;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace lh
