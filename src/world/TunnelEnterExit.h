#pragma once

#include "platform/core/Component.h"

namespace lh {

// A zone covering a tunnel: no rain falls on the truck while it is inside.
class TunnelEnterExit : public Component {
  public:
    // Turns the rain effect of "Assets/Rain" off (inside) or back on (outside).
    static void SetRainEnabled(Engine& engine, bool enabled);

  protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lh
