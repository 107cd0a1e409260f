#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/core/BuildContext.h"
#include "platform/core/Resources.h"

namespace lh {

class ComponentRegistry;
class GameObject;
class ProjectSettings;
class World;

// Builds objects from content files. What it builds is detached: it belongs to no scene and
// has run no hooks until the caller attaches it to the world.
//
// An object is written as
//   {"name": "Dash", "tag": "Player", "layer": "UI", "active": false,
//    "position": [x, y, z], "rotation": [pitch, yaw, roll] or [x, y, z, w], "scale": [x, y, z],
//    "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//             "position": [x, y], "size": [w, h]},
//    "components": [{"type": "Text", "enabled": true, ...fields}],
//    "children": [...]}
// or as {"template": "Truck/Renault", ...} to place a template there, with the other keys
// overriding the template's root.
class ObjectBuilder {
  public:
    ObjectBuilder(World& world, const ComponentRegistry& registry, Resources& resources,
                  const ProjectSettings& settings)
        : world_(world), registry_(registry), resources_(resources), settings_(settings) {}

    Result<std::unique_ptr<GameObject>> BuildTemplate(std::string_view name);

    // Builds the objects of a JSON array into roots; used a slice at a time for scenes.
    std::unique_ptr<GameObject> BuildObject(const nlohmann::json& json, const std::string& pointer,
                                            BuildContext& context);

    static std::size_t CountObjects(const nlohmann::json& json);

  private:
    std::unique_ptr<GameObject> BuildTemplateInto(std::string_view name, const std::string& pointer,
                                                  BuildContext& outer);
    void ApplyObjectKeys(const nlohmann::json& json, const std::string& pointer,
                         BuildContext& context, GameObject& object, bool isTemplateInstance);
    void ApplyRect(const nlohmann::json& json, const std::string& pointer, BuildContext& context,
                   GameObject& object);
    void AddComponents(const nlohmann::json& json, const std::string& pointer,
                       BuildContext& context, GameObject& object);
    void AddChildren(const nlohmann::json& json, const std::string& pointer, BuildContext& context,
                     GameObject& object);

    World& world_;
    const ComponentRegistry& registry_;
    Resources& resources_;
    const ProjectSettings& settings_;
    std::vector<std::string> templateStack_;  // templates being built, to refuse cycles
    int depth_ = 0;
};

}  // namespace lh
