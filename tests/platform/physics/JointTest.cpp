/*
 * Checks ConfigurableJoint as a hitch, first alone and then in a moving rig. The small fixture
 * holds a trailer to a fixed kinematic body and twists it against its angular limits, also after a
 * settings change and after that body is destroyed. The larger one drives a rig through straight,
 * curve and straight: in FixedUpdate Driver moves the tractor and Axle pushes on the trailer's
 * wheels, so the turn reaches the trailer through the hitch. The test samples gap, roll and
 * articulation after each frame.
 */
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

// Rotation of one object relative to another, in degrees about each of the other's axes.
glm::vec3 RelativeDegrees(const GameObject& base, const GameObject& moved) {
    const glm::quat relative =
        glm::inverse(base.transform().rotation()) * moved.transform().rotation();
    // glm takes the y angle from an arcsine, so it stays within 90 degrees either way and a wider
    // turn about y would read as less. A free axis is only asked to pass 30.
    return glm::degrees(glm::eulerAngles(relative));
}

// A fifth-wheel hitch on a body held to a fixed kinematic one.
class JointLimitTest : public PhysicsTest,
                       public ::testing::WithParamInterface<std::pair<int, float>> {
  protected:
    JointLimitTest() {
        base_ = &Box("Tractor", {0, 0, 0});
        base_->GetComponent<Rigidbody>()->SetKinematic(true);
        trailer_ = &Box("Trailer", {0, 0, 3}, {1, 1, 4});
        trailer_->GetComponent<Rigidbody>()->SetUseGravity(false);
        hitch_ = &trailer_->AddComponent<ConfigurableJoint>();
        hitch_->connectedBody = base_->GetComponent<Rigidbody>();
        // In the trailer's own space: 3 - 2.5 puts the pivot at z = 0.5, on the face of the
        // tractor's unit box and half a metre ahead of the trailer's front.
        hitch_->anchor = {0, 0, -2.5f};
        hitch_->angularXMotion = JointMotion::Limited;
        hitch_->lowAngularXLimit = -10;
        hitch_->highAngularXLimit = 10;
        hitch_->angularZMotion = JointMotion::Limited;
        hitch_->angularZLimit = 5;
    }

    GameObject* base_ = nullptr;
    GameObject* trailer_ = nullptr;
    ConfigurableJoint* hitch_ = nullptr;
};

// Each axis twisted hard for two seconds: (axis, the most it may turn; 0 for free).
TEST_P(JointLimitTest, HoldsEachAxisAsSet) {
    const auto [axis, limit] = GetParam();
    Frames(1);
    ASSERT_TRUE(hitch_->formed());
    glm::vec3 torque(0.0f);
    torque[axis] = 3;
    for (int i = 0; i < 100; ++i) {
        // Added again before each frame, so the push is still on when the angle is read and a
        // limited axis must be resting against its stop.
        trailer_->GetComponent<Rigidbody>()->AddTorque(torque, ForceMode::Acceleration);
        Frames(1);
    }
    const float turned = std::abs(RelativeDegrees(*base_, *trailer_)[axis]);
    if (limit > 0) {
        EXPECT_NEAR(turned, limit, 0.3f);
    } else {
        EXPECT_GT(turned, 30.0f);
    }
    // Both anchors, taken to world space, must meet within 1 mm. The test sets no connectedAnchor,
    // so the value the joint holds is checked too.
    const glm::vec3 pivot = trailer_->transform().TransformPoint(hitch_->anchor);
    EXPECT_LT(glm::distance(pivot, base_->transform().TransformPoint(hitch_->connectedAnchor)),
              1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Axes, JointLimitTest,
                         ::testing::Values(std::pair{0, 10.0f}, std::pair{1, 0.0f},
                                           std::pair{2, 5.0f}),
                         [](const auto& instance) {
                             return std::string("XYZ").substr(
                                 static_cast<std::size_t>(instance.param.first), 1);
                         });

TEST_F(JointLimitTest, ReformsWhenItsSettingsChange) {
    Frames(1);
    // Changed after the joint has formed and with no call to tell it, so the joint has to notice
    // by itself. The same torque takes a free y axis past 30 degrees.
    hitch_->angularYMotion = JointMotion::Locked;
    for (int i = 0; i < 100; ++i) {
        trailer_->GetComponent<Rigidbody>()->AddTorque({0, 3, 0}, ForceMode::Acceleration);
        Frames(1);
    }
    EXPECT_LT(std::abs(RelativeDegrees(*base_, *trailer_).y), 0.3f);
}

TEST_F(JointLimitTest, LetsGoWhenTheConnectedBodyGoes) {
    Frames(1);
    world().Destroy(*base_);
    Frames(1);
    EXPECT_FALSE(hitch_->formed());
    // With gravity off and nothing holding it, 5 m/s for one second takes the trailer from z = 3
    // to 8.
    trailer_->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    Simulate(1);
    EXPECT_FALSE(hitch_->formed());
    EXPECT_NEAR(trailer_->transform().position().z, 8.0f, 0.1f);
}

// 25 m/s on a 150 m radius is 1/6 rad/s, so the 6 s curve turns the tractor by one radian, about
// 57 degrees. The run then leaves 3 s, or 75 m, of straight road.
constexpr float kSpeed = 25.0f;
constexpr float kRadius = 150.0f;
constexpr double kStraight = 1.0;
constexpr double kCurve = 6.0;
constexpr double kRun = 10.0;

float Yaw(const Transform& transform) {
    const glm::vec3 forward = transform.forward();
    return std::atan2(forward.x, forward.z);
}

// Drives its body along a road at a steady speed: straight, a left curve, straight again.
class Driver : public Component {
  public:
    double time = 0;

    float YawRate() const {
        return time > kStraight && time <= kStraight + kCurve ? kSpeed / kRadius : 0.0f;
    }

  protected:
    void FixedUpdate() override {
        const auto dt = static_cast<float>(engine().clock().FixedDeltaTime());
        time += dt;
        Rigidbody& body = *GetComponent<Rigidbody>();
        if (body.isKinematic()) {
            // Turn first, then move, so that the step runs along the new heading.
            transform().SetRotation(glm::angleAxis(YawRate() * dt, glm::vec3(0, 1, 0)) *
                                    transform().rotation());
            transform().SetPosition(transform().position() + transform().forward() * kSpeed * dt);
        } else {
            // Written every step, so whatever the hitch did to the tractor's speed or spin is
            // overwritten and the trailer's drag cannot build up.
            body.SetVelocity(transform().forward() * kSpeed);
            body.SetAngularVelocity({0, YawRate(), 0});
        }
    }
};

// The trailer's rear axle: two wheels on springs over a flat road, whose tyres resist
// sliding sideways.
class Axle : public Component {
  public:
    glm::vec3 center{0.0f};
    float track = 2.2f;
    float road = 0.0f;
    float grip = 1.5e5f;       // per wheel, newtons per metre per second of side slip
    float stiffness = 5.0e5f;  // per wheel, newtons per metre
    float damping = 1.2e5f;    // per wheel, newtons per metre per second

  protected:
    void FixedUpdate() override {
        Rigidbody& body = *GetComponent<Rigidbody>();
        for (const float side : {-0.5f, 0.5f}) {
            const glm::vec3 at = transform().TransformPoint(center + glm::vec3(side * track, 0, 0));
            const glm::vec3 velocity = body.GetPointVelocity(at);
            const glm::vec3 right = transform().right();
            const float slip = glm::dot(velocity, right);
            // The spring works both ways from road height: 1 mm below gives 500 N up, 1 mm above
            // gives 500 N down. Since each wheel is pushed at its own place, the pair also resists
            // roll.
            const float lift = -stiffness * (at.y - road) - damping * velocity.y;
            body.AddForceAtPosition(-grip * slip * right + glm::vec3(0, lift, 0), at);
        }
    }
};

struct HitchCase {
    const char* name;
    double step;
    bool kinematicTractor;
};

// An 8 t tractor dragging a 30 t trailer by its kingpin at 25 m/s.
class HitchTest : public PhysicsTest, public ::testing::WithParamInterface<HitchCase> {
  protected:
    HitchTest() {
        // Reading the parameter while constructing ties this fixture to TEST_P; a plain TEST_F on
        // it would have none to read.
        SetStep(GetParam().step);
        tractor_ = &Box("Tractor", {0, 1.5f, 0}, {2.5f, 2, 6});
        Rigidbody& tractorBody = *tractor_->GetComponent<Rigidbody>();
        tractorBody.SetMass(8000);
        tractorBody.SetUseGravity(false);
        tractorBody.SetKinematic(GetParam().kinematicTractor);
        // Its own wheels keep it upright on the road.
        tractorBody.SetConstraints(RigidbodyConstraints::FreezeRotationX |
                                   RigidbodyConstraints::FreezeRotationZ);
        tractorBody.SetVelocity({0, 0, kSpeed});
        driver_ = &tractor_->AddComponent<Driver>();

        // This box spans z -14 to -1 and the tractor's -3 to 3, so they overlap from the start;
        // contact between the two would fight the hitch.
        trailer_ = &Box("Trailer", {0, 2, -7.5f}, {2.5f, 3, 13});
        Rigidbody& trailerBody = *trailer_->GetComponent<Rigidbody>();
        trailerBody.SetMass(30000);
        trailerBody.SetUseGravity(false);
        trailerBody.SetVelocity({0, 0, kSpeed});
        Axle& axle = trailer_->AddComponent<Axle>();
        // The trailer's height of 2 less 1.5 puts the wheels at y = 0.5, level with the road set
        // below, so the springs start without load.
        axle.center = {0, -1.5f, -5};
        axle.road = 0.5f;

        hitch_ = &trailer_->AddComponent<ConfigurableJoint>();
        hitch_->connectedBody = &tractorBody;
        hitch_->anchor = {0, -1, 5.5f};  // the kingpin, over the tractor's rear
        hitch_->angularXMotion = JointMotion::Limited;
        hitch_->lowAngularXLimit = -10;
        hitch_->highAngularXLimit = 10;
        hitch_->angularZMotion = JointMotion::Limited;
        hitch_->angularZLimit = 5;
    }

    float Gap() const {
        return glm::distance(tractor_->transform().TransformPoint(hitch_->connectedAnchor),
                             trailer_->transform().TransformPoint(hitch_->anchor));
    }
    // How far the trailer has swung out of line behind the tractor, in degrees.
    float Articulation() const {
        return glm::degrees(Yaw(tractor_->transform()) - Yaw(trailer_->transform()));
    }

    GameObject* tractor_ = nullptr;
    GameObject* trailer_ = nullptr;
    Driver* driver_ = nullptr;
    ConfigurableJoint* hitch_ = nullptr;
};

TEST_P(HitchTest, TrailerFollowsThroughACurveAttachedAndWithoutSwaying) {
    float worstGap = 0;
    float worstRoll = 0;
    float settledLow = 1e9f;
    float settledHigh = -1e9f;
    float yawRateGap = 0;
    // Swaying turns the articulation back and forth; following only swings out and back.
    int turns = 0;
    float last = 0;
    float lastChange = 0;
    const int steps = static_cast<int>(std::lround(kRun / step()));
    for (int i = 0; i < steps; ++i) {
        Frames(1);
        worstGap = std::max(worstGap, Gap());
        worstRoll = std::max(worstRoll, std::abs(RelativeDegrees(*tractor_, *trailer_).z));
        const float angle = Articulation();
        // last moves only once the angle is more than 0.01 degrees away from it, so jitter is not
        // counted but slow drift is. The first change is multiplied by 0 and adds no turn; going
        // from 0 to 4 degrees and back counts one.
        if (std::abs(angle - last) > 0.01f) {
            const float change = angle - last;
            if (change * lastChange < 0) ++turns;
            lastChange = change;
            last = angle;
        }
        const double t = driver_->time;
        // From 5 s to 7 s, the end of the curve, when the swing out should be over. The axle is
        // 10.5 m behind the kingpin, which on a 150 m radius makes a lag of roughly 4 degrees.
        if (t > kStraight + kCurve - 2 && t < kStraight + kCurve) {
            settledLow = std::min(settledLow, angle);
            settledHigh = std::max(settledHigh, angle);
            // In rad/s, beside a turn of about 0.167. Driver gives a kinematic tractor no angular
            // velocity, so its body must report one from its movement for this to stay small.
            yawRateGap = std::max(
                yawRateGap, std::abs(trailer_->GetComponent<Rigidbody>()->angularVelocity().y -
                                     tractor_->GetComponent<Rigidbody>()->angularVelocity().y));
        }
    }
    ASSERT_TRUE(hitch_->formed());
    EXPECT_LT(worstGap, 0.003f);
    EXPECT_LE(turns, 2);
    // Through the curve the trailer swings out to a steady angle and turns with the tractor.
    EXPECT_GT(settledLow, 1.0f);
    EXPECT_LT(settledHigh - settledLow, 0.1f);
    EXPECT_LT(yawRateGap, 0.005f);
    // Back on the straight it has lined up behind it again.
    EXPECT_LT(std::abs(Articulation()), 0.2f);
    EXPECT_LT(worstRoll, 5.5f);
    EXPECT_LT(std::abs(trailer_->transform().forward().y), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Rigs, HitchTest,
                         ::testing::Values(HitchCase{"DrivenTractor", 0.02, false},
                                           HitchCase{"KinematicTractor", 0.02, true},
                                           HitchCase{"DrivenTractorFineStep", 0.005, false},
                                           HitchCase{"KinematicTractorFineStep", 0.005, true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace lh::test
