#pragma once

#include "platform/core/Component.h"

namespace lh {

// How engine systems outside the core (physics, rendering) call the hooks of components; the
// hooks stay protected so that game code does not call them itself. Each call is skipped for
// a component that is disabled, inactive or being destroyed.
class EngineHooks {
  public:
    static void TriggerEnter(Component& c, Collider& other) {
        if (Live(c)) c.OnTriggerEnter(other);
    }
    static void TriggerStay(Component& c, Collider& other) {
        if (Live(c)) c.OnTriggerStay(other);
    }
    static void TriggerExit(Component& c, Collider& other) {
        if (Live(c)) c.OnTriggerExit(other);
    }
    static void CollisionEnter(Component& c, const Collision& collision) {
        if (Live(c)) c.OnCollisionEnter(collision);
    }
    static void PreRender(Component& c) {
        if (Live(c)) c.OnPreRender();
    }
    static void PostRender(Component& c) {
        if (Live(c)) c.OnPostRender();
    }

  private:
    static bool Live(const Component& c) { return c.hooked_ && !c.destroyPending_; }
};

}  // namespace lh
