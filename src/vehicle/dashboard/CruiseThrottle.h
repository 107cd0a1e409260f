#pragma once

namespace lh {

// The throttle the control scheme hands to the truck instead of the gas pedal while the
// truck's cruise-control flag is on. The control scheme on "UI/Controls" implements it; cruise
// control sets and trims the value, 0..1.
class CruiseThrottle {
  public:
    virtual ~CruiseThrottle() = default;

    virtual float cruiseThrottle() const = 0;
    virtual void SetCruiseThrottle(float throttle) = 0;
};

}  // namespace lh
