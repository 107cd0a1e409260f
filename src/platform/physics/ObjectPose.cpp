/*
 * Composes poses and scales by walking the parent chain, so a collider's place under its body can
 * be worked out without reading world transforms.
 */
#include "platform/physics/ObjectPose.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"

namespace lh {

btTransform ObjectPose(const GameObject& object) {
    return ToBullet(object.transform().position(), object.transform().rotation());
}

glm::vec3 ChainScale(const GameObject& object) {
    glm::vec3 scale(1.0f);
    for (const GameObject* at = &object; at; at = at->parent())
        scale *= at->transform().localScale();
    return scale;
}

btTransform PoseInAncestor(const GameObject& object, glm::vec3 localPoint,
                           const GameObject& ancestor) {
    glm::vec3 point = localPoint;
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (const GameObject* at = &object; at && at != &ancestor; at = at->parent()) {
        const Transform& t = at->transform();
        point = t.localRotation() * (t.localScale() * point) + t.localPosition();
        rotation = t.localRotation() * rotation;
    }
    // The loop stops short of the ancestor, so its scale is applied here: a child at (1,0,0) under
    // an ancestor of scale 2 ends at (2,0,0).
    return ToBullet(point * ChainScale(ancestor), rotation);
}

}  // namespace lh
