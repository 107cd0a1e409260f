#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drive/navigation/NavPercentage.h"

namespace lh {

// The saved form of a route's progress: for each record "Name:True|False:length|".
//
// Lengths are written with a "." whatever the device's number culture, in the shortest form
// that reads back to the same float, so a string saved on one device reads the same on
// another. Reading also takes a "," for the decimal point, as a device whose culture writes
// one would have saved it. An entry that does not have exactly a name, a flag and a length is
// dropped, so that segment is measured again; a flag that is not "True" or "False" (in any
// case) reads false; a length that is not a finite number of metres, zero or more, reads 0.
// The final "|" is optional: an entry cut short at the end of the string is not lost.
class NavProgressText {
  public:
    NavProgressText() = delete;

    // Names must not contain ":" or "|"; records whose names do are left out.
    static std::string Write(const std::vector<NavPercentage>& records);
    static std::vector<NavPercentage> Read(std::string_view text);

    // One length as it is saved, and read back (0 for what is not a usable length).
    static std::string WriteLength(float metres);
    static float ReadLength(std::string_view text);
};

}  // namespace lh
