#pragma once

#include <optional>
#include <string>

namespace lh {

// How the whole game writes money and plain numbers, and how much experience a level needs.
// One culture for every screen: "." groups thousands and "," marks decimals.
class RigTools {
  public:
    RigTools() = delete;

    // "€ 1.234", or "€ 1.234,40" with showDecimal; zero is "€ 0,00". Halves round away from
    // zero, and an amount too small to show a digit reads "€ 0" rather than "€ -0".
    static std::string MoneyStr(float val, std::optional<bool> showDecimal = std::nullopt);
    // "1.234" with the same rules; zero is "0,00".
    static std::string NumberStr(float val);
    // Experience needed to complete level lvl.
    static int XpToLevelUp(int lvl);
};

}  // namespace lh
