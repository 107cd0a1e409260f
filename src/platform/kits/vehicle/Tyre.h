#pragma once

namespace lh {

// What acts on one tyre's contact patch during a physics step. Speeds are the patch's
// over the ground along the wheel's heading (longitudinal) and across it (lateral).
struct TyreInput {
    float load = 0.0f;      // newtons pressing the tyre on the road
    float friction = 0.9f;  // grip coefficient of tyre and road
    float longSpeed = 0.0f;
    float latSpeed = 0.0f;
    float drive = 0.0f;       // newtons the driveline pushes along the heading
    float brakeLimit = 0.0f;  // newtons the brakes can hold the wheel against
    float resistance = 0.0f;  // newtons of rolling resistance and engine drag against motion
};

struct TyreForces {
    float longitudinal = 0.0f;
    float lateral = 0.0f;
    bool sliding = false;  // past the grip of the road
};

// A tyre as a patch of rubber that deflects before it slides. The deflection is a spring
// scaled to the tyre's load, so a braked wheel holds a parked rig instead of creeping, and a
// rolling wheel sheds its side deflection over a relaxation length, which gives a cornering
// stiffness at speed that does not explode at a standstill. All forces stay within the
// friction circle of the load. The law depends on the state alone, never on the step, so a
// rig behaves alike at any step length and does not hop when the step changes.
class Tyre {
  public:
    TyreForces Step(const TyreInput& input, float dt);
    // Off the ground: the rubber springs back.
    void Reset();

    float longDeflection() const { return longDeflection_; }
    float latDeflection() const { return latDeflection_; }

  private:
    float longDeflection_ = 0.0f;
    float latDeflection_ = 0.0f;
};

}  // namespace lh
