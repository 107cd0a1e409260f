#pragma once

#include "platform/core/Component.h"

namespace lh {

class TrafficNetwork;

enum class TrafficLightState { Green, Amber, Red };

// A signal at a stop line. Its object stands where the traffic it controls stops, facing that
// traffic: the cars it stops drive towards it, against its forward axis, on a lane that passes
// within reach of it. It runs its own cycle in scaled game time, green, then amber, then red,
// starting offsetSeconds into the cycle; the signals of one junction share the lengths and
// differ in offset (the crossing road's signals by greenSeconds + amberSeconds + a clearance,
// with redSeconds covering the other road's green and amber and both clearances). Children
// named "Green", "Amber" and "Red", when present, are its lamps: only the lit one is active.
class TrafficLight : public Component {
  public:
    float greenSeconds = 15.0f;
    float amberSeconds = 3.0f;
    float redSeconds = 20.0f;
    float offsetSeconds = 0.0f;
    // Metres between the signal and the centre of a lane it controls.
    float reach = 6.0f;

    TrafficLightState state() const { return state_; }
    // Cars may cross the stop line: green, or amber for a car too close to stop.
    bool isGreen() const { return state_ == TrafficLightState::Green; }

    // Keeps the signal at one state until Release, whatever its cycle says.
    void Hold(TrafficLightState state);
    void Release();
    bool isHeld() const { return held_; }

    // The state the cycle gives at a moment of scaled game time.
    TrafficLightState StateAt(double time) const;

    void Fields(FieldReader& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    friend class TrafficNetwork;

    void Show(TrafficLightState state);

    TrafficNetwork* network_ = nullptr;
    TrafficLightState state_ = TrafficLightState::Green;
    bool held_ = false;
    bool shown_ = false;
};

}  // namespace lh
