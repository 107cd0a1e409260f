/*
 * Reads a road segment's route table from content and counts how often it lists a given pair of
 * cities.
 */
#include "drive/navigation/NavigationPath.h"

#include "platform/core/FieldReader.h"

namespace lh {

void NavigationPath::Navigate::Fields(FieldReader& fields) {
    fields("From", From)("To", To);
}

int NavigationPath::TimesOnRoute(const std::string& from, const std::string& to) const {
    int times = 0;
    for (const Navigate& entry : NavigateTo) {
        if (entry.From != from) continue;
        for (const std::string& city : entry.To) {
            // Repeats count within one entry and across entries, so the result can exceed 1.
            if (city == to) ++times;
        }
    }
    return times;
}

void NavigationPath::Fields(FieldReader& fields) {
    fields("NavigateTo", NavigateTo)("IsArrowsStraight", IsArrowsStraight);
}

}  // namespace lh
