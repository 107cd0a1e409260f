/*
 * Shows the couple-trailer button when a coupling point enters the trigger and hides it when one
 * leaves; Start looks the button up once, and both handlers do nothing without it.
 */
#include "vehicle/controls/ConnectCollider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace lh {

namespace {

// Matched by object name, so renaming that object would keep the button hidden.
bool IsCouplingPoint(const Collider& other) {
    return other.gameObject().name() == "ConnectCollider";
}

}  // namespace

void ConnectCollider::Start() {
    if (GameObject* controls = engine().world().Find("UI/Controls"))
        connectTrailerButton = controls->Find("ConnectTrailer");
}

void ConnectCollider::OnTriggerEnter(Collider& other) {
    if (IsCouplingPoint(other) && connectTrailerButton) connectTrailerButton->SetActive(true);
}

void ConnectCollider::OnTriggerExit(Collider& other) {
    if (IsCouplingPoint(other) && connectTrailerButton) connectTrailerButton->SetActive(false);
}

}  // namespace lh
