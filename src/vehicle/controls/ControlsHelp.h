#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class Text;

// The controls help overlay: F1 (or its button) shows and hides a panel that lists every
// keyboard and game-pad binding, in three columns of texts it fills itself.
class ControlsHelp : public Component {
  public:
    Ref<GameObject> panel;
    Ref<Text> actions, keys, pad;

    void Toggle();

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace lh
