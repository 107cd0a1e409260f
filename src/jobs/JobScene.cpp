/*
 * Finds objects in the running scene and does small jobs on them for the job controllers: telling
 * colliders apart, setting texts and active states, pressing buttons and asking for a rewarded
 * video. The helpers hold no state and look everything up afresh on each call. Most accept a null
 * object or a failed lookup and then do nothing or return null or false, so callers can chain them
 * without checks of their own.
 */
#include "jobs/JobScene.h"

#include "drive/Init.h"
#include "drive/SceneLookup.h"
#include "jobs/RewardedVideo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace lh {

GameObject& BodyObject(const Collider& collider) {
    if (const Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}

bool IsPlayerTruckCollider(const Collider& collider) {
    const GameObject* parent = collider.gameObject().parent();
    // The tag is tested on the direct parent only, so a collider on the tagged object itself, or
    // two levels below it, does not count.
    return parent && parent->CompareTag("Player") && parent->GetComponentInParent<CarController>();
}

bool IsTrailerCollider(const Collider& collider) {
    const GameObject* parent = collider.gameObject().parent();
    return parent && parent->CompareTag("Trailer");
}

Init* DrivingController(const World& world) {
    GameObject* camera = SceneLookup::FindWithTag(world, "MainCamera");
    return camera ? camera->GetComponent<Init>() : nullptr;
}

GameObject* BelowRoot(const World& world, std::string_view root, std::string_view path) {
    const Scene* scene = world.currentScene();
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        GameObject* candidate = scene->GetRoot(i);
        if (candidate->name() != root) continue;
        // A root with the right name but without the path does not end the search, so a later root
        // of the same name still gets its turn.
        if (GameObject* found = candidate->Find(path)) return found;
    }
    return nullptr;
}

void SetTextAt(const GameObject* base, std::string_view path, std::string_view text) {
    GameObject* object = base ? base->Find(path) : nullptr;
    if (Text* label = object ? object->GetComponent<Text>() : nullptr) label->text = text;
}

void SetActiveAt(const GameObject* base, std::string_view path, bool active) {
    if (GameObject* object = base ? base->Find(path) : nullptr) object->SetActive(active);
}

Button* ButtonAt(const GameObject* base, std::string_view path) {
    GameObject* object = base ? base->Find(path) : nullptr;
    return object ? object->GetComponent<Button>() : nullptr;
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void AskForRewardedVideo(const World& world, const std::string& kind, GameObject* askingButton) {
    GameObject* controller = BelowRoot(world, "Assets", "Ads/RewardedVideo");
    // BelowRoot also returns inactive objects, so a controller that is switched off has to be
    // ruled out here.
    auto* video = controller && controller->activeInHierarchy()
                      ? controller->GetComponent<RewardedVideo>()
                      : nullptr;
    if (!video) {
        // The label is the asking button's child "Text". With a null button both steps are skipped
        // and the request just ends.
        SetTextAt(askingButton, "Text", "Ad not loaded");
        if (Button* button = askingButton ? askingButton->GetComponent<Button>() : nullptr) {
            button->interactable = false;
        }
        return;
    }
    // The kind is set before the video is shown, so it is already in place when ShowVideo runs.
    video->SetRewardKind(kind);
    video->ShowVideo(askingButton);
}

bool Press(GameObject* button) {
    Button* widget = button ? button->GetComponent<Button>() : nullptr;
    // A null object, an object without a Button and a click the button turns down all give false.
    return widget && widget->Click();
}

}  // namespace lh
