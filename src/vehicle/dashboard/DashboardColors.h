#pragma once

#include "platform/core/Color.h"

namespace lh {

// The cab buttons' three states, the same on every button.
inline constexpr Color kActiveGreen = Color::FromBytes(102, 255, 41, 200);
inline constexpr Color kIdleWhite = Color::FromBytes(255, 255, 255, 200);
inline constexpr Color kRefusedRed = Color::FromBytes(255, 0, 0, 200);

// The dashboard's indicator arrows and the headlight switch light in full colours.
inline constexpr Color kLampGreen{0, 1, 0, 1};
inline constexpr Color kLampCyan{0, 1, 1, 1};
inline constexpr Color kLampWhite{1, 1, 1, 1};

}  // namespace lh
