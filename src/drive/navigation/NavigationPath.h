#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace lh {

// The route table of one road segment of the road network: which jobs' routes it is part of,
// and which way its spline runs.
class NavigationPath : public Component {
  public:
    // The segment belongs to the route from From to each city of To (city names).
    struct Navigate {
        std::string From;
        std::vector<std::string> To;

        void Fields(FieldReader& fields);
    };

    std::vector<Navigate> NavigateTo;
    // The spline runs in driving direction; false: against it, so it is measured from its end.
    bool IsArrowsStraight = true;

    // Whether the route from one city to another uses this segment, and how many times its
    // table lists that pair (a segment listed twice is laid twice).
    int TimesOnRoute(const std::string& from, const std::string& to) const;

    void Fields(FieldReader& fields) override;
};

}  // namespace lh
