#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

// The pause panel's tab strip "UI/SettingsPanel/Header": the chosen tab is opaque and shows
// its chosen icon, the other three are see-through with their usual icons.
class MenuChange : public Component {
  public:
    // The four tab buttons, each with an image and a child "Image" holding its icon.
    Ref<GameObject> settings, nav, controls, garage;
    std::string settingsSelected, navSelected, controlsSelected, garageSelected;
    // The usual icons, as the tabs had them at creation.
    std::string settingsSprite, navSprite, controlsSprite, garageSprite;

    // "Settings", "Navigation", "Controls" or "Garage"; any other name changes nothing.
    void OnMenuChanged(const std::string& name);

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
};

}  // namespace lh
