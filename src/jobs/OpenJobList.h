#pragma once

#include "platform/core/Component.h"

namespace lh {

// A city's job zone: driving into it offers to open the job board ("UI" -> "ShowJobList").
class OpenJobList : public Component {
  public:
    bool hasEntered = false;

    // Opens the pause panel on the navigation tab with the city's offers, the first selected.
    void ShowList();

  protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lh
