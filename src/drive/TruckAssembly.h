#pragma once

#include <span>
#include <string_view>

#include "drive/Custom.h"

namespace lh {

class Engine;
class GameObject;

// Paint and accessories of a truck instance, from the profile. The driving scene and the
// menu's showroom assemble their trucks the same way.
class TruckAssembly {
  public:
    TruckAssembly() = delete;

    // Paints body and cab with Prefs' colours and fits the three accessories of the current
    // truck, each placed by its row of the placement table.
    static void SetUpgrade(Engine& engine, GameObject& truck);

    // Empties the fitting node, then, for item n != 0, instantiates templatePrefix + n under it
    // and places it by the first row of the table for (truckName, n); without a row the
    // accessory keeps the template's own placement. The new accessory, or nullptr.
    static GameObject* FitAccessory(Engine& engine, GameObject& slot,
                                    std::string_view templatePrefix, int item,
                                    std::span<const Custom::UpgradePos> table,
                                    std::string_view truckName);
};

}  // namespace lh
