/*
 * Decides whether what a table entry names exists in the current scene, the project settings or a
 * template instance. Resolve answers tags, layers and templates directly and sends other kinds
 * through Targets, which gets its starting objects from Bases and searches below them. Paths are
 * matched upwards from a candidate by FindAll and downwards from a base by FindBelow. One
 * LookupResult is passed by reference along that route, so a reason or outcome set deep in Bases
 * reaches the caller.
 */
#include "NameResolver.h"

#include <fmt/format.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace lh::content {
namespace {

std::vector<std::string> Steps(const std::string& path) {
    std::vector<std::string> steps;
    std::size_t start = 0;
    for (std::size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', start)) {
        steps.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    steps.push_back(path.substr(start));
    return steps;
}

bool StepMatches(const std::string& step, const GameObject& object) {
    return step == "*" || step == object.name();
}

bool HasComponent(const GameObject& object, const std::string& type) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (object.GetComponentAt(i).typeName() == type) return true;
    }
    return false;
}

}  // namespace

std::vector<GameObject*> NameResolver::FindAll(const std::vector<GameObject*>& everything,
                                               const std::string& path) {
    const std::vector<std::string> steps = Steps(path);
    std::vector<GameObject*> found;
    for (GameObject* object : everything) {
        const GameObject* at = object;
        bool matches = true;
        // Compares the last step with the object itself, then climbs one parent per step. For
        // "Cities/Bremen" the object must be Bremen and its parent Cities; what stands above
        // Cities is not looked at. The test before the decrement lets the unsigned index stop
        // after 0.
        for (std::size_t i = steps.size(); i-- > 0;) {
            // The null check catches a path with more steps than the object has ancestors.
            if (!at || !StepMatches(steps[i], *at)) {
                matches = false;
                break;
            }
            at = at->parent();
        }
        if (matches) found.push_back(object);
    }
    return found;
}

std::vector<GameObject*> NameResolver::FindBelow(GameObject& from, const std::string& path) {
    // Holds the objects matched so far, one depth per step. The starting object is not compared
    // with the first step, and siblings of the same name are all kept.
    std::vector<GameObject*> level{&from};
    for (const std::string& step : Steps(path)) {
        std::vector<GameObject*> next;
        for (GameObject* parent : level) {
            for (std::size_t i = 0; i < parent->childCount(); ++i) {
                GameObject* child = parent->GetChild(i);
                if (StepMatches(step, *child)) next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return level;
}

std::vector<GameObject*> NameResolver::Everything() const {
    std::vector<GameObject*> all;
    // A std::function because the lambda has to call itself by name. It lists a parent before its
    // children and does not test whether an object is active.
    const std::function<void(GameObject&)> walk = [&](GameObject& object) {
        all.push_back(&object);
        for (std::size_t i = 0; i < object.childCount(); ++i)
            walk(*object.GetChild(i));
    };
    if (Scene* scene = engine_.world().currentScene()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            walk(*scene->GetRoot(i));
    }
    return all;
}

GameObject* NameResolver::Instance(const std::string& templateName) {
    // The null is stored before the instantiation, so a template that failed once stays in the map
    // as null and is not tried again, and one that worked is reused.
    auto [at, added] = instances_.try_emplace(templateName, nullptr);
    if (added) {
        at->second = engine_.Instantiate(templateName);
        if (at->second) at->second->SetActive(false);
    }
    return at->second;
}

std::vector<GameObject*> NameResolver::Bases(const std::string& base, LookupResult& result) {
    // Splits at the first colon; a later colon stays part of the rest.
    const auto colon = base.find(':');
    const std::string prefix = colon == std::string::npos ? "" : base.substr(0, colon);
    const std::string rest = colon == std::string::npos ? base : base.substr(colon + 1);
    std::vector<GameObject*> found;
    if (prefix == "template") {
        if (GameObject* instance = Instance(rest)) found.push_back(instance);
        if (found.empty()) result.reason = fmt::format("no template '{}'", rest);
    } else if (prefix == "component") {
        for (GameObject* object : Everything()) {
            if (HasComponent(*object, rest)) found.push_back(object);
        }
        if (found.empty()) result.reason = fmt::format("no object with a {}", rest);
    } else if (prefix == "tag") {
        for (GameObject* object : Everything()) {
            if (object->tag() == rest) found.push_back(object);
        }
        if (found.empty()) result.reason = fmt::format("no object tagged {}", rest);
    } else if (prefix.empty()) {
        found = FindAll(Everything(), base);
        if (found.empty()) result.reason = fmt::format("no '{}'", base);
    } else {
        // No objects are returned here, so Resolve stops at its empty check and hands back
        // Unchecked instead of Missing.
        result.outcome = Lookup::Unchecked;
        result.reason = fmt::format("'{}' exists only at run time", base);
    }
    return found;
}

std::vector<GameObject*> NameResolver::Targets(const NameEntry& entry, LookupResult& result) {
    if (entry.base.empty()) {
        // Without a base, a name with a colon is itself read as a base, as in "tag:SpawnPoint".
        if (entry.name.find(':') != std::string::npos) return Bases(entry.name, result);
        auto found = FindAll(Everything(), entry.name);
        if (found.empty()) result.reason = fmt::format("no '{}'", entry.name);
        return found;
    }
    std::vector<GameObject*> found;
    for (GameObject* base : Bases(entry.base, result)) {
        // rfind with position 0 tests for a prefix. Such a name stands for the base object itself,
        // so no search below it takes place.
        if (entry.name.rfind("template:", 0) == 0 || entry.name.rfind("tag:", 0) == 0) {
            found.push_back(base);
            continue;
        }
        auto below = FindBelow(*base, entry.name);
        found.insert(found.end(), below.begin(), below.end());
    }
    // A reason already set by Bases is kept, because it says that the base itself was not found.
    if (found.empty() && result.reason.empty())
        result.reason = fmt::format("no '{}' below '{}'", entry.name, entry.base);
    return found;
}

LookupResult NameResolver::Resolve(const NameEntry& entry) {
    LookupResult result;
    if (entry.kind == "tag") {
        if (engine_.settings().IsTag(entry.name)) result.outcome = Lookup::Found;
        // Set whether or not the tag exists; callers have to go by the outcome. The layer and
        // template branches work the same way.
        result.reason = fmt::format("no tag '{}' in the project", entry.name);
        return result;
    }
    if (entry.kind == "layer") {
        const bool number =
            !entry.name.empty() && entry.name.find_first_not_of("0123456789") == std::string::npos;
        // A name made of digits is an index and counts when that layer has a name: "10" asks for
        // the name of layer 10. Other text must map to an index of 0 or more.
        const bool named = number ? !engine_.settings().LayerToName(std::stoi(entry.name)).empty()
                                  : engine_.settings().NameToLayer(entry.name) >= 0;
        if (named) result.outcome = Lookup::Found;
        result.reason = fmt::format("no layer '{}' in the project", entry.name);
        return result;
    }
    if (entry.kind == "template") {
        if (Instance(entry.name)) result.outcome = Lookup::Found;
        result.reason = fmt::format("no template '{}'", entry.name);
        return result;
    }
    const std::vector<GameObject*> targets = Targets(entry, result);
    if (targets.empty()) return result;
    if (entry.kind != "component") {
        result.outcome = Lookup::Found;
        return result;
    }
    // Comes after the target search, so an absent object is reported as such even when its
    // component type is not registered either.
    if (!engine_.registry().Find(entry.component)) {
        result.outcome = Lookup::NotBuilt;
        result.reason = fmt::format("the game has no component {} yet", entry.component);
        return result;
    }
    // One target without the component is enough to fail. If "*" matched three children, all three
    // must carry it, and the reason names the first that does not.
    for (GameObject* target : targets) {
        if (!HasComponent(*target, entry.component)) {
            result.reason = fmt::format("'{}' has no {}", target->name(), entry.component);
            return result;
        }
    }
    result.outcome = Lookup::Found;
    return result;
}

}  // namespace lh::content
