/*
 * Derives a signal's state from the game clock and shows it on the lamp children. Update asks
 * StateAt for the state and passes it to Show, unless Hold has fixed it; Release returns to the
 * clock. As the state is computed from the time and not counted up, signals with equal lengths
 * keep their offsets to each other.
 */
#include "platform/kits/traffic/TrafficLight.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/traffic/TrafficNetwork.h"

namespace lh {

TrafficLightState TrafficLight::StateAt(double time) const {
    const double cycle = static_cast<double>(greenSeconds) + amberSeconds + redSeconds;
    // Without any durations there is no cycle to divide by, and the signal stays green.
    if (!(cycle > 0)) return TrafficLightState::Green;
    double at = std::fmod(time + offsetSeconds, cycle);
    // fmod keeps the sign of its input, so a negative offset needs lifting into the cycle: with a
    // 38 s cycle, -5 becomes 33, which is red.
    if (at < 0) at += cycle;
    if (at < greenSeconds) return TrafficLightState::Green;
    if (at < static_cast<double>(greenSeconds) + amberSeconds) return TrafficLightState::Amber;
    return TrafficLightState::Red;
}

void TrafficLight::Hold(TrafficLightState state) {
    held_ = true;
    Show(state);
}

// Joins the cycle where it stands now, as if it had run on during the hold.
void TrafficLight::Release() {
    held_ = false;
    Show(StateAt(engine().clock().Time()));
}

void TrafficLight::OnEnable() {
    if (!held_) state_ = StateAt(engine().clock().Time());
    // Forces Show to set the lamps even if the state is unchanged, since they may not match it
    // yet. A held signal keeps its held state here.
    shown_ = false;
    Show(state_);
    if (TrafficNetwork* network = TrafficNetwork::Find(engine().world())) network->AddLight(*this);
}

void TrafficLight::OnDisable() {
    if (network_) network_->RemoveLight(*this);
}

void TrafficLight::Update() {
    if (!held_) Show(StateAt(engine().clock().Time()));
}

void TrafficLight::Show(TrafficLightState state) {
    // Update calls this every frame, so the child lookups below run only on a change.
    if (shown_ && state == state_) return;
    state_ = state;
    shown_ = true;
    const std::pair<const char*, TrafficLightState> lamps[] = {{"Green", TrafficLightState::Green},
                                                               {"Amber", TrafficLightState::Amber},
                                                               {"Red", TrafficLightState::Red}};
    for (const auto& [name, lit] : lamps) {
        if (GameObject* lamp = gameObject().Find(name)) lamp->SetActive(lit == state);
    }
}

void TrafficLight::Fields(FieldReader& fields) {
    fields("greenSeconds", greenSeconds)("amberSeconds", amberSeconds)("redSeconds", redSeconds)(
        "offsetSeconds", offsetSeconds)("reach", reach);
}

}  // namespace lh
