#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class Text;

// The controls help overlay: F1 (or its button) shows and hides a panel that lists every
// keyboard and game-pad binding, in three columns of texts it fills itself.
//
// The sheet is authored where it belongs, among the touch controls, but it must cover every
// other panel of the HUD whatever order they were authored in; so at the start it moves to a
// canvas of its own, drawn and touched above the HUD's (sortingOrder), scaled as the canvas it
// came from. Its parents there must span the whole screen, as the touch controls do.
class ControlsHelp : public Component {
  public:
    Ref<GameObject> panel;
    Ref<Text> actions, keys, pad;
    int sortingOrder = 100;

    void Toggle();
    // The canvas the sheet draws on once the scene runs; empty before.
    GameObject* overlay() const { return overlay_.get(); }

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void RaiseSheet();

    Ref<GameObject> overlay_;
};

}  // namespace lh
