/*
 * Binds each of a light's settings to the key it goes by in a FieldReader: the numbers and the
 * colour directly, the two enums through tables that pair each name with its value.
 */
#include "platform/render/Light.h"

#include "platform/core/FieldReader.h"

namespace lh {

void Light::Fields(FieldReader& fields) {
    fields("color", color)("intensity", intensity)("range", range)("spotAngle", spotAngle)(
        "shadowStrength", shadowStrength);
    // "type" names the component itself in content files.
    fields.Enum("lightType", type,
                {{"Directional", LightType::Directional},
                 {"Spot", LightType::Spot},
                 {"Point", LightType::Point}});
    fields.Enum(
        "shadows", shadows,
        {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
}

}  // namespace lh
