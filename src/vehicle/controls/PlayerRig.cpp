/*
 * Looks the truck and the coupled trailer up in the world anew on each call and keeps no state
 * between calls.
 */
#include "vehicle/controls/PlayerRig.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/vehicle/CarController.h"
#include "profile/Prefs.h"

namespace lh {

CarController* FindDrivenTruck(const World& world) {
    if (GameObject* root = world.Find("/Truck")) {
        // A root without a CarController below it does not end the search; the tagged object is
        // tried next.
        if (auto* car = root->GetComponentInChildren<CarController>()) return car;
    }
    GameObject* player = world.FindWithTag("Player");
    return player ? player->GetComponentInChildren<CarController>() : nullptr;
}

GameObject* FindCoupledTrailer(const World& world) {
    GameObject* trailer = world.FindWithTag("Trailer");
    return trailer && Prefs::IsTrailerContacted() ? trailer : nullptr;
}

}  // namespace lh
