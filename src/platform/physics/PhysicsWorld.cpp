/*
 * Keeps a Bullet world in line with the game's objects and steps it. Components get records here,
 * and changes to them queue ids that are worked off before the next step or query. The order
 * matters: settling colliders queues body rebuilds, and rebuilds mark joints stale, so joints are
 * formed after both. A step then carries object poses into Bullet, simulates, writes poses back
 * and reports contacts. Collider records own the shapes that body compounds point at, so a shape
 * must leave its compound, or the compound leave the world, before the shape is freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/ContactReporter.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/ExactRay.h"
#include "platform/physics/MassProperties.h"
#include "platform/physics/ObjectPose.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/QueryCallbacks.h"
#include "platform/physics/Rigidbody.h"

namespace lh {

namespace {

// Bullet by default multiplies the friction of two touching objects, so a pair of these grips at
// 0.36.
constexpr btScalar kFriction = 0.6f;
// Below these a body counts as resting; Bullet's own defaults would put a truck creeping
// at walking pace to sleep.
constexpr btScalar kSleepSpeed = 0.05f;
constexpr btScalar kSleepAngularSpeed = 0.05f;
// Rays end within this many metres however far they were asked to reach.
constexpr float kFarthestRay = 1.0e5f;
// How firmly a joint corrects drift at its locked and limited axes each step.
constexpr btScalar kJointStopErp = 0.8f;
// A kinematic body put farther than this many metres a second away in one step jumps there.
constexpr btScalar kTeleportSpeed = 200.0f;

using Placement = ColliderRecord::Placement;

// Lets callers queue an id as often as they like: {7, 3, 7} becomes {3, 7}, so each record is
// handled once and in order of enabling.
void SortUnique(std::vector<std::uint64_t>& ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// Bullet sets the broadphase handle when an object is added and clears it on removal, so this also
// answers for objects that were created but not added.
bool InWorld(const btCollisionObject* object) {
    return object && object->getBroadphaseHandle();
}

// The sign of the limit does not matter: -0.5 and 0.5 both allow half a metre either way. A locked
// axis is a range of zero width.
std::pair<btScalar, btScalar> LinearRange(JointMotion motion, float limit) {
    switch (motion) {
        case JointMotion::Locked:
            return {0, 0};
        case JointMotion::Limited:
            return {-std::abs(limit), std::abs(limit)};
        case JointMotion::Free:
            break;
    }
    return {1, -1};  // lower above upper: Bullet leaves the axis free
}

// Takes degrees and returns radians. The low limit must not exceed the high one, since Bullet
// reads such a range as a free axis.
std::pair<btScalar, btScalar> AngularRange(JointMotion motion, float lowDegrees,
                                           float highDegrees) {
    switch (motion) {
        case JointMotion::Locked:
            return {0, 0};
        case JointMotion::Limited:
            return {glm::radians(lowDegrees), glm::radians(highDegrees)};
        case JointMotion::Free:
            break;
    }
    return {1, -1};
}

// The turn from one rotation to another within a step. Bullet's own reading of the angle,
// 2 acos(w), loses a slow turn in single precision: a truck yawing 0.17 rad/s in 0.005 s
// steps reads as not turning at all, or at 0.14 rad/s.
btVector3 AngularVelocity(const btQuaternion& from, const btQuaternion& to, btScalar step) {
    btQuaternion turn = to * from.inverse();
    // A quaternion and its negative are the same rotation; the one with positive w takes the
    // shorter way. A w of -0.5 would read as 240 degrees, and flipped it is 120 degrees about the
    // opposite axis.
    if (turn.w() < 0) turn = -turn;
    const btVector3 axis(turn.x(), turn.y(), turn.z());
    const btScalar sine = axis.length();
    // Without a turn there is no axis to divide by. The negated test also catches a length that is
    // not a number.
    if (!(sine > 0)) return {0, 0, 0};
    // Dividing by the sine makes the axis a unit vector, and the arctangent stays exact for small
    // angles: a turn of 0.00085 rad has a sine of 0.000425, and over 0.005 s gives 0.17 rad/s.
    return axis * (2 * std::atan2(sine, turn.w()) / (sine * step));
}

// Bullet measures the middle angle of its rotation order only within +-90 degrees, so a
// held axis goes in the middle and a free one (a hitch's yaw) at either end.
RotateOrder OrderFor(const JointSettings& settings) {
    // The middle letter is the axis being protected. A hitch with free yaw and limited pitch fails
    // the first test and gets RO_YXZ, with X in the middle; with all three free the order makes no
    // difference to limits.
    if (settings.angularYMotion != JointMotion::Free) return RO_XYZ;
    if (settings.angularXMotion != JointMotion::Free) return RO_YXZ;
    if (settings.angularZMotion != JointMotion::Free) return RO_XZY;
    return RO_XYZ;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<CollisionFilter>(*configuration_, layers_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get())),
      reporter_(std::make_unique<ContactReporter>(colliders_, layers_)) {
    world_->setGravity(btVector3(0, kDefaultGravity, 0));
    // Static geometry keeps its bounds until it is moved; only moving objects refresh theirs.
    world_->setForceUpdateAllAabbs(false);
    // These hooks are globals shared by the whole process and take a plain function, which knows
    // no particular world; that is why every collider record carries a pointer to the layers of
    // its own world.
    gCompoundChildShapePairCallback = &CollisionFilter::ChildrenCollide;
    gCompoundCompoundChildShapePairCallback = &CollisionFilter::ChildrenCollide;
}

// Joints go first because their constraints point at bodies. Components may outlive the world, so
// their record and world pointers are cleared, and a later call on them finds nothing to do.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [id, joint] : joints_) {
        BreakJoint(*joint);
        joint->joint->record_ = nullptr;
        joint->joint->world_ = nullptr;
    }
    for (auto& [id, body] : bodies_) {
        if (body->inWorld) world_->removeRigidBody(body->body.get());
        body->rigidbody->record_ = nullptr;
        body->rigidbody->world_ = nullptr;
    }
    for (auto& [id, record] : colliders_) {
        if (InWorld(record->object.get())) world_->removeCollisionObject(record->object.get());
        record->collider->record_ = nullptr;
        record->collider->world_ = nullptr;
    }
    // By now Bullet's world holds none of these objects. Bodies are freed before colliders because
    // their compounds point at shapes the collider records own.
    joints_.clear();
    bodies_.clear();
    colliders_.clear();
}

// --- settings ------------------------------------------------------------------------------

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(world_->getGravity());
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    world_->setGravity(ToBullet(gravity));
    // Bullet passes new gravity to awake bodies only.
    for (auto& [id, body] : bodies_) {
        // Copies the new gravity into bodies that use it and leaves the others at zero. The forced
        // wake that follows does not take a kinematic body out of its never-sleep state.
        ApplyMotionSettings(*body);
        body->body->activate(true);
    }
}

int PhysicsWorld::solverIterations() const {
    return world_->getSolverInfo().m_numIterations;
}

// The solver needs at least one pass, so 0 or a negative count becomes 1.
void PhysicsWorld::SetSolverIterations(int iterations) {
    world_->getSolverInfo().m_numIterations = std::max(1, iterations);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= LayerMatrix::kLayerCount || b < 0 || b >= LayerMatrix::kLayerCount) return;
    if (layers_.Collide(a, b) == collide) return;
    layers_.Set(a, b, collide);
    // Contacts already cached were accepted under the old setting. Clearing them all and waking
    // their objects makes the pairs be judged again; the early return above spares that work when
    // nothing changes.
    ForgetContactsOf(nullptr);
}

// --- membership ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->layers = &layers_;
    // Colliders, bodies and joints draw from one counter, so an id is not reused when a component
    // is switched off and on: it comes back with a later place in the order.
    record->id = nextId_++;
    collider.world_ = this;
    collider.record_ = record.get();
    // Bullet hears nothing yet. The record waits as Pending until ApplyChanges, so a collider that
    // is switched on and off again before then costs no shape; its queued id is simply not found.
    unresolved_.push_back(record->id);
    colliders_.emplace(record->id, std::move(record));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider.record_) return;
    reporter_->Leaving(*collider.record_);
    // The record is read after the reporter has returned and is checked again, so a collider that
    // lost its record during that call is not removed twice.
    ColliderRecord* record = collider.record_;
    if (!record) return;
    // Takes the shape out of the world and out of its body's compound while the record still owns
    // it; erasing first would leave Bullet with dangling pointers.
    Detach(*record);
    collider.record_ = nullptr;
    collider.world_ = nullptr;
    colliders_.erase(record->id);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (!collider.record_) return;
    // Without this mark PrepareShape would keep the old shape as long as scale and convexity are
    // the same. The old shape stays in use until ApplyChanges gets to the id.
    collider.record_->shapeStale = true;
    unresolved_.push_back(collider.record_->id);
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    record->id = nextId_++;
    // The body starts with an empty compound and an inertia of (1,1,1). Neither reaches the
    // simulation: the rebuild queued below sets the real shape, mass and pose before the body
    // joins the world.
    record->compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass_, nullptr, record->compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_friction = kFriction;
    info.m_linearSleepingThreshold = kSleepSpeed;
    info.m_angularSleepingThreshold = kSleepAngularSpeed;
    record->body = std::make_unique<btRigidBody>(info);
    record->body->setUserIndex(static_cast<int>(ObjectKind::Body));
    record->body->setUserPointer(record.get());
    // Velocities set on the component before it was enabled carry over into the simulation.
    record->body->setLinearVelocity(ToBullet(rigidbody.velocity_));
    record->body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    rigidbody.record_ = record.get();
    rigidbody.world_ = this;
    // Taken before the move, which leaves the local pointer null; the record itself stays at the
    // same address in the map.
    BodyRecord& body = *record;
    bodies_.emplace(record->id, std::move(record));
    MarkRebuild(body);

    // Colliders already simulated below it now move with it.
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>()) {
        // Resolving again turns a static collider into a part or trigger of this body, and brings
        // in those left Out while it was disabled. A collider that is not in this world has no
        // record here to queue.
        if (collider->world_ == this) unresolved_.push_back(collider->record_->id);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    if (!body) return;
    // Constraints hold references to the Bullet body, so they must go before it does.
    BreakJointsOf(*body);
    if (body->inWorld) world_->removeRigidBody(body->body.get());
    for (ColliderRecord* part : body->parts) {
        if (InWorld(part->object.get())) world_->removeCollisionObject(part->object.get());
        part->object.reset();
        // The links to the body are cut by hand here, so that the later Resolve does not reach
        // through them into a compound that has been freed. The collider then becomes static or
        // joins another body.
        part->placement = Placement::Pending;
        part->body = nullptr;
        unresolved_.push_back(part->id);
    }
    rigidbody.record_ = nullptr;
    rigidbody.world_ = nullptr;
    // AddBody reads these, so a body that is switched on again starts from rest.
    rigidbody.velocity_ = glm::vec3(0.0f);
    rigidbody.angularVelocity_ = glm::vec3(0.0f);
    bodies_.erase(body->id);
}

// For changes that affect mass, shape or the body frame. The work waits for ApplyChanges, so
// several changes in a row cost one rebuild; a disabled body needs nothing, as enabling it queues
// a rebuild anyway.
void PhysicsWorld::BodyChanged(Rigidbody& rigidbody) {
    if (rigidbody.record_) MarkRebuild(*rigidbody.record_);
}

// Drag, gravity use and frozen axes need no rebuild, so they take effect at once.
void PhysicsWorld::MotionChanged(Rigidbody& rigidbody) {
    if (rigidbody.record_) ApplyMotionSettings(*rigidbody.record_);
}

// No constraint is made here; UpdateJoints forms it once the bodies it needs are in the world.
void PhysicsWorld::AddJoint(ConfigurableJoint& joint) {
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->id = nextId_++;
    joint.record_ = record.get();
    joint.world_ = this;
    joints_.emplace(record->id, std::move(record));
}

void PhysicsWorld::RemoveJoint(ConfigurableJoint& joint) {
    JointRecord* record = joint.record_;
    if (!record) return;
    BreakJoint(*record);
    joint.record_ = nullptr;
    joint.world_ = nullptr;
    joints_.erase(record->id);
}

// --- building ------------------------------------------------------------------------------

void PhysicsWorld::ApplyChanges() {
    if (!unresolved_.empty()) {
        // The queue is moved out before it is walked, so an id pushed meanwhile lands in a fresh
        // list and waits for the next call instead of upsetting this loop.
        std::vector<std::uint64_t> ids = std::move(unresolved_);
        unresolved_.clear();
        SortUnique(ids);
        for (const std::uint64_t id : ids) {
            if (const auto found = colliders_.find(id); found != colliders_.end())
                Resolve(*found->second);
        }
    }
    // Must follow the loop above, since Resolve and Detach queue rebuilds. A body that gained ten
    // colliders is rebuilt once here.
    if (!rebuilds_.empty()) {
        std::vector<std::uint64_t> ids = std::move(rebuilds_);
        rebuilds_.clear();
        SortUnique(ids);
        for (const std::uint64_t id : ids) {
            const auto found = bodies_.find(id);
            // The body may have been removed since it was queued, or may already have been
            // rebuilt.
            if (found != bodies_.end() && found->second->rebuild) Rebuild(*found->second);
        }
    }
}

void PhysicsWorld::Resolve(ColliderRecord& record) {
    // Starts from a clean slate: whatever the collider was before, it leaves its old object,
    // compound and parts list first.
    Detach(record);
    const Collider& collider = *record.collider;
    record.trigger = collider.isTrigger();
    record.layer = LayerMatrix::Clamp(collider.gameObject().layer());
    if (Rigidbody* rigidbody = collider.gameObject().GetComponentInParent<Rigidbody>()) {
        // A collider under a body that is not simulated is not simulated either.
        BodyRecord* body = rigidbody->world_ == this ? rigidbody->record_ : nullptr;
        // It stays out until something queues it again, as AddBody does for the colliders below a
        // body being enabled.
        if (!body) {
            record.placement = Placement::Out;
            return;
        }
        record.body = body;
        record.placement = record.trigger ? Placement::Trigger : Placement::Part;
        // Keeps parts sorted by id whatever order they arrive in: 5 goes between 3 and 9. Compound
        // children, and with them mass sums and contacts, then come out in the same order each
        // time.
        const auto at = std::lower_bound(
            body->parts.begin(), body->parts.end(), record.id,
            [](const ColliderRecord* part, std::uint64_t id) { return part->id < id; });
        body->parts.insert(at, &record);
        MarkRebuild(*body);
        return;
    }
    PlaceStatic(record);
}

void PhysicsWorld::Detach(ColliderRecord& record) {
    if (InWorld(record.object.get())) world_->removeCollisionObject(record.object.get());
    record.object.reset();
    if (BodyRecord* body = record.body) {
        // Triggers are not in the compound and add no mass, so their leaving needs no rebuild. A
        // solid part changes the centre of mass, and its shape must be taken out while the record
        // still holds it.
        if (record.placement == Placement::Part && record.shape.shape) {
            body->compound->removeChildShape(record.shape.shape.get());
            MarkRebuild(*body);
        }
        std::erase(body->parts, &record);
    }
    record.body = nullptr;
    record.placement = Placement::Pending;
}

// Reuses the shape while nothing it was built from has changed. Convexity counts too: a mesh that
// stood as static triangles needs a hull once it hangs under a body. Scales can be compared
// exactly because ChainScale repeats the same multiplications.
bool PhysicsWorld::PrepareShape(ColliderRecord& record, bool convex) {
    const glm::vec3 scale = ChainScale(record.collider->gameObject());
    if (!record.shapeStale && record.shape.shape && record.shapeScale == scale &&
        record.shapeConvex == convex) {
        return true;
    }
    record.shape = record.collider->BuildShape(scale, convex);
    record.shapeScale = scale;
    record.shapeConvex = convex;
    // A failed build clears the mark too, but the missing shape makes the next call try again.
    record.shapeStale = false;
    if (!record.shape.shape) return false;
    // Inside a compound this pointer is the way back from a child shape to its collider.
    record.shape.shape->setUserPointer(&record);
    return true;
}

void PhysicsWorld::PlaceStatic(ColliderRecord& record) {
    // Solid static geometry is built as it is, while a static trigger asks for a convex shape.
    // Without a usable shape the collider stays Out until it is queued again.
    if (!PrepareShape(record, record.trigger)) {
        record.placement = Placement::Out;
        return;
    }
    const Collider& collider = *record.collider;
    // Computed just as SyncStatics does it, so that an object standing still compares exactly
    // equal.
    record.placedPosition = collider.transform().TransformPoint(collider.shapeCenter());
    record.placedRotation = collider.transform().rotation();

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.shape.get());
    object->setUserIndex(static_cast<int>(ObjectKind::Collider));
    object->setUserPointer(&record);
    // With no contact response a trigger still yields contacts to report but pushes nothing.
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->setFriction(kFriction);
    object->setWorldTransform(ToBullet(record.placedPosition, record.placedRotation));
    // Static geometry only ever meets things that move.
    object->setActivationState(ISLAND_SLEEPING);
    // The mask leaves out the static group, so two walls form no pair at all; bodies and their
    // triggers join under the default group and do meet them.
    world_->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    record.object = std::move(object);
    // Static triggers get this placement as well; Placement::Trigger is kept for those that ride
    // on a body.
    record.placement = Placement::Static;
}

void PhysicsWorld::MarkRebuild(BodyRecord& body) {
    body.rebuild = true;
    rebuilds_.push_back(body.id);
}

void PhysicsWorld::Rebuild(BodyRecord& body) {
    body.rebuild = false;
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    // The old compound still points at shapes that PrepareShape may replace below, so the body
    // must be out of the world first.
    if (body.inWorld) world_->removeRigidBody(&rigid);
    body.inWorld = false;

    const GameObject& owner = rigidbody.gameObject();
    std::vector<MassPart> solids;
    // Indexed like the parts list. Entries of parts without a shape are not filled in, and the
    // second loop skips them by the same missing shape.
    std::vector<btTransform> poses(body.parts.size());
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        ColliderRecord& part = *body.parts[i];
        if (InWorld(part.object.get())) world_->removeCollisionObject(part.object.get());
        part.layer = LayerMatrix::Clamp(part.collider->gameObject().layer());
        if (!PrepareShape(part, true)) continue;
        const Collider& collider = *part.collider;
        // Relative to the owner and not to the world, so SyncStatics can compare it later and find
        // it unchanged however far the body has driven.
        poses[i] = PoseInAncestor(collider.gameObject(), collider.shapeCenter(), owner);
        part.placedPosition = ToGlm(poses[i].getOrigin());
        part.placedRotation = ToGlm(poses[i].getRotation());
        // Only solid parts count towards mass; a large trigger zone must not shift the balance of
        // a truck.
        if (part.placement == Placement::Part)
            solids.push_back({part.shape.shape.get(), poses[i], part.shape.volume});
    }

    std::optional<btVector3> centerOfMass;
    if (!rigidbody.automaticCenterOfMass_) centerOfMass = ToBullet(rigidbody.centerOfMass_);
    const MassProperties mass = ComputeMassProperties(solids, rigidbody.mass_, centerOfMass);
    // Bullet wants a body's origin at its centre of mass and its axes along the principal ones.
    // Parts are therefore moved by the inverse: with the centre at (0,1,0) and no turn, a part at
    // (0,3,0) sits at (0,2,0) in the body frame.
    body.principal = mass.frame;
    const btTransform toBody = mass.frame.inverse();

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solids.size()));
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        ColliderRecord& part = *body.parts[i];
        if (!part.shape.shape) continue;
        part.offset = toBody * poses[i];
        if (part.placement == Placement::Part)
            compound->addChildShape(part.offset, part.shape.shape.get());
    }
    // The body is pointed at the new compound before the next line frees the old one.
    rigid.setCollisionShape(compound.get());
    body.compound = std::move(compound);

    if (rigidbody.isKinematic_) {
        // Zero mass means that contacts and joints cannot push the body, and it may not fall
        // asleep since its object can move it at any time.
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setMassProps(rigidbody.mass_, mass.inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() &
                                ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // The state must be forced: a plain change is ignored while deactivation is disabled, so a
        // body that was kinematic would never sleep again.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    // The object's pose followed by the body frame. WriteBack undoes the second part, so the two
    // must use the same principal transform.
    const btTransform pose = ObjectPose(owner) * body.principal;
    rigid.setWorldTransform(pose);
    if (!body.placed) rigid.setInterpolationWorldTransform(pose);
    body.placed = true;
    // The inertia in world axes depends on the rotation just set.
    rigid.updateInertiaTensor();
    // Must come before the body is added: Bullet gives the world's gravity to added bodies unless
    // the flag set here forbids it.
    ApplyMotionSettings(body);
    world_->addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.inWorld = true;
    // The body now stands where its object does, so the next SyncBodies must not take this for a
    // move.
    body.syncedPosition = owner.transform().position();
    body.syncedRotation = owner.transform().rotation();

    for (ColliderRecord* part : body.parts) {
        if (part->placement != Placement::Trigger || !part->shape.shape) continue;
        // The object is kept across rebuilds, though the first loop took it out of the world. It
        // counts as kinematic and stays awake, so it goes on sensing while its body sleeps.
        if (!part->object) {
            part->object = std::make_unique<btCollisionObject>();
            part->object->setUserIndex(static_cast<int>(ObjectKind::Collider));
            part->object->setUserPointer(part);
            part->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
            part->object->forceActivationState(DISABLE_DEACTIVATION);
        }
        part->object->setCollisionShape(part->shape.shape.get());
        part->object->setWorldTransform(pose * part->offset);
        world_->addCollisionObject(part->object.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
    }

    // Joint frames sit in the body frame, which may have moved.
    for (auto& [id, joint] : joints_) {
        if (joint->own == &body || joint->connected == &body) joint->stale = true;
    }
}

void PhysicsWorld::ApplyMotionSettings(BodyRecord& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    // Bullet keeps (1 - damping) of the speed per second, so this form gives a decay of exp(-drag
    // * t) whatever the step length. A drag of 1 becomes a damping of about 0.63; negative drag
    // counts as none.
    rigid.setDamping(1.0f - std::exp(-std::max(rigidbody.drag_, 0.0f)),
                     1.0f - std::exp(-std::max(rigidbody.angularDrag_, 0.0f)));
    if (rigidbody.useGravity_) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(world_->getGravity());
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints frozen = rigidbody.constraints_;
    // A factor of 0 cancels whatever forces and impulses would add along that world axis, and 1
    // lets it through.
    const auto free = [frozen](RigidbodyConstraints axis) {
        return HasAny(frozen, axis) ? btScalar(0) : btScalar(1);
    };
    rigid.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                    free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                     free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
}

// --- joints --------------------------------------------------------------------------------

void PhysicsWorld::UpdateJoints() {
    for (auto& [id, joint] : joints_) {
        const ConfigurableJoint& component = *joint->joint;
        Rigidbody* ownRigidbody = component.GetComponent<Rigidbody>();
        BodyRecord* own =
            ownRigidbody && ownRigidbody->world_ == this ? ownRigidbody->record_ : nullptr;
        Rigidbody* other = component.connectedBody.get();
        BodyRecord* connected = other && other->world_ == this ? other->record_ : nullptr;
        // Settings are compared at each pass, so a joint whose fields were edited is formed anew
        // without anyone announcing it. The component's target is compared besides its record: a
        // named body that is not simulated has no record, just like no body at all, and the two
        // must not be confused.
        const bool current = joint->constraint && !joint->stale && joint->own == own &&
                             joint->connected == connected && joint->connectedRigidbody == other &&
                             joint->settings == static_cast<const JointSettings&>(component);
        if (current) continue;
        BreakJoint(*joint);
        // A joint needs its own body in the world and cannot hold a body to itself. If it names
        // another body, it waits for that one; if it names none, it holds on to the world, unless
        // it was released. Joints that are not ready are tried again at the next pass.
        const bool ready = own && own->inWorld && own != connected &&
                           (other ? connected && connected->inWorld : !joint->released);
        if (ready) FormJoint(*joint, *own, connected);
    }
}

void PhysicsWorld::FormJoint(JointRecord& joint, BodyRecord& own, BodyRecord* connected) {
    ConfigurableJoint& component = *joint.joint;
    const Transform& transform = component.transform();
    const glm::vec3 pivot = transform.TransformPoint(component.anchor);
    const btQuaternion axes = ToBullet(transform.rotation());

    btRigidBody& bodyA = *own.body;
    // A constraint needs two bodies, so a joint to the world uses Bullet's immovable one. It sits
    // at the origin without a turn, which makes the connected anchor a world position.
    btRigidBody* bodyB = &btTypedConstraint::getFixedBody();
    glm::vec3 pivotB = component.connectedAnchor;
    if (connected) {
        bodyB = connected->body.get();
        const Transform& other = connected->rigidbody->transform();
        // Kept in the other object's own space, so it can be turned back into a world point even
        // if that object has moved.
        if (component.autoConfigureConnectedAnchor)
            component.connectedAnchor = other.InverseTransformPoint(pivot);
        pivotB = other.TransformPoint(component.connectedAnchor);
    } else if (component.autoConfigureConnectedAnchor) {
        component.connectedAnchor = pivot;
        pivotB = pivot;
    }
    // Frames from the poses the game sees: a kinematic body moved this frame only gets there
    // during the coming step.
    const btTransform frameA = ObjectPose(own.rigidbody->gameObject()) * own.principal;
    const btTransform frameB =
        connected ? ObjectPose(connected->rigidbody->gameObject()) * connected->principal
                  : bodyB->getCenterOfMassTransform();
    // Both frames describe the joint in its body's own space: with the body at x = 2 and the pivot
    // at x = 5, the origin here is x = 3. They share the same axes, so the pose at forming is the
    // zero from which angles are limited.
    const btTransform inA = frameA.inverse() * btTransform(axes, ToBullet(pivot));
    const btTransform inB = frameB.inverse() * btTransform(axes, ToBullet(pivotB));

    auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(bodyA, *bodyB, inA, inB,
                                                                       OrderFor(component));
    const auto x = LinearRange(component.xMotion, component.linearLimit);
    const auto y = LinearRange(component.yMotion, component.linearLimit);
    const auto z = LinearRange(component.zMotion, component.linearLimit);
    constraint->setLinearLowerLimit(btVector3(x.first, y.first, z.first));
    constraint->setLinearUpperLimit(btVector3(x.second, y.second, z.second));
    const auto pitch = AngularRange(component.angularXMotion, component.lowAngularXLimit,
                                    component.highAngularXLimit);
    // Y and Z have one limit each, used both ways: 30 means from -30 to 30 degrees. X has separate
    // ends.
    const auto yaw =
        AngularRange(component.angularYMotion, -component.angularYLimit, component.angularYLimit);
    const auto roll =
        AngularRange(component.angularZMotion, -component.angularZLimit, component.angularZLimit);
    constraint->setAngularLowerLimit(btVector3(pitch.first, yaw.first, roll.first));
    constraint->setAngularUpperLimit(btVector3(pitch.second, yaw.second, roll.second));
    // Axes 0 to 2 are linear and 3 to 5 angular.
    for (int axis = 0; axis < 6; ++axis)
        constraint->setParam(BT_CONSTRAINT_STOP_ERP, kJointStopErp, axis);

    // Bullet's second argument switches collision between the linked bodies off, hence the
    // negation.
    world_->addConstraint(constraint.get(), !component.enableCollision);
    joint.constraint = std::move(constraint);
    joint.own = &own;
    joint.connected = connected;
    joint.connectedRigidbody = connected ? connected->rigidbody : nullptr;
    // Copied after the automatic anchor was written into the component; copied earlier, it would
    // differ at the next comparison and the joint would be formed again every step.
    joint.settings = component;
    joint.stale = false;
    joint.released = false;
}

// Harmless on a joint that has no constraint. With its own body cleared, UpdateJoints will see it
// as not current.
void PhysicsWorld::BreakJoint(JointRecord& joint) {
    if (joint.constraint) world_->removeConstraint(joint.constraint.get());
    joint.constraint.reset();
    joint.own = nullptr;
    joint.connected = nullptr;
    joint.connectedRigidbody = nullptr;
}

void PhysicsWorld::BreakJointsOf(const BodyRecord& body) {
    for (auto& [id, joint] : joints_) {
        if (joint->own == &body || joint->connected == &body) {
            // The mark stays once set, until the joint is formed again. Losing its own body does
            // not set it: the joint may form again when that body returns.
            joint->released = joint->released || joint->connected == &body;
            BreakJoint(*joint);
            joint->stale = true;
        }
    }
}

// --- stepping ------------------------------------------------------------------------------

void PhysicsWorld::BeginFrame() {
    // A frame may run several fixed steps, and walking every collider is costly, so the first of
    // them does it for all.
    staticsDue_ = true;
}

void PhysicsWorld::FixedStep(double stepSeconds) {
    // Also turns away a step that is not a number.
    if (!(stepSeconds > 0)) return;
    if (staticsDue_) {
        // Must precede ApplyChanges, because it only queues colliders whose scale changed and
        // bodies whose parts shifted.
        SyncStatics();
        staticsDue_ = false;
    }
    ApplyChanges();
    UpdateJoints();
    const auto step = static_cast<btScalar>(stepSeconds);
    SyncBodies(step);
    // With zero substeps Bullet advances by exactly the given time in one go, keeping no remainder
    // of its own.
    world_->stepSimulation(step, 0, step);
    WriteBack();
    boundsStale_ = true;
    // Comes after the poses are written back, so the transforms already show the outcome of the
    // step when contacts are reported.
    reporter_->Gather(*dispatcher_);
    reporter_->Report();
}

void PhysicsWorld::SyncTransforms() {
    SyncStatics();
    ApplyChanges();
    UpdateJoints();
    // Without time to travel in, moved kinematic bodies are put straight at their new place.
    SyncBodies(0);
    boundsStale_ = true;
}

void PhysicsWorld::SyncStatics() {
    for (auto& [id, record] : colliders_) {
        const Collider& collider = *record->collider;
        const GameObject& object = collider.gameObject();
        const int layer = LayerMatrix::Clamp(object.layer());
        switch (record->placement) {
            case Placement::Static: {
                if (layer != record->layer) {
                    record->layer = layer;
                    // The old contacts were accepted for the old layer; cleared and woken, the
                    // pairs are looked at again.
                    ForgetContactsOf(record->object.get());
                }
                if (ChainScale(object) != record->shapeScale) {
                    // Scale is built into the shape, so moving the object is not enough; Resolve
                    // makes both anew from the current transform.
                    unresolved_.push_back(id);
                    break;
                }
                const glm::vec3 position =
                    collider.transform().TransformPoint(collider.shapeCenter());
                const glm::quat rotation = collider.transform().rotation();
                if (position == record->placedPosition && rotation == record->placedRotation) break;
                record->placedPosition = position;
                record->placedRotation = rotation;
                record->object->setWorldTransform(ToBullet(position, rotation));
                // The world does not refresh the bounds of static objects by itself, so without
                // this rays and bodies would still meet it at its old place.
                world_->updateSingleAabb(record->object.get());
                break;
            }
            case Placement::Part:
            case Placement::Trigger: {
                BodyRecord& body = *record->body;
                if (layer != record->layer) {
                    record->layer = layer;
                    ForgetContactsOf(body.body.get());
                    if (record->object) ForgetContactsOf(record->object.get());
                }
                // A waiting rebuild reads all poses and scales afresh, so there is nothing to
                // compare.
                if (body.rebuild) break;
                const btTransform relative =
                    PoseInAncestor(object, collider.shapeCenter(), body.rigidbody->gameObject());
                if (ToGlm(relative.getOrigin()) != record->placedPosition ||
                    ToGlm(relative.getRotation()) != record->placedRotation ||
                    ChainScale(object) != record->shapeScale) {
                    // Reached when a part moved within its body, for instance a door swung by its
                    // own transform. That shifts the centre of mass, so the whole body is rebuilt.
                    MarkRebuild(body);
                }
                break;
            }
            case Placement::Pending:
            case Placement::Out:
                break;
        }
    }
}

void PhysicsWorld::SyncBodies(btScalar step) {
    for (auto& [id, body] : bodies_) {
        if (!body->inWorld) continue;
        btRigidBody& rigid = *body->body;
        const Transform& transform = body->rigidbody->transform();
        const glm::vec3 position = transform.position();
        const glm::quat rotation = transform.rotation();
        // The synced pose is what the body last wrote or read, so any difference means that
        // someone else moved the object.
        const bool moved = position != body->syncedPosition || rotation != body->syncedRotation;
        if (rigid.isKinematicObject()) {
            // It travels there during the step (DynamicsWorld.h), unless it was put too far
            // away to have got there by driving, or there is no step to travel in.
            body->target =
                moved ? ToBullet(position, rotation) * body->principal : rigid.getWorldTransform();
            btVector3 linear(0, 0, 0);
            btVector3 angular(0, 0, 0);
            if (moved && step > 0) {
                const btTransform& start = rigid.getWorldTransform();
                // The velocity that covers the way within the step: 0.1 m in 0.02 s gives 5 m/s,
                // and contacts push with that speed.
                linear = (body->target.getOrigin() - start.getOrigin()) / step;
                angular = AngularVelocity(start.getRotation(), body->target.getRotation(), step);
            }
            // At a step of 0.02 s the limit is 4 m. A jump has its speed cleared, so that things
            // near the new place are not struck at hundreds of metres a second.
            if (moved && (step <= 0 || linear.length() > kTeleportSpeed)) {
                rigid.setWorldTransform(body->target);
                linear.setZero();
                angular.setZero();
            }
            rigid.setLinearVelocity(linear);
            rigid.setAngularVelocity(angular);
        } else if (moved) {
            // A dynamic body moved by hand is put there.
            const btTransform pose = ToBullet(position, rotation) * body->principal;
            rigid.setWorldTransform(pose);
            rigid.setInterpolationWorldTransform(pose);
            // A sleeping body would hang where it was put. Its velocity is left as it was.
            rigid.activate(true);
        }
        body->syncedPosition = position;
        body->syncedRotation = rotation;
        // Taken after any wake above. WriteBack leaves bodies alone that were asleep here, so
        // resting objects do not creep through repeated rounding.
        body->wasActive = rigid.isActive();
        body->stepVelocity = rigid.getLinearVelocity();
        body->stepAngularVelocity = rigid.getAngularVelocity();
        body->stepCenter = rigid.getCenterOfMassPosition();
        for (ColliderRecord* part : body->parts) {
            // Triggers are separate objects that Bullet does not move with the body, so they are
            // set to where it stands as the step begins.
            if (part->placement == Placement::Trigger && part->object)
                part->object->setWorldTransform(rigid.getWorldTransform() * part->offset);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& [id, body] : bodies_) {
        btRigidBody& rigid = *body->body;
        if (!body->inWorld) continue;
        if (rigid.isKinematicObject()) {
            // Put exactly on target, so integration error does not build up. The transform is not
            // written, because a kinematic object leads and its body follows.
            rigid.setWorldTransform(body->target);
            rigid.setInterpolationWorldTransform(body->target);
            continue;
        }
        if (!body->wasActive) continue;
        // Takes the body frame off again to get from the centre of mass back to the object's own
        // origin.
        const btTransform pose = rigid.getWorldTransform() * body->principal.inverse();
        Transform& transform = body->rigidbody->transform();
        transform.SetPosition(ToGlm(pose.getOrigin()));
        transform.SetRotation(ToGlm(pose.getRotation()));
        // Read back, so that rounding in the parent chain is not taken for a teleport.
        body->syncedPosition = transform.position();
        body->syncedRotation = transform.rotation();
    }
}

// Empties the contacts of one object, or of all when given nullptr. Manifolds are cleared but not
// released, so the count and the indices hold throughout the loop.
void PhysicsWorld::ForgetContactsOf(const btCollisionObject* object) {
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const auto* a = manifold->getBody0();
        const auto* b = manifold->getBody1();
        if (object && a != object && b != object) continue;
        dispatcher_->clearManifold(manifold);
        // Resting bodies look again; statics ignore being woken.
        const_cast<btCollisionObject*>(a)->activate();
        const_cast<btCollisionObject*>(b)->activate();
    }
}

// The first query after a step or sync pays for the refresh and later ones reuse it.
void PhysicsWorld::RefreshBounds() {
    if (!boundsStale_) return;
    world_->updateAabbs();
    boundsStale_ = false;
}

// --- queries -------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    const float length = glm::length(direction);
    // A direction of zero length points nowhere. Written this way, the tests also refuse values
    // that are not numbers.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    // Makes colliders enabled since the last step visible to the ray. Objects that were merely
    // moved are still found at their last synced place; SyncTransforms brings those up to date.
    ApplyChanges();
    RefreshBounds();
    const float reach = std::min(maxDistance, kFarthestRay);
    const btVector3 from = ToBullet(origin);
    // The direction may have any length: (0,0,2) with a reach of 10 is multiplied by 5 and ends 10
    // m away. A hit at fraction 0.25 then lies at 2.5 m.
    const btVector3 to = ToBullet(origin + direction * (reach / length));
    RayQuery query(QueryFilter(layerMask, triggers));
    CastRay(*world_, from, to, query);
    if (!query.hit) return std::nullopt;
    RaycastHit hit;
    hit.point = ToGlm(from.lerp(to, query.m_closestHitFraction));
    hit.normal = ToGlm(query.normal.safeNormalize());
    hit.distance = query.m_closestHitFraction * reach;
    hit.collider = query.hit->collider;
    return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> colliders;
    if (!(radius >= 0)) return colliders;
    ApplyChanges();
    RefreshBounds();
    // A radius of zero is allowed and becomes a tenth of a millimetre, so that the probe still has
    // a size.
    btSphereShape sphere(std::max(radius, 1.0e-4f));
    // The probe is not added to the world and carries no record, so it cannot turn up as a
    // collider itself.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapQuery query(probe, QueryFilter(layerMask, triggers));
    world_->contactTest(&probe, query);
    // A collider can be reported more than once. Ids are unique, so sorting by them puts repeats
    // side by side for removal and gives callers the same order each time.
    std::sort(query.found.begin(), query.found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
    colliders.reserve(query.found.size());
    for (const ColliderRecord* record : query.found)
        colliders.push_back(record->collider);
    return colliders;
}

}  // namespace lh
