/*
 * Loads an image's settings and keeps the fill amount within 0 to 1 when it is loaded or set
 * through SetFillAmount.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/FieldReader.h"

namespace lh {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Fields(FieldReader& fields) {
    fields("sprite", sprite)("color", color)("fillAmount", fillAmount);
    fields("raycastTarget", raycastTarget);
    fields.Enum("fillMethod", fillMethod,
                {{"None", FillMethod::None},
                 {"Horizontal", FillMethod::Horizontal},
                 {"Radial360", FillMethod::Radial360}});
    // Clamps what was just read: 1.5 becomes 1.
    SetFillAmount(fillAmount);
}

}  // namespace lh
