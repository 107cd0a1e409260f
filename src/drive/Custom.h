#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string_view>

namespace lh {

// The game's fixed tables that are code rather than content: the cities, and where each
// accessory sits on each truck model.
class Custom {
  public:
    Custom() = delete;

    // The enumerator names are the city names used in every key, path and record.
    enum class Cities {
        Berlin = 0,
        Bremen = 1,
        Leipzig = 2,
        Frankfurt = 3,
        Prague = 4,
        Munich = 5,
        Milan = 6,
        Venice = 7,
        Vienna = 8,
    };
    static constexpr std::size_t kCityCount = 9;
    static std::string_view CityName(Cities city);
    static std::optional<Cities> CityFromName(std::string_view name);

    // One placement of one accessory on one truck model, under its fitting node.
    struct UpgradePos {
        std::string_view truck;  // catalogue name, as in Prefs::CurrentTruck
        int item = 0;            // accessory number, as stored in Prefs::TruckTopItem
        glm::vec3 pos{0.0f};     // local position
        glm::vec3 rot{0.0f};     // local Euler angles in degrees
        glm::vec3 scale{1.0f};   // local scale
    };

    static std::span<const UpgradePos> TopItemsPos();     // 14 rows
    static std::span<const UpgradePos> MiddleItemsPos();  // 16 rows
    static std::span<const UpgradePos> BottomItemsPos();  // 21 rows

    // The first row for (truck, item) in table order; nullptr when there is none.
    static const UpgradePos* Find(std::span<const UpgradePos> table, std::string_view truck,
                                  int item);
};

}  // namespace lh
