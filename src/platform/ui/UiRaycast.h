#pragma once

#include <glm/vec2.hpp>

namespace lh {

class GameObject;
class Screen;
class World;

// The topmost user-interface object of the current scene under a screen point (pixels from the
// bottom left) that catches touches, or nullptr. Objects catch touches with an enabled widget
// or an enabled Image whose raycastTarget is set, while active in the hierarchy. Higher
// canvas sortingOrder lies on top, then within a canvas children over their parent and later
// siblings over earlier ones. The contents of a scroll rect catch touches only inside its
// viewport, and what lies under a RectMask2D only inside the mask.
GameObject* RaycastUi(const World& world, const Screen& screen, glm::vec2 point);

}  // namespace lh
