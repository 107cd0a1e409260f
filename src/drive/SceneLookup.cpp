/*
 * Finds objects by path or tag, asking the world's own search first and falling back to a check of
 * the active flags.
 */
#include "drive/SceneLookup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace lh {

namespace {

// Climbs from the object to its root; one cleared flag on the way rejects it.
bool SwitchedOn(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (!at->activeSelf()) return false;
    }
    return true;
}

GameObject* TaggedBelow(GameObject& object, std::string_view tag) {
    // A switched-off object ends the search of its branch, so a match below has its ancestors
    // checked already. Children are searched depth first, in child order.
    if (!object.activeSelf()) return nullptr;
    if (object.CompareTag(tag)) return &object;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (GameObject* found = TaggedBelow(*object.GetChild(i), tag)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* SceneLookup::Find(const World& world, std::string_view path) {
    if (GameObject* active = world.Find(path)) return active;
    GameObject* any = world.FindIncludingInactive(path);
    return any && SwitchedOn(*any) ? any : nullptr;
}

GameObject* SceneLookup::FindWithTag(const World& world, std::string_view tag) {
    if (GameObject* active = world.FindWithTag(tag)) return active;
    const Scene* scene = world.currentScene();
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        if (GameObject* found = TaggedBelow(*scene->GetRoot(i), tag)) return found;
    }
    return nullptr;
}

}  // namespace lh
