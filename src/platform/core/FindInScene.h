#pragma once

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace lh {

// The first component of a type in the current scene, depth first from its roots in order,
// active objects only: the scene's one sky, for instance.
template <class T>
T* FindInScene(const World& world) {
    const Scene* scene = world.currentScene();
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        if (T* found = scene->GetRoot(i)->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

}  // namespace lh
