/*
 * Fills the labels of the statistics panel from the saved profile each time the component is
 * enabled. The values are read at that moment and are not refreshed while the panel stays open.
 */
#include "profile/CompanyStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "profile/RigTools.h"

namespace lh {

namespace {

// The counts run over these fixed lists, whatever the dealership offers.
constexpr std::array<std::string_view, 7> kTrucks = {"Renault", "Daf",      "Iveco", "Volvo",
                                                     "Ford",    "Mercedes", "Scania"};
// Each name goes into the ownership key character for character, spaces included, so a changed
// spelling would look up a different record.
constexpr std::array<std::string_view, 12> kTrailers = {
    "CurtainSide", "Container",      "FoodTank", "CementTank", "Refrigerated ", "Woods",
    "FlatBed",     "CarTransporter", "OpenTop",  "Gooseneck",  "Tipper",        "Overweight"};

template <std::size_t N>
int CountOwned(const std::array<std::string_view, N>& names) {
    // Trucks and trailers can share this count because their ownership is kept under the same kind
    // of key.
    return static_cast<int>(std::count_if(names.begin(), names.end(), [](std::string_view name) {
        return Prefs::GetTruckBought(name);
    }));
}

}  // namespace

void CompanyStats::OnEnable() {
    const auto fill = [this](std::string_view path, std::string text) {
        GameObject* object = gameObject().Find(path);
        // A path that finds no object, or an object without a Text, is skipped and the other
        // labels are still filled.
        if (Text* label = object ? object->GetComponent<Text>() : nullptr) {
            label->text = std::move(text);
        }
    };
    fill("Content/Name", Prefs::Player());
    // The total comes from the list's size; a profile with no purchases shows "0/7" here and
    // "0/12" for trailers.
    fill("Content/Vals/TrucksVal", fmt::format("{}/{}", CountOwned(kTrucks), kTrucks.size()));
    fill("Content/Vals/TrailersVal", fmt::format("{}/{}", CountOwned(kTrailers), kTrailers.size()));
    fill("Content/Vals/JobsVal", fmt::format("{}", Prefs::CompetedJobs()));
    fill("Content/Vals/MoneyEarnedVal", RigTools::MoneyStr(Prefs::MoneyEarnt()));
    fill("Content/Vals/MoneySpentVal", RigTools::MoneyStr(Prefs::MoneySpent()));
    fill("Content/Vals/DistanceDrivenVal",
         RigTools::NumberStr(static_cast<float>(Prefs::DistanceDriven())) + " KM");
    fill("Content/Xp", fmt::format("{} / {} XP", Prefs::Xp(), Prefs::XpToLevelUp()));
    fill("Content/Lvl", fmt::format("Lvl {}", Prefs::Level()));
}

}  // namespace lh
