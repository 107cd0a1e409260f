/*
 * Offers the job board when the player's vehicle enters a trigger zone and opens it on request.
 * Entering shows a prompt and binds its Yes button to ShowList; leaving hides the prompt and arms
 * the zone again. ShowList pauses the game, switches the settings panel to navigation and
 * preselects the first job.
 */
#include "jobs/OpenJobList.h"

#include "jobs/JobList.h"
#include "jobs/JobScene.h"
#include "menus/pause/MenuChange.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lh {

void OpenJobList::OnTriggerEnter(Collider& other) {
    // hasEntered makes further colliders with the tag do nothing until one of them leaves.
    if (hasEntered || !other.gameObject().CompareTag("PlayerTraffic")) return;
    hasEntered = true;
    GameObject* prompt = BelowRoot(engine().world(), "UI", "ShowJobList");
    SetActive(prompt, true);
    if (Button* yes = ButtonAt(prompt, "Bg/Yes")) {
        // Old handlers are cleared first, or each visit would add another and one press would run
        // ShowList several times.
        yes->onClick.RemoveAllListeners();
        // The handler holds a Ref and checks it, so a press after the zone is gone does nothing.
        yes->onClick.AddListener([self = Ref<OpenJobList>(this)] {
            if (OpenJobList* zone = self.get()) zone->ShowList();
        });
    }
}

// Only the truck leaving closes the prompt: traffic passing through the yard must not take
// it away while the player is still inside.
void OpenJobList::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("PlayerTraffic")) return;
    hasEntered = false;
    SetActive(BelowRoot(engine().world(), "UI", "ShowJobList"), false);
}

void OpenJobList::ShowList() {
    World& world = engine().world();
    Press(world.Find("UI/Pause"));
    if (GameObject* nav = world.Find("UI/SettingsPanel/Navigation")) {
        if (auto* board = nav->GetComponent<JobList>()) board->refreshedTime = 0;
    }
    if (GameObject* header = world.Find("UI/SettingsPanel/Header")) {
        if (auto* tabs = header->GetComponent<MenuChange>()) tabs->OnMenuChanged("Navigation");
    }
    SetActive(world.Find("UI/SettingsPanel/Settings"), false);
    SetActive(world.Find("UI/SettingsPanel/Controls"), false);
    SetActive(world.Find("UI/SettingsPanel/Garage"), false);
    // BelowRoot also finds inactive objects, so the panel can be reached while it is hidden.
    GameObject* panel = BelowRoot(world, "UI", "SettingsPanel");
    SetActiveAt(panel, "Navigation", true);
    Press(world.Find("UI/SettingsPanel/Navigation/Panel/NoJob/Button"));
    // Looked up after the press above, so a row made by that button's handlers can be found.
    // Without a first row, the press and the highlight are skipped.
    GameObject* first =
        world.Find("UI/SettingsPanel/Navigation/Jobs/ScrollView/Viewport/Content/Job1");
    Press(first);
    if (GameObject* highlight = first ? first->Find("Highlight") : nullptr) {
        if (Image* image = highlight->GetComponent<Image>()) image->SetEnabled(true);
    }
    SetActive(BelowRoot(world, "UI", "ShowJobList"), false);
}

}  // namespace lh
