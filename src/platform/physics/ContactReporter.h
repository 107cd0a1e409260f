#pragma once

#include <compare>
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <vector>

#include "platform/physics/Collision.h"

class btDispatcher;

namespace lh {

class GameObject;
class LayerMatrix;
struct ColliderRecord;

// Turns Bullet's contact manifolds into the game's trigger and collision hooks. Pairs are
// tracked collider by collider, ordered by the colliders' ids, so that every run reports the
// same events in the same order.
class ContactReporter {
  public:
    using Colliders = std::map<std::uint64_t, std::unique_ptr<ColliderRecord>>;

    ContactReporter(const Colliders& colliders, const LayerMatrix& layers);

    // Reads what overlaps and touches after a step.
    void Gather(btDispatcher& dispatcher);
    // Reports trigger exits, enters and stays, then new collisions. Hooks may enable, disable
    // and move anything; pairs whose colliders left meanwhile are skipped.
    void Report();
    // A collider leaves the simulation: every trigger pair it was in ends now, while both
    // colliders still exist.
    void Leaving(const ColliderRecord& record);

  private:
    struct Pair {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        auto operator<=>(const Pair&) const = default;
    };
    struct NewContact {
        Pair pair;
        glm::vec3 relativeVelocity{0.0f};  // of b relative to a
        std::vector<ContactPoint> points;  // seen from a
    };
    enum class TriggerHook { Enter, Stay, Exit };

    ColliderRecord* Find(std::uint64_t id) const;
    void TellTrigger(const Pair& pair, TriggerHook hook);
    void TellCollision(const NewContact& contact);

    const Colliders& colliders_;
    const LayerMatrix& layers_;
    std::vector<Pair> triggers_;  // overlaps whose enter was reported, sorted
    std::vector<Pair> contacts_;  // solid pairs touching since their enter, sorted
    // Scratch of the last step, kept to reuse its memory.
    std::vector<Pair> overlapping_;
    std::vector<Pair> touching_;
    std::vector<Pair> changes_;
    std::vector<NewContact> started_;
};

}  // namespace lh
