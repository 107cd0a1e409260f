/*
 * Lists the scene's lighting and atmosphere values for a FieldReader.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/FieldReader.h"

namespace lh {

// The members come from SceneLighting; one added there also has to be listed here, or the reader
// never sees it.
void RenderSettings::Fields(FieldReader& fields) {
    fields("ambientLight", ambientLight)("ambientSkyColor", ambientSkyColor)("fog", fog)(
        "fogColor", fogColor)("fogStartDistance", fogStartDistance)(
        "fogEndDistance", fogEndDistance)("skyColor", skyColor)("horizonColor", horizonColor)(
        "groundColor", groundColor)("reflectionIntensity", reflectionIntensity)("customReflection",
                                                                                customReflection);
}

}  // namespace lh
