#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class Spline;

// Which way the object faces along the spline: along its tangent or against it.
enum class SplineAxis { Forward, Backward };

// Moves its own object along a spline: to a relative position, and on from there at a speed.
// Every frame it puts the object on the spline at that position.
class SplineController : public Component {
  public:
    Ref<Spline> spline;
    float position = 0;  // relative: 0 at the spline's start .. 1 at its end
    float speed = 0;     // metres of spline per scaled second; negative runs toward the start
    bool loop = false;   // running off one end goes on from the other; otherwise it stops there
    bool orient = true;  // turns the object along the spline
    SplineAxis axis = SplineAxis::Forward;

    // Moves the object to a relative position at once.
    void SetStartPosition(float relative);
    // Turns the object along the spline at its position: its forward axis along the tangent
    // (against it for Backward), its up axis toward the spline's.
    void ComputeOrientation();

    void Fields(FieldReader& fields) override;

  protected:
    void Update() override;

  private:
    void Place();
};

}  // namespace lh
