#pragma once

#include <string>
#include <string_view>

namespace lh {

class Button;
class Collider;
class GameObject;
class Init;
class World;

// Scene lookups and small widget chores shared by the job cycle's controllers.

// The object whose body a collider belongs to: its rigidbody's object, or its own.
GameObject& BodyObject(const Collider& collider);
// The player's truck as a delivery area sees it: a collider right under the object tagged
// "Player" that carries the truck's car controller.
bool IsPlayerTruckCollider(const Collider& collider);
// The trailer as a parking spot sees it: a collider right under the object tagged "Trailer".
bool IsTrailerCollider(const Collider& collider);

// The driving-scene controller on the main camera; nullptr outside the driving scene.
Init* DrivingController(const World& world);

// A child of a root of the scene ("UI" -> "JobDone"), inactive objects included.
GameObject* BelowRoot(const World& world, std::string_view root, std::string_view path);

// Chores on the object at a path below base (inactive objects included); a missing base or
// object is skipped, as the game goes on without content it does not find.
void SetTextAt(const GameObject* base, std::string_view path, std::string_view text);
void SetActiveAt(const GameObject* base, std::string_view path, bool active);
Button* ButtonAt(const GameObject* base, std::string_view path);
void SetActive(GameObject* object, bool active);

// Asks the rewarded-video controller on "Assets/Ads/RewardedVideo" for a video of this kind.
// While there is none, or it is switched off (no advertising consent yet), the asking button
// says "Ad not loaded" and can't be pressed again.
void AskForRewardedVideo(const World& world, const std::string& kind, GameObject* askingButton);

// Presses a button as a player would, handlers and all; false when it was refused.
bool Press(GameObject* button);

}  // namespace lh
