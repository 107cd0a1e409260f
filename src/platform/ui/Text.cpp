/*
 * Lists a label's fields for a FieldReader, with its two enums mapped to names.
 */
#include "platform/ui/Text.h"

#include "platform/core/FieldReader.h"

namespace lh {

void Text::Fields(FieldReader& fields) {
    fields("text", text)("fontSize", fontSize)("color", color)("richText", richText);
    // The pairs are written out by hand, so an enumerator added to TextAlignment needs its own
    // entry here before its name can be read.
    fields.Enum("alignment", alignment,
                {{"UpperLeft", TextAlignment::UpperLeft},
                 {"UpperCenter", TextAlignment::UpperCenter},
                 {"UpperRight", TextAlignment::UpperRight},
                 {"MiddleLeft", TextAlignment::MiddleLeft},
                 {"MiddleCenter", TextAlignment::MiddleCenter},
                 {"MiddleRight", TextAlignment::MiddleRight},
                 {"LowerLeft", TextAlignment::LowerLeft},
                 {"LowerCenter", TextAlignment::LowerCenter},
                 {"LowerRight", TextAlignment::LowerRight}});
    fields.Enum("fontStyle", fontStyle, {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
}

}  // namespace lh
