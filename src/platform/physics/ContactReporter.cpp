/*
 * Turns the contact points of a physics step into trigger and collision hooks, in two phases.
 * Gather only reads the dispatcher and fills scratch lists of id pairs; Report then compares these
 * with the pairs already reported and calls the hooks. Gather therefore has to run first, once the
 * step is done. A hook may take colliders out in the middle of a loop, which calls Leaving, so the
 * loops hold ids rather than records and update the list of reported pairs before calling out.
 */
#include "platform/physics/ContactReporter.h"

#include <algorithm>

#include "platform/core/EngineHooks.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Rigidbody.h"

namespace lh {

namespace {

// Brings a list into the form that the binary searches and set differences below rely on. Gather
// pushes a pair once per contact point, so a box resting on four points gives four equal entries
// that shrink to one.
template <class T>
void SortUnique(std::vector<T>& items) {
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
}

template <class T>
bool Contains(const std::vector<T>& sorted, const T& item) {
    return std::binary_search(sorted.begin(), sorted.end(), item);
}

// Inserts at the lower bound, which keeps the list sorted. False means the item was there already,
// so the caller reports nothing new.
template <class T>
bool Insert(std::vector<T>& sorted, const T& item) {
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), item);
    if (at != sorted.end() && *at == item) return false;
    sorted.insert(at, item);
    return true;
}

// False means the item had already gone, which tells the caller that a nested Leaving has ended
// the pair and sent its exit.
template <class T>
bool Erase(std::vector<T>& sorted, const T& item) {
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), item);
    if (at == sorted.end() || !(*at == item)) return false;
    sorted.erase(at);
    return true;
}

// Velocity of a collider's material at a point, as the step began: a dynamic body's contact
// has already changed it since.
btVector3 PointVelocity(const ColliderRecord& record, const btVector3& point) {
    // A collider without a body counts as standing still.
    if (!record.body) return {0, 0, 0};
    const BodyRecord& body = *record.body;
    // The spin adds angular velocity cross offset: turning at 2 rad/s about y, a point 3 m along x
    // from the centre moves at 6 m/s along -z on top of the body's own velocity.
    return body.stepVelocity + body.stepAngularVelocity.cross(point - body.stepCenter);
}

// The objects told about a collider's contacts: its own and its body's.
struct Listeners {
    // The body's object is left null when it is the collider's own, or its components would be
    // told twice.
    explicit Listeners(const ColliderRecord& record) : own(&record.collider->gameObject()) {
        if (record.body) {
            GameObject* bodyObject = &record.body->rigidbody->gameObject();
            if (bodyObject != own) body = bodyObject;
        }
    }

    template <class Call>
    void Tell(Call call) const {
        for (GameObject* object : {own, body}) {
            if (!object) continue;
            // Count and active state are read again on each turn, because the hook just called may
            // have added or removed components or switched the object off.
            for (std::size_t i = 0; i < object->componentCount() && object->activeInHierarchy();
                 ++i) {
                call(object->GetComponentAt(i));
            }
        }
    }

    GameObject* own;
    GameObject* body = nullptr;
};

}  // namespace

// Both are kept by reference and must outlive the reporter.
ContactReporter::ContactReporter(const Colliders& colliders, const LayerMatrix& layers)
    : colliders_(colliders), layers_(layers) {}

// Pairs outlive the records they name, so null is an ordinary answer here: the collider has left
// since the pair was stored.
ColliderRecord* ContactReporter::Find(std::uint64_t id) const {
    const auto found = colliders_.find(id);
    return found == colliders_.end() ? nullptr : found->second.get();
}

void ContactReporter::Gather(btDispatcher& dispatcher) {
    overlapping_.clear();
    touching_.clear();
    started_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int k = 0; k < manifold.getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold.getContactPoint(k);
            // The point's index selects the collider within the body, so one manifold between two
            // compound bodies can give several pairs.
            ColliderRecord* first = ColliderAt(*manifold.getBody0(), point.m_index0);
            ColliderRecord* second = ColliderAt(*manifold.getBody1(), point.m_index1);
            if (!first || !second || first == second) continue;
            if (!layers_.Collide(first->layer, second->layer)) continue;
            // Ids 7 and 3 become the pair {3, 7} whichever body Bullet lists first. When that
            // swaps the two, the velocity and normal below must be turned round as well, since
            // they are stored as seen from a.
            const bool swapped = second->id < first->id;
            const Pair pair = swapped ? Pair{second->id, first->id} : Pair{first->id, second->id};

            if (first->trigger || second->trigger) {
                // Bullet keeps points whose surfaces are still slightly apart, with a positive
                // distance. A trigger needs real overlap, while a solid pair counts as touching
                // either way.
                if (point.getDistance() < 0) overlapping_.push_back(pair);
                continue;
            }
            touching_.push_back(pair);
            // A pair reported earlier needs no velocity or points, just its place in touching_ so
            // that Report keeps it.
            if (Contains(contacts_, pair)) continue;

            // Bullet's normal points from the second body to the first.
            const btVector3 onFirst = point.getPositionWorldOnA();
            const btVector3 onSecond = point.getPositionWorldOnB();
            const btVector3 at = (onFirst + onSecond) * 0.5f;
            const btVector3 normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            // Further points of the same new pair join its entry; the relative velocity stays the
            // one taken at the first point.
            auto contact = std::find_if(started_.begin(), started_.end(),
                                        [&](const NewContact& c) { return c.pair == pair; });
            if (contact == started_.end()) {
                const ColliderRecord& a = swapped ? *second : *first;
                const ColliderRecord& b = swapped ? *first : *second;
                started_.push_back({pair, ToGlm(PointVelocity(b, at) - PointVelocity(a, at)), {}});
                // The push may have moved the vector's storage, so the iterator is taken afresh.
                contact = std::prev(started_.end());
            }
            contact->points.push_back({ToGlm(at), ToGlm(normal), point.getDistance()});
        }
    }
    SortUnique(overlapping_);
    SortUnique(touching_);
    std::sort(started_.begin(), started_.end(),
              [](const NewContact& x, const NewContact& y) { return x.pair < y.pair; });
}

void ContactReporter::Report() {
    changes_.clear();
    // With triggers_ {1,2} {1,5} and overlapping_ {1,5} {3,4}, this finds {1,2} to exit and the
    // next difference finds {3,4} to enter. The result goes to changes_ because the hooks alter
    // triggers_ while the loop runs.
    std::set_difference(triggers_.begin(), triggers_.end(), overlapping_.begin(),
                        overlapping_.end(), std::back_inserter(changes_));
    for (const Pair& pair : changes_) {
        if (Erase(triggers_, pair)) TellTrigger(pair, TriggerHook::Exit);
    }

    changes_.clear();
    std::set_difference(overlapping_.begin(), overlapping_.end(), triggers_.begin(),
                        triggers_.end(), std::back_inserter(changes_));
    for (const Pair& pair : changes_) {
        // Both colliders must still exist before the pair is recorded, as an earlier hook may have
        // removed one.
        if (Find(pair.a) && Find(pair.b) && Insert(triggers_, pair))
            TellTrigger(pair, TriggerHook::Enter);
    }
    for (const Pair& pair : overlapping_) {
        // Pairs entered just above are in triggers_ by now, so they get a stay in the same step;
        // those ended by a hook are passed over.
        if (Contains(triggers_, pair)) TellTrigger(pair, TriggerHook::Stay);
    }

    // Pairs that stopped touching are forgotten, so that touching again is a new collision.
    std::erase_if(contacts_, [&](const Pair& pair) { return !Contains(touching_, pair); });
    for (const NewContact& contact : started_) {
        if (Find(contact.pair.a) && Find(contact.pair.b) && Insert(contacts_, contact.pair))
            TellCollision(contact);
    }
}

// Solid pairs are dropped without a hook, as collisions have no exit here; touching again then
// counts as new.
void ContactReporter::Leaving(const ColliderRecord& record) {
    std::erase_if(contacts_,
                  [&](const Pair& pair) { return pair.a == record.id || pair.b == record.id; });
    // Its own list: an exit hook may disable another collider, which comes back here.
    std::vector<Pair> ending;
    for (const Pair& pair : triggers_) {
        if (pair.a == record.id || pair.b == record.id) ending.push_back(pair);
    }
    for (const Pair& pair : ending) {
        if (Erase(triggers_, pair)) TellTrigger(pair, TriggerHook::Exit);
    }
}

void ContactReporter::TellTrigger(const Pair& pair, TriggerHook hook) {
    ColliderRecord* a = Find(pair.a);
    ColliderRecord* b = Find(pair.b);
    if (!a || !b) return;
    Collider& colliderA = *a->collider;
    Collider& colliderB = *b->collider;
    const auto tell = [hook](const Listeners& listeners, Collider& other) {
        listeners.Tell([&](Component& component) {
            switch (hook) {
                case TriggerHook::Enter:
                    EngineHooks::TriggerEnter(component, other);
                    break;
                case TriggerHook::Stay:
                    EngineHooks::TriggerStay(component, other);
                    break;
                case TriggerHook::Exit:
                    EngineHooks::TriggerExit(component, other);
                    break;
            }
        });
    };
    // Both sides' listeners are collected before the first hook runs, since that hook may remove
    // either record.
    const Listeners listenersA(*a);
    const Listeners listenersB(*b);
    tell(listenersA, colliderB);
    tell(listenersB, colliderA);
}

void ContactReporter::TellCollision(const NewContact& contact) {
    ColliderRecord* a = Find(contact.pair.a);
    ColliderRecord* b = Find(contact.pair.b);
    if (!a || !b) return;
    // Describes the contact from one side, with the other collider's velocity relative to self. If
    // a stands still and b moves at 5 along x, a is told +5 and b -5, both with speed 5, and the
    // normals flip likewise.
    const auto describe = [](ColliderRecord& self, ColliderRecord& other, glm::vec3 velocity,
                             const std::vector<ContactPoint>& points, float normalSign) {
        Collision collision;
        collision.collider = other.collider;
        collision.gameObject = &other.collider->gameObject();
        collision.rigidbody = other.body ? other.body->rigidbody : nullptr;
        collision.thisCollider = self.collider;
        collision.relativeVelocity = velocity;
        collision.relativeSpeed = glm::length(velocity);
        collision.contacts = points;
        for (ContactPoint& point : collision.contacts)
            point.normal *= normalSign;
        return collision;
    };
    const Collision forA = describe(*a, *b, contact.relativeVelocity, contact.points, 1.0f);
    const Collision forB = describe(*b, *a, -contact.relativeVelocity, contact.points, -1.0f);
    const Listeners listenersA(*a);
    const Listeners listenersB(*b);
    listenersA.Tell([&](Component& component) { EngineHooks::CollisionEnter(component, forA); });
    listenersB.Tell([&](Component& component) { EngineHooks::CollisionEnter(component, forB); });
}

}  // namespace lh
