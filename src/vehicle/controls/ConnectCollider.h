#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

// A trailer's coupling zone: while the truck's coupling point (a collider object named
// "ConnectCollider") is inside it, the couple-trailer button "UI/Controls" → "ConnectTrailer"
// shows.
class ConnectCollider : public Component {
  public:
    Ref<GameObject> connectTrailerButton;

  protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lh
