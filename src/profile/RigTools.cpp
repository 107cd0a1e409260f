#include "profile/RigTools.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lh {

namespace {

constexpr char kGroupSeparator = '.';
constexpr char kDecimalSeparator = ',';

std::string Grouped(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += kGroupSeparator;
        out += digits[i];
    }
    return out;
}

// A float times 100 needs at most 31 significant bits, so scaling and rounding in double is
// exact and the digits are those of the float's true value. The rounded value is an integer
// of any size, which "{:.0f}" writes out digit by digit.
std::string Formatted(float val, bool withCents) {
    if (std::isnan(val)) return "NaN";
    if (std::isinf(val)) return val < 0 ? "-∞" : "∞";
    const double scaled = std::round(static_cast<double>(val) * (withCents ? 100.0 : 1.0));
    std::string digits = fmt::format("{:.0f}", std::fabs(scaled));
    const std::string_view sign = scaled < 0 ? "-" : "";
    if (!withCents) return fmt::format("{}{}", sign, Grouped(digits));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    const std::string_view all = digits;
    return fmt::format("{}{}{}{}", sign, Grouped(all.substr(0, all.size() - 2)), kDecimalSeparator,
                       all.substr(all.size() - 2));
}

}  // namespace

std::string RigTools::MoneyStr(float val, std::optional<bool> showDecimal) {
    if (val == 0.0f) return "€ 0,00";
    return "€ " + Formatted(val, showDecimal.value_or(false));
}

std::string RigTools::NumberStr(float val) {
    if (val == 0.0f) return "0,00";
    return Formatted(val, false);
}

int RigTools::XpToLevelUp(int lvl) {
    // A level typed into the console can be anything; saturate rather than overflow.
    const std::int64_t xp = 200 * static_cast<std::int64_t>(lvl) + 800;
    return static_cast<int>(std::clamp<std::int64_t>(xp, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace lh
