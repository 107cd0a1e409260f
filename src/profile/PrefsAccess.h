#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

namespace lh {

// Every preference by its name, as text, for the game console and test scripts. Names are the
// Prefs property names ("Money", "CurrentTruck"), the job fields as "Job.JobID", and the
// ownership records as "TruckBought.<name>" and "Bought{Top,Middle,Bottom}Item.<truck>.<item>".
//
// Texts: ints in decimal, floats in their shortest exact form ("10000", "1.5"), bools
// "true"/"false", vectors "x y z", rotations "x y z w", strings as they are.
class PrefsAccess {
  public:
    PrefsAccess() = delete;

    // Nothing for a name that is no preference.
    static std::optional<std::string> Get(std::string_view name);
    // The whole text must be a value of the preference's type. Ownership can only be granted
    // ("true"), never cleared.
    static Status Set(std::string_view name, std::string_view text);
    // The fixed names, in a stable order; ownership records, which embed names, are not listed.
    static std::vector<std::string> Names();
};

}  // namespace lh
