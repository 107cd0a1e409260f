/*
 * Loads a joint's settings and registers the joint with the engine's PhysicsWorld while it is
 * enabled. The world side is seen through record_ and world_: formed reads the first, and
 * OnDisable leaves through the second.
 */
#include "platform/physics/ConfigurableJoint.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lh {

namespace {

void ReadMotion(FieldReader& fields, std::string_view name, JointMotion& motion) {
    fields.Enum(name, motion,
                {{"Locked", JointMotion::Locked},
                 {"Limited", JointMotion::Limited},
                 {"Free", JointMotion::Free}});
}

}  // namespace

ConfigurableJoint::~ConfigurableJoint() = default;

// A record alone is not enough: the joint counts as formed only while its record also holds a
// constraint.
bool ConfigurableJoint::formed() const {
    return record_ && record_->constraint;
}

void ConfigurableJoint::Fields(FieldReader& fields) {
    fields("connectedBody", connectedBody)("anchor", anchor)("connectedAnchor", connectedAnchor)(
        "autoConfigureConnectedAnchor", autoConfigureConnectedAnchor)("linearLimit", linearLimit)(
        "lowAngularXLimit", lowAngularXLimit)("highAngularXLimit", highAngularXLimit)(
        "angularYLimit", angularYLimit)("angularZLimit", angularZLimit)("enableCollision",
                                                                        enableCollision);
    // Each of the six axes, three linear and three angular, has its own motion, so one joint can
    // lock some, limit others and leave the rest free.
    ReadMotion(fields, "xMotion", xMotion);
    ReadMotion(fields, "yMotion", yMotion);
    ReadMotion(fields, "zMotion", zMotion);
    ReadMotion(fields, "angularXMotion", angularXMotion);
    ReadMotion(fields, "angularYMotion", angularYMotion);
    ReadMotion(fields, "angularZMotion", angularZMotion);
}

void ConfigurableJoint::OnEnable() {
    // An engine without a PhysicsWorld is accepted: the joint is then simply not added.
    if (PhysicsWorld* world = engine().Get<PhysicsWorld>()) world->AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

}  // namespace lh
