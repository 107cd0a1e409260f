#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

class ComponentRegistry;
class GameObject;

// The state of building one content file into objects: what went wrong, with the file and
// the JSON pointer, and the references to resolve once every object of the file exists.
class BuildContext {
  public:
    enum class Kind { Scene, Template };

    BuildContext(std::string file, Kind kind, const ComponentRegistry& registry)
        : file_(std::move(file)), kind_(kind), registry_(registry) {}

    const std::string& file() const { return file_; }
    const ComponentRegistry& registry() const { return registry_; }

    void Fail(std::string_view pointer, std::string_view what);
    void Merge(const BuildContext& nested);
    bool failed() const { return !errors_.empty(); }
    // All errors, one a line, for the log or the console.
    std::string Report() const;

    void AddRoot(GameObject& root) { roots_.push_back(&root); }
    void Defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }
    void ResolveDeferred();

    // A reference inside the file. In a scene the path starts with a root object's name; in
    // a template it runs from the template's root, which "." names itself.
    GameObject* ResolvePath(std::string_view path) const;

  private:
    std::string file_;
    Kind kind_;
    const ComponentRegistry& registry_;
    std::vector<std::string> errors_;
    std::vector<GameObject*> roots_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace lh
