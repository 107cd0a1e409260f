/*
 * Destroys the roots where GameObject is a complete type, as unique_ptr requires.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace lh {

Scene::~Scene() = default;

}  // namespace lh
