#pragma once

#include <btBulletDynamicsCommon.h>

namespace lh {

// Bullet's world, except for how kinematic bodies move. Bullet would take a kinematic body
// to where the game put it before the step and also give it the velocity of that move, so
// everything jointed to it or pushed by it ends the step one move ahead. Here the body
// starts the step where it was, with the velocity the physics world gives it, and lands
// where the game put it once the step is done.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void saveKinematicState(btScalar) override {}
};

}  // namespace lh
