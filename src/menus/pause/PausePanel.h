#pragma once

#include <string>

#include "platform/core/Component.h"

namespace lh {

// The pause panel "UI/SettingsPanel": opening it (activating the object) pauses the game at
// time scale 0 and starts pause mode on "UI/Pause", refreshes the current-job menu and the
// profile header; closing it ends pause mode. The tab buttons switch between the four tabs.
class PausePanel : public Component {
  public:
    // "Settings", "Navigation", "Controls" or "Garage": shows that tab and hides the others.
    void ShowTab(const std::string& name);
    // The panel's close button.
    void Close();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lh
