#pragma once

#include "platform/core/Component.h"

namespace lh {

// The company statistics panel: whenever it opens it fills its texts from the profile.
class CompanyStats : public Component {
  protected:
    void OnEnable() override;
};

}  // namespace lh
