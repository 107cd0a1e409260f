#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace lh {

class FieldReader;

// The truck and trailer catalogue, authored on the garage's dealership object. The job board
// takes its trailers from here and the dealership sells from both arrays.
class TruckList : public Component {
  public:
    // One catalogue entry. Names are template names under "Truck/" or "Trailer/" and ownership
    // keys, so they are unique across both arrays.
    struct Truck {
        std::string Name;
        float Price = 0;
        int Hp = 0;         // shown for trucks
        std::string Image;  // the picture's texture name
        int Level = 1;      // needed to buy it; for a trailer also the level its jobs need

        void Fields(FieldReader& fields);
    };

    std::vector<Truck> Trucks;
    // Ascending by Level: the job board draws from the first entries the player's level allows.
    std::vector<Truck> Trailers;

    // The first entry of Trucks, then of Trailers, with this name; nullptr for none.
    const Truck* GetTruckByName(std::string_view name) const;

    void Fields(FieldReader& fields) override;
};

}  // namespace lh
