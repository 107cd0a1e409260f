/*
 * Ties the bloom and colour grading settings to field names that match the members, chained
 * through one FieldReader.
 */
#include "platform/render/PostProcessing.h"

#include "platform/core/FieldReader.h"

namespace lh {

void PostProcessing::Fields(FieldReader& fields) {
    fields("bloom", bloom)("bloomThreshold", bloomThreshold)("bloomIntensity", bloomIntensity)(
        "colorGrading", colorGrading)("postExposure", postExposure)("saturation", saturation)(
        "contrast", contrast);
}

}  // namespace lh
