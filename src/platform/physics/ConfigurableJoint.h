#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class PhysicsWorld;
class Rigidbody;
struct JointRecord;

// How freely a joint lets one axis move.
enum class JointMotion { Locked, Limited, Free };

// Everything about a joint but the body it holds on to. Axes are the joint object's own:
// x across (pitch), y up (yaw), z along (roll).
struct JointSettings {
    // The pivot in this object's space.
    glm::vec3 anchor{0.0f};
    // The pivot in the connected body's space, or in the world without one. With automatic
    // configuration it is set, when the joint forms, to wherever the anchor is then.
    glm::vec3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;

    JointMotion xMotion = JointMotion::Locked;
    JointMotion yMotion = JointMotion::Locked;
    JointMotion zMotion = JointMotion::Locked;
    // Metres either way along a limited axis.
    float linearLimit = 0.0f;

    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;
    // Degrees; pitch may be limited unevenly, yaw and roll alike either way.
    float lowAngularXLimit = -45.0f;
    float highAngularXLimit = 45.0f;
    float angularYLimit = 45.0f;
    float angularZLimit = 45.0f;

    // Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    bool operator==(const JointSettings&) const = default;
};

// Holds its object's Rigidbody to another body (or to the world) at a pivot, with each axis
// locked, limited or free: a fifth-wheel hitch locks the three positions, frees yaw and
// limits pitch and roll. The joint forms once both bodies are simulated and re-forms when
// its settings or connected body change; the relative pose at that moment is its rest pose.
// When the connected body is destroyed or disabled the joint lets go, and holds again when
// the body comes back or another is connected.
class ConfigurableJoint : public Component, public JointSettings {
  public:
    ~ConfigurableJoint() override;

    // nullptr holds the body to the world.
    Ref<Rigidbody> connectedBody;

    // Whether the joint is currently holding the bodies together.
    bool formed() const;

    void Fields(FieldReader& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    JointRecord* record_ = nullptr;
};

}  // namespace lh
