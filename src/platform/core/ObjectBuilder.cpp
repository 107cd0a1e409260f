/*
 * Builds trees of GameObjects from JSON, either written in place or taken from named templates.
 * BuildObject makes one object, applies its keys, adds its components and then calls itself for
 * each child. A "template" key goes through BuildTemplateInto, which calls BuildObject on the
 * template's document. Errors are collected in a BuildContext while building goes on where it can,
 * so one run can report several. The depth counter and the template stack are shared by all these
 * nested calls and must be back at their earlier state when each call ends.
 */
#include "platform/core/ObjectBuilder.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"

namespace lh {

namespace {

// The outermost object is built at depth 0, so 64 levels are accepted and the 65th fails.
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxTemplateNesting = 16;

// BuildObject rejects keys that are not in this list, so a new object key must be added here as
// well as where it is read.
constexpr std::string_view kObjectKeys[] = {"name",       "tag",      "layer",   "active",
                                            "position",   "rotation", "scale",   "rect",
                                            "components", "children", "template"};

}  // namespace

// Counts an entry and its listed children, whatever their shape, without opening templates: an
// object with two children, one of which has a child of its own, gives 4.
std::size_t ObjectBuilder::CountObjects(const nlohmann::json& json) {
    std::size_t count = 1;
    if (json.is_object()) {
        if (auto children = json.find("children"); children != json.end() && children->is_array()) {
            for (const auto& child : *children) {
                count += CountObjects(child);
            }
        }
    }
    return count;
}

Result<std::unique_ptr<GameObject>> ObjectBuilder::BuildTemplate(std::string_view name) {
    BuildContext context("templates", BuildContext::Kind::Template, registry_);
    auto root = BuildTemplateInto(name, "", context);
    // The context is checked as well as the pointer, because an object can be returned even though
    // errors were recorded on the way.
    if (context.failed() || !root) return Error{context.Report()};
    return root;
}

std::unique_ptr<GameObject> ObjectBuilder::BuildTemplateInto(std::string_view name,
                                                             const std::string& pointer,
                                                             BuildContext& outer) {
    // The stack holds the templates now being built. If A uses B and B uses A, it holds A and B
    // when A is asked for again, and the recursion stops here.
    if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end() ||
        templateStack_.size() >= kMaxTemplateNesting) {
        outer.Fail(pointer, fmt::format("template '{}' includes itself", name));
        return nullptr;
    }
    auto file = resources_.Template(name);
    if (!file) {
        outer.Fail(pointer, fmt::format("no template '{}' ({})", name, file.error().message));
        return nullptr;
    }
    // The template gets a context of its own, so its errors carry its own display name and its
    // references are looked up from its own root, not in the file that uses it.
    BuildContext context(file.value()->display, BuildContext::Kind::Template, registry_);
    templateStack_.emplace_back(name);
    auto root = BuildObject(file.value()->document, "", context);
    // Popped as soon as the template's objects are built, so a sibling may use the same template
    // again.
    templateStack_.pop_back();
    if (root) {
        // The root must be known before deferred references are resolved, since their paths are
        // looked up through the context.
        context.AddRoot(*root);
        context.ResolveDeferred();
    }
    // Merging comes after resolving, so failed references are passed on too, and before the
    // return, so errors reach the outer context even when the template is dropped.
    outer.Merge(context);
    return context.failed() ? nullptr : std::move(root);
}

std::unique_ptr<GameObject> ObjectBuilder::BuildObject(const nlohmann::json& json,
                                                       const std::string& pointer,
                                                       BuildContext& context) {
    if (!json.is_object()) {
        context.Fail(pointer, fmt::format("expected an object, got {}", DescribeJson(json)));
        return nullptr;
    }
    if (depth_ >= kMaxDepth) {
        context.Fail(pointer, fmt::format("objects nested more than {} deep", kMaxDepth));
        return nullptr;
    }
    for (const auto& [key, value] : json.items()) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) ==
            std::end(kObjectKeys)) {
            // An unknown key is recorded but does not stop the build, so later mistakes are found
            // in the same run.
            context.Fail(fmt::format("{}/{}", pointer, key), "no such key of an object");
        }
    }

    std::unique_ptr<GameObject> object;
    const auto templateName = json.find("template");
    if (templateName != json.end()) {
        if (!templateName->is_string()) {
            context.Fail(pointer + "/template", "expected a template name");
            return nullptr;
        }
        // The template's root becomes this object itself, not a child of it. The keys, components
        // and children given here are then applied on top.
        object =
            BuildTemplateInto(templateName->get<std::string>(), pointer + "/template", context);
        if (!object) return nullptr;
    } else {
        const auto name = json.find("name");
        if (name == json.end() || !name->is_string()) {
            context.Fail(pointer + "/name", "every object needs a \"name\" string");
            return nullptr;
        }
        // The presence of "rect" decides the kind of transform, which is fixed at construction.
        object = world_.CreateDetached(name->get<std::string>(), json.contains("rect"));
    }

    // The early returns all lie above this line, so each increment is matched by the decrement
    // below.
    ++depth_;
    ApplyObjectKeys(json, pointer, context, *object, templateName != json.end());
    AddComponents(json, pointer, context, *object);
    AddChildren(json, pointer, context, *object);
    --depth_;
    return object;
}

void ObjectBuilder::ApplyObjectKeys(const nlohmann::json& json, const std::string& pointer,
                                    BuildContext& context, GameObject& object,
                                    bool isTemplateInstance) {
    FieldReader keys(json, pointer, context);
    // The locals start from the object's present values, so an absent key changes nothing. This is
    // what lets a template instance override just its position, say, and keep the template's name
    // and scale.
    std::string name = object.name(), tag = object.tag(), layer;
    bool active = object.activeSelf();
    glm::vec3 position = object.transform().localPosition();
    glm::quat rotation = object.transform().localRotation();
    glm::vec3 scale = object.transform().localScale();
    // This reader makes no RejectUnclaimed call: it claims only some of the keys, and BuildObject
    // has already checked them all against kObjectKeys.
    keys("name", name)("tag", tag)("layer", layer)("active", active);
    keys("position", position)("rotation", rotation)("scale", scale);

    object.SetName(std::move(name));
    if (!settings_.IsTag(tag)) {
        context.Fail(pointer + "/tag", fmt::format("'{}' is not a tag of project.json", tag));
    }
    object.SetTag(std::move(tag));
    // The layer starts out empty, so without the key the object keeps the layer it has.
    if (!layer.empty()) {
        const int index = settings_.NameToLayer(layer);
        if (index < 0) {
            context.Fail(pointer + "/layer",
                         fmt::format("'{}' is not a layer of project.json", layer));
        }
        // The lookup gives a negative index for an unknown layer; it is raised to 0 after the
        // error is recorded.
        object.SetLayer(std::max(index, 0));
    }
    object.SetActive(active);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(rotation);
    object.transform().SetLocalScale(scale);

    if (auto rect = json.find("rect"); rect != json.end()) {
        // Only a template instance can lack a RectTransform here, because an object made in place
        // with "rect" was created with one.
        if (isTemplateInstance && !object.rectTransform()) {
            context.Fail(pointer + "/rect", "this template's root is not a user-interface object");
        } else {
            ApplyRect(*rect, pointer + "/rect", context, object);
        }
    }
}

void ObjectBuilder::ApplyRect(const nlohmann::json& json, const std::string& pointer,
                              BuildContext& context, GameObject& object) {
    if (!json.is_object()) {
        context.Fail(pointer, fmt::format("expected an object, got {}", DescribeJson(json)));
        return;
    }
    RectTransform& rect = *object.rectTransform();
    FieldReader fields(json, pointer, context);
    // The fields are read straight into the transform, so missing ones keep their present values.
    fields("anchorMin", rect.anchorMin)("anchorMax", rect.anchorMax)("pivot", rect.pivot);
    fields("position", rect.anchoredPosition)("size", rect.sizeDelta);
    fields.RejectUnclaimed({});
}

void ObjectBuilder::AddComponents(const nlohmann::json& json, const std::string& pointer,
                                  BuildContext& context, GameObject& object) {
    const auto components = json.find("components");
    if (components == json.end()) return;
    const std::string at = pointer + "/components";
    if (!components->is_array()) {
        context.Fail(at, fmt::format("expected an array, got {}", DescribeJson(*components)));
        return;
    }
    for (std::size_t i = 0; i < components->size(); ++i) {
        const auto& entry = (*components)[i];
        const std::string here = fmt::format("{}/{}", at, i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            context.Fail(here, "expected a component {\"type\": name, ...fields}");
            // A faulty entry is skipped, and the remaining components are still built and checked.
            continue;
        }
        const auto& typeName = entry["type"].get_ref<const std::string&>();
        const ComponentType* type = registry_.Find(typeName);
        if (!type) {
            context.Fail(here + "/type", fmt::format("unknown component type '{}'", typeName));
            continue;
        }
        auto component = registry_.Create(*type);
        FieldReader fields(entry, here, context);
        bool enabled = true;
        fields("enabled", enabled);
        // Fields are read before the component is attached, so the world is told of one whose
        // plain values are set. Its references and event handlers are still waiting for the
        // deferred step.
        component->Fields(fields);
        // "type" was read directly from the entry, so the reader has not claimed it and it must be
        // excused here; "enabled" was claimed above.
        fields.RejectUnclaimed({"type"});
        component->SetEnabled(enabled);
        object.AddComponent(std::move(component));
    }
}

void ObjectBuilder::AddChildren(const nlohmann::json& json, const std::string& pointer,
                                BuildContext& context, GameObject& object) {
    const auto children = json.find("children");
    if (children == json.end()) return;
    const std::string at = pointer + "/children";
    if (!children->is_array()) {
        context.Fail(at, fmt::format("expected an array, got {}", DescribeJson(*children)));
        return;
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        auto child = BuildObject((*children)[i], fmt::format("{}/{}", at, i), context);
        // The child's whole subtree is finished before it is adopted. One that failed is left out,
        // and its siblings are still built.
        if (child) world_.AdoptDetached(object, std::move(child));
    }
}

}  // namespace lh
