/*
 * Trims the cruise throttle by one step from its last value; without a positive maxSpeed only the
 * nudges apply, which avoids dividing by zero.
 */
#include "vehicle/dashboard/CruiseKeeper.h"

namespace lh {

float KeepCruiseThrottle(float throttle, float speed, float ccSpeed, float maxSpeed) {
    if (speed > ccSpeed + 3) throttle -= 0.03f;
    if (speed < ccSpeed - 3) throttle += 0.03f;
    if ((speed > ccSpeed + 10 || speed < ccSpeed - 3) && maxSpeed > 0) throttle = speed / maxSpeed;
    return throttle;
}

}  // namespace lh
