/*
 * Settles whose collider it is by two tag checks: its own object first, then that of the attached
 * body, if any.
 */
#include "world/PlayerContact.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace lh {

bool IsPlayer(const Collider& collider) {
    constexpr std::string_view kPlayerTag = "Player";
    if (collider.gameObject().CompareTag(kPlayerTag)) return true;
    const Rigidbody* body = collider.attachedRigidbody();
    return body && body->gameObject().CompareTag(kPlayerTag);
}

}  // namespace lh
