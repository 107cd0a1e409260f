#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class JobFunctions;
class Slider;

// How well a trailer stands in a parking spot.
struct ParkingQuality {
    enum class Mode { Slider, Wrong } mode = Mode::Wrong;
    float perc = 0;  // 100 on the spot's centre, falling with the squared distance
    bool parked = false;
};

// A trailer counts only when it was backed in (pointing more than 120 degrees away from the
// spot's forward direction); then 95 % or more parks it, within about 2.9 m of the centre.
ParkingQuality MeasureParking(glm::quat spotRotation, glm::vec3 spotPosition,
                              glm::quat trailerRotation, glm::vec3 trailerPosition);

// The destination's parking spot, placed with the route: a trigger zone that measures the
// trailer standing in it, shows the measure on the parking prompt and completes the job once
// the trailer is parked.
class ParkSpot : public Component {
  public:
    bool entered = false;
    float perc = 0;
    Ref<Slider> slider;
    Ref<JobFunctions> jf;
    std::string lastMenu;

  protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lh
