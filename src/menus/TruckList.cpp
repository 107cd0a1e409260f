/*
 * Reads the catalogue from content and searches it by name.
 */
#include "menus/TruckList.h"

#include "platform/core/FieldReader.h"

namespace lh {

void TruckList::Truck::Fields(FieldReader& fields) {
    fields("Name", Name)("Price", Price)("Hp", Hp)("Image", Image)("Level", Level);
}

// The result points into the arrays, so it must not be kept across a change to them.
const TruckList::Truck* TruckList::GetTruckByName(std::string_view name) const {
    for (const auto* catalogue : {&Trucks, &Trailers}) {
        for (const Truck& entry : *catalogue) {
            if (entry.Name == name) return &entry;
        }
    }
    return nullptr;
}

void TruckList::Fields(FieldReader& fields) {
    fields("Trucks", Trucks)("Trailers", Trailers);
}

}  // namespace lh
