#pragma once

#include "platform/core/Component.h"

namespace lh {

// A city's delivery area "Areas/DeliverAreas/<city>": arriving at the job's destination with
// the trailer coupled opens the parking prompt; leaving the start city without the trailer
// shows the arrow that points back to it.
class DeliverArea : public Component {
  protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lh
