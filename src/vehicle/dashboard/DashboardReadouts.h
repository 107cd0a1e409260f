#pragma once

#include <array>
#include <string>

namespace lh {

// The texts the dashboard shows, worked out from the vehicle kit's readings.

// The gear as the driver sees it: "N" while a change is under way, "R" in reverse, otherwise
// "D" and the gear's number on the gear plate. The kit's gear index 0..6 reads 2, 5, 6, 8, 10,
// 11, 12 (the truck's splitter box shows its road gears); any other index reads 0.
std::string GearText(int gearIndex, bool changingGear, int direction);

// A clock reading "13:45" for an hour of day 13.75: the hour without a leading zero, the
// minutes with two digits, both cut (not rounded) from the fractional hour.
std::string ClockText(double hourOfDay);

// The speed digits 0..199, prepared once so the fast dashboard update makes no text.
class SpeedTexts {
  public:
    SpeedTexts();
    // The integer part of the speed as decimal text; prepared for 0..199.
    const std::string& Text(float speed);

  private:
    std::array<std::string, 200> prepared_;
    std::string formatted_;  // speeds outside the prepared range
};

}  // namespace lh
