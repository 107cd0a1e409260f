#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsQuery.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace lh {

class Collider;
class CollisionFilter;
class ConfigurableJoint;
class ContactReporter;
class GameObject;
class Rigidbody;
struct BodyRecord;
struct ColliderRecord;
struct JointRecord;

// The rigid-body simulation of the running game, on Bullet. The app adds it to the engine as
// a system and provides it as a service; colliders, bodies and joints join it while they are
// enabled. Each fixed step of the engine is one physics step of exactly that length:
//   1. colliders and bodies added, changed or removed since the last step are rebuilt;
//   2. kinematic bodies take their objects' poses, and a dynamic body whose object was moved
//      by hand is put there;
//   3. Bullet advances;
//   4. dynamic bodies write their poses back to their objects;
//   5. trigger exits, enters and stays, then new collisions, are reported.
// Static colliders, and colliders that move relative to their body, are checked for motion,
// scale and layer changes once a frame, before the frame's first step; SyncTransforms
// checks everything at once. The same sequence of steps gives bit-identical results.
class PhysicsWorld : public EngineSystem {
  public:
    static constexpr float kDefaultGravity = -9.81f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void BeginFrame() override;
    void FixedStep(double stepSeconds) override;

    glm::vec3 gravity() const;
    void SetGravity(glm::vec3 gravity);
    // Rounds of the constraint solver per step: more makes stacks and joints stiffer.
    int solverIterations() const;
    void SetSolverIterations(int iterations);

    // Which object layers collide; triggers obey the same matrix.
    void SetLayerCollision(int a, int b, bool collide);
    void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        SetLayerCollision(a, b, !ignore);
    }
    bool GetLayerCollision(int a, int b) const { return layers_.Collide(a, b); }
    const LayerMatrix& layers() const { return layers_; }

    // The nearest collider on a layer of the mask along the ray, within maxDistance metres.
    // It allocates nothing, so that wheels can cast every step.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider on a layer of the mask that the ball touches, in the order they were
    // enabled.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                         std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    // Brings the simulation up to date with every object now, as the next step would.
    void SyncTransforms();

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class ConfigurableJoint;

    using ColliderMap = std::map<std::uint64_t, std::unique_ptr<ColliderRecord>>;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void BodyChanged(Rigidbody& rigidbody);
    void MotionChanged(Rigidbody& rigidbody);
    void AddJoint(ConfigurableJoint& joint);
    void RemoveJoint(ConfigurableJoint& joint);

    void ApplyChanges();
    void Resolve(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    void PlaceStatic(ColliderRecord& record);
    bool PrepareShape(ColliderRecord& record, bool convex);
    void Rebuild(BodyRecord& body);
    void ApplyMotionSettings(BodyRecord& body);
    void MarkRebuild(BodyRecord& body);
    void UpdateJoints();
    void FormJoint(JointRecord& joint, BodyRecord& own, BodyRecord* connected);
    void BreakJoint(JointRecord& joint);
    void BreakJointsOf(const BodyRecord& body);

    void SyncStatics();
    void SyncBodies(float step);
    void WriteBack();
    // Drops the contacts of an object (all for nullptr) and wakes what they held up.
    void ForgetContactsOf(const btCollisionObject* object);
    void RefreshBounds();

    // Declared first, destroyed last: the records below point into them.
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<CollisionFilter> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    LayerMatrix layers_;

    ColliderMap colliders_;
    std::map<std::uint64_t, std::unique_ptr<BodyRecord>> bodies_;
    std::map<std::uint64_t, std::unique_ptr<JointRecord>> joints_;
    std::unique_ptr<ContactReporter> reporter_;
    std::vector<std::uint64_t> unresolved_;  // colliders to place, by id
    std::vector<std::uint64_t> rebuilds_;    // bodies to rebuild, by id
    std::uint64_t nextId_ = 1;
    bool staticsDue_ = true;
    bool boundsStale_ = false;
};

}  // namespace lh
