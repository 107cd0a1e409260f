#pragma once

namespace lh {

// One step of the cruise-control keeper: nudges the cruise throttle by 0.03 when the truck is
// more than 3 km/h off the set speed, and takes it back to speed / maximum speed when the
// truck runs more than 10 km/h fast or more than 3 km/h slow. Speeds in km/h.
float KeepCruiseThrottle(float throttle, float speed, float ccSpeed, float maxSpeed);

}  // namespace lh
