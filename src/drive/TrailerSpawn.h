#pragma once

#include "platform/base/Result.h"

namespace lh {

class Engine;
class GameObject;
class VehicleCamera;

// The current job's trailer as the profile describes it (Prefs::Job, IsTrailerContacted).
class TrailerSpawn {
  public:
    TrailerSpawn() = delete;

    struct Spawned {
        GameObject* trailer = nullptr;
        bool coupled = false;
    };

    // Creates the trailer "Trailer/" + the job's trailer name under "Truck": hitched behind the
    // truck when the game was saved coupled (in the saved rotation when rememberRotation and one
    // was saved), otherwise waiting at the start city's trailer spawn with the guidance arrow
    // pointing at it. An error names the missing template or marker and leaves the scene as
    // it was.
    static Result<Spawned> Spawn(Engine& engine, GameObject& truck, bool rememberRotation,
                                 VehicleCamera* camera);
};

}  // namespace lh
