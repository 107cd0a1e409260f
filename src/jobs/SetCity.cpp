#include "jobs/SetCity.h"

#include "jobs/JobCompletion.h"
#include "jobs/JobScene.h"
#include "platform/core/FieldReader.h"
#include "profile/Prefs.h"

namespace lh {

void SetCity::Job::Fields(FieldReader& fields) {
    fields("City", City)("Km", Km);
}

void SetCity::Fields(FieldReader& fields) {
    fields("jobs", jobs);
}

// The city zones wake with the driving scene, before anything reads the balance: a payment the
// last run was killed in the middle of is finished here.
void SetCity::Awake() {
    JobCompletion::RecoverInterrupted();
}

void SetCity::OnTriggerEnter(Collider& other) {
    if (!BodyObject(other).CompareTag("Player")) return;
    ++playerColliders_;
    Prefs::SetCurrentCity(gameObject().name());
}

void SetCity::OnTriggerExit(Collider& other) {
    if (!BodyObject(other).CompareTag("Player") || playerColliders_ == 0) return;
    if (--playerColliders_ == 0) Prefs::SetCurrentCity("");
}

}  // namespace lh
