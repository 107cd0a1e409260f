#pragma once

namespace lh {

class CarController;
class GameObject;
class World;

// The player's truck: the vehicle below the root "Truck", or the one tagged "Player".
CarController* FindDrivenTruck(const World& world);

// The trailer tagged "Trailer" when it is coupled (Prefs.IsTrailerContacted), else nullptr.
GameObject* FindCoupledTrailer(const World& world);

}  // namespace lh
