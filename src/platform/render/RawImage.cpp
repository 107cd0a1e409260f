/*
 * Hands the image's texture, colour and shown part to a FieldReader.
 */
#include "platform/render/RawImage.h"

#include "platform/core/FieldReader.h"

namespace lh {

void RawImage::Fields(FieldReader& fields) {
    fields("texture", texture)("color", color)("uvRect", uvRect);
}

}  // namespace lh
