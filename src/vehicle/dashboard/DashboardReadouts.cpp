/*
 * Turns raw vehicle and clock readings into the short texts on the dashboard. The functions keep
 * no state; SpeedTexts holds its strings so that common speeds need no formatting.
 */
#include "vehicle/dashboard/DashboardReadouts.h"

#include <fmt/format.h>

#include <cmath>

namespace lh {

namespace {

constexpr std::array<int, 7> kGearPlate{2, 5, 6, 8, 10, 11, 12};

}  // namespace

std::string GearText(int gearIndex, bool changingGear, int direction) {
    // A change under way wins over the direction, so shifting in reverse also reads "N".
    if (changingGear) return "N";
    if (direction != 1) return "R";
    const bool onPlate = gearIndex >= 0 && gearIndex < static_cast<int>(kGearPlate.size());
    return fmt::format("D{}", onPlate ? kGearPlate[static_cast<std::size_t>(gearIndex)] : 0);
}

std::string ClockText(double hourOfDay) {
    const double whole = std::floor(hourOfDay);
    // Minutes from the first two decimals of the hour; the nudge keeps 23.99 from reading as
    // 23.98999... and losing a minute.
    const int hundredths = static_cast<int>((hourOfDay - whole) * 100.0 + 1e-6);
    // For 13.75 the hundredths are 75, and 75 * 60 / 100 gives 45 minutes.
    return fmt::format("{}:{:02}", static_cast<long long>(whole), hundredths * 60 / 100);
}

SpeedTexts::SpeedTexts() {
    for (std::size_t i = 0; i < prepared_.size(); ++i)
        prepared_[i] = std::to_string(i);
}

// Beyond the prepared range the reference points at formatted_, which the next such call
// overwrites.
const std::string& SpeedTexts::Text(float speed) {
    const float whole = std::trunc(speed);
    if (whole >= 0 && whole < static_cast<float>(prepared_.size()))
        return prepared_[static_cast<std::size_t>(whole)];
    formatted_ = fmt::format("{}", static_cast<long long>(whole));
    return formatted_;
}

}  // namespace lh
