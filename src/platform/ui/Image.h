#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace lh {

enum class FillMethod { None, Horizontal, Radial360 };

// A sprite drawn in its rectangle, tinted by colour; gauges fill only a part of it.
class Image : public Component {
  public:
    std::string sprite;  // resource name of the picture; "" draws a plain rectangle
    Color color;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;       // 0..1 of the fill method's sweep
    bool raycastTarget = true;  // catches touches, so widgets under it get none

    void SetFillAmount(float amount);
    void Fields(FieldReader& fields) override;
};

}  // namespace lh
