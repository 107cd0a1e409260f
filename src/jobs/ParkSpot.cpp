/*
 * Judges how the trailer stands in the spot and drives the parking prompt from it. Start looks up
 * the slider and the JobFunctions panel, either of which may be missing. A trailer collider
 * entering arms the spot, each stay event measures it again with MeasureParking, and reaching the
 * parked mark disarms the spot and calls AutoPark.
 */
#include "jobs/ParkSpot.h"

#include <cmath>

#include "jobs/JobFunctions.h"
#include "jobs/JobScene.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Slider.h"

namespace lh {
namespace {

constexpr float kBackedIn = 120.0f;
constexpr float kParked = 95.0f;
constexpr float kSquaredRange = 170.0f;

// Only the heading counts: the forward vector's height is ignored, so a slope hardly matters.
float YawDegrees(glm::quat rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

ParkingQuality MeasureParking(glm::quat spotRotation, glm::vec3 spotPosition,
                              glm::quat trailerRotation, glm::vec3 trailerPosition) {
    // Headings of 170 and -170 differ by 340, which wraps to -20. After fmod the value lies within
    // 360 either way, so one correction is enough.
    float difference = std::fmod(YawDegrees(trailerRotation) - YawDegrees(spotRotation), 360.0f);
    if (difference > 180.0f) difference -= 360.0f;
    if (difference < -180.0f) difference += 360.0f;
    ParkingQuality quality;
    if (std::fabs(difference) <= kBackedIn) return quality;
    const glm::vec3 offset = trailerPosition - spotPosition;
    quality.mode = ParkingQuality::Mode::Slider;
    // The offset includes height. At 5 m the squared distance is 25, which costs 14.7 and leaves
    // 85.3; beyond about 13 m the result is negative.
    quality.perc = 100.0f - glm::dot(offset, offset) * 100.0f / kSquaredRange;
    quality.parked = quality.perc >= kParked;
    return quality;
}

void ParkSpot::Start() {
    World& world = engine().world();
    GameObject* bar = BelowRoot(world, "UI", "Autopark/Bg/Slider");
    slider = bar ? bar->GetComponent<Slider>() : nullptr;
    GameObject* panel = BelowRoot(world, "UI", "JobDone");
    jf = panel ? panel->GetComponent<JobFunctions>() : nullptr;
    if (slider) slider->SetValueWithoutNotify(0.1f);
}

void ParkSpot::OnTriggerEnter(Collider& other) {
    if (IsTrailerCollider(other)) entered = true;
}

void ParkSpot::OnTriggerExit(Collider& other) {
    if (!IsTrailerCollider(other)) return;
    entered = false;
    if (jf) jf->ShowParkUi("button");
    // Forgetting the last mode makes the next entry show its prompt again, even when the mode is
    // the same.
    lastMenu.clear();
}

void ParkSpot::OnTriggerStay(Collider& other) {
    if (!entered || !IsTrailerCollider(other)) return;
    const Transform& trailer = other.gameObject().transform();
    const ParkingQuality quality = MeasureParking(transform().rotation(), transform().position(),
                                                  trailer.rotation(), trailer.position());
    std::string mode = "wrong";
    if (quality.mode == ParkingQuality::Mode::Slider) {
        perc = quality.perc;
        if (slider) slider->SetValueWithoutNotify(perc / 100.0f);
        if (quality.parked) {
            if (slider) slider->SetValueWithoutNotify(1);
            // Cleared before AutoPark so that further stay events return early; the trailer has to
            // enter again to be measured.
            entered = false;
            if (jf) jf->AutoPark(false);
            return;
        }
        mode = "slider";
    }
    // Stay events repeat while the trailer stands here, so the prompt is switched only when the
    // mode changes.
    if (mode != lastMenu) {
        if (jf) jf->ShowParkUi(mode);
        lastMenu = mode;
    }
}

}  // namespace lh
