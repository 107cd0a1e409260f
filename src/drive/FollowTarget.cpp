/*
 * While target is set, copies its position plus offset in LateUpdate and leaves rotation and scale
 * alone.
 */
#include "drive/FollowTarget.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

namespace lh {

void FollowTarget::Fields(FieldReader& fields) {
    fields("target", target)("offset", offset);
}

void FollowTarget::LateUpdate() {
    if (target) transform().SetPosition(target->transform().position() + offset);
}

}  // namespace lh
