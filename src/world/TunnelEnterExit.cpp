/*
 * Switches the rain's components off when the player's truck enters the zone and on again when it
 * leaves; other colliders change nothing.
 */
#include "world/TunnelEnterExit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "world/PlayerContact.h"

namespace lh {

void TunnelEnterExit::SetRainEnabled(Engine& engine, bool enabled) {
    GameObject* rain = engine.world().Find("Assets/Rain");
    if (!rain) return;
    // The components are switched one by one; the object's own active state is left alone.
    for (std::size_t i = 0; i < rain->componentCount(); ++i) {
        rain->GetComponentAt(i).SetEnabled(enabled);
    }
}

void TunnelEnterExit::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other)) SetRainEnabled(engine(), false);
}

void TunnelEnterExit::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) SetRainEnabled(engine(), true);
}

}  // namespace lh
