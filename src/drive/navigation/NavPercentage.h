#pragma once

#include <string>

namespace lh {

// Progress of one segment of the current route, as measured and as saved.
struct NavPercentage {
    std::string Name;        // the segment's object name
    bool Completed = false;  // the truck has covered at least 99 % of it
    float Lenght = 0;        // the segment's full length, metres

    bool operator==(const NavPercentage&) const = default;
};

}  // namespace lh
