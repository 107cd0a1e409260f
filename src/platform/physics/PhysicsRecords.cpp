/*
 * Leads from Bullet's objects and shapes back to the records behind them: the user index says
 * which record type the user pointer may be cast to, so both must be set together.
 */
#include "platform/physics/PhysicsRecords.h"

namespace lh {

ColliderRecord* RecordOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderRecord*>(shape->getUserPointer()) : nullptr;
}

ColliderRecord* ColliderAt(const btCollisionObject& object, int childIndex) {
    switch (static_cast<ObjectKind>(object.getUserIndex())) {
        case ObjectKind::Collider:
            return static_cast<ColliderRecord*>(object.getUserPointer());
        case ObjectKind::Body: {
            const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
            // A body's hit names its collider through the child index; an index of -1 or past the
            // last child gives nullptr.
            if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
            return RecordOfShape(compound->getChildShape(childIndex));
        }
    }
    return nullptr;
}

BodyRecord* BodyOf(const btCollisionObject& object) {
    switch (static_cast<ObjectKind>(object.getUserIndex())) {
        case ObjectKind::Collider:
            return static_cast<ColliderRecord*>(object.getUserPointer())->body;
        case ObjectKind::Body:
            return static_cast<BodyRecord*>(object.getUserPointer());
    }
    return nullptr;
}

}  // namespace lh
