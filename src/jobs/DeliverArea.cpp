/*
 * Reacts to the player's truck crossing a delivery area's trigger, with the area's object name
 * compared to the city names of the current job. Entering hides the guide arrow and, at the
 * destination with the trailer coupled, opens the parking prompt and ties its button to
 * JobFunctions::AutoPark. Leaving either points the arrow at the waiting trailer or closes the
 * prompt. The job state comes from Prefs, so nothing is kept between the two events.
 */
#include "jobs/DeliverArea.h"

#include "drive/FollowTarget.h"
#include "drive/LookAtTarget.h"
#include "jobs/JobFunctions.h"
#include "jobs/JobScene.h"
#include "platform/core/Engine.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiAnimation.h"
#include "profile/Prefs.h"

namespace lh {

void DeliverArea::OnTriggerEnter(Collider& other) {
    if (!IsPlayerTruckCollider(other)) return;
    World& world = engine().world();
    // Hidden before the job checks, so the arrow goes on entering an area even without a job.
    SetActive(BelowRoot(world, "Truck", "Arrow"), false);
    if (Prefs::Job::JobID() == 0) return;
    if (Prefs::Job::To() != gameObject().name() || !Prefs::IsTrailerContacted()) return;
    GameObject* prompt = BelowRoot(world, "UI", "Autopark");
    GameObject* panel = BelowRoot(world, "UI", "JobDone");
    auto* functions = panel ? panel->GetComponent<JobFunctions>() : nullptr;
    SetActive(prompt, true);
    if (functions) functions->ShowParkUi("button");
    if (auto* animation = prompt ? prompt->GetComponent<UiAnimation>() : nullptr) {
        animation->Play("Open");
    }
    if (Button* button = ButtonAt(prompt, "Bg/Button")) {
        // Listeners from an earlier entry go first; otherwise one click would run AutoPark once
        // per visit.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([target = Ref<JobFunctions>(functions)] {
            if (JobFunctions* done = target.get()) done->AutoPark(true);
        });
    }
}

void DeliverArea::OnTriggerExit(Collider& other) {
    if (!IsPlayerTruckCollider(other) || Prefs::Job::JobID() == 0) return;
    World& world = engine().world();
    const bool coupled = Prefs::IsTrailerContacted();
    // A truck that leaves the start city uncoupled still has to fetch its trailer, so the arrow is
    // aimed before it is shown.
    if (!coupled && Prefs::Job::From() == gameObject().name()) {
        GameObject* arrow = BelowRoot(world, "Truck", "Arrow");
        if (!arrow) return;
        if (auto* look = arrow->GetComponent<LookAtTarget>())
            look->target = world.FindWithTag("Trailer");
        GameObject* truck = other.gameObject().parent();
        auto* car = truck ? truck->GetComponentInParent<CarController>() : nullptr;
        if (auto* follow = arrow->GetComponent<FollowTarget>(); follow && car) {
            follow->target = car->gameObject().Find("Chassis/Head");
        }
        arrow->SetActive(true);
        return;
    }
    // Leaving while coupled withdraws the prompt, and its button can't finish the job from outside
    // the area.
    if (coupled) {
        GameObject* prompt = BelowRoot(world, "UI", "Autopark");
        SetActive(prompt, false);
        if (Button* button = ButtonAt(prompt, "Bg/Button")) button->onClick.RemoveAllListeners();
    }
}

}  // namespace lh
