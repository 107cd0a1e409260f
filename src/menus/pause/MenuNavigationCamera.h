#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace lh {

// On the navigation map's camera: the map is drawn without fog and in an ambient light of its
// own, and the scene's atmosphere is put back once the map has been drawn.
class MenuNavigationCamera : public Component {
  public:
    bool revertFogState = false;
    Color acolor;
    Color bcolor = Color{1, 1, 1, 1};

    void Fields(FieldReader& fields) override;

  protected:
    void OnPreRender() override;
    void OnPostRender() override;

  private:
    Color skyColor_;
};

}  // namespace lh
