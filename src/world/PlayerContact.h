#pragma once

namespace lh {

class Collider;

// Whether a collider belongs to the player's truck: its own object or the object of the body
// it moves with is tagged "Player" (a truck's colliders sit on child objects of the tagged
// body).
bool IsPlayer(const Collider& collider);

}  // namespace lh
