/*
 * Ties the pause to the panel object's active state. Activating it runs OnEnable, which starts
 * pause mode, stops the clock and fills in the profile; Close deactivates it, and OnDisable ends
 * pause mode. ShowTab only switches contents and the header's look.
 */
#include "menus/pause/PausePanel.h"

#include <fmt/format.h>

#include <array>

#include "menus/pause/MenuChange.h"
#include "menus/pause/MenuEnable.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "profile/RigTools.h"
#include "vehicle/dashboard/GameLookups.h"

namespace lh {
namespace {

constexpr std::array<const char*, 4> kTabs{"Settings", "Navigation", "Controls", "Garage"};

MenuEnable* PauseMode(const World& world) {
    GameObject* pause = FindBelowRoot(world, "UI", "Pause");
    return pause ? pause->GetComponent<MenuEnable>() : nullptr;
}

// The base must not be null; a missing object or label is skipped.
void SetText(const GameObject* base, std::string_view path, const std::string& text) {
    GameObject* object = base->Find(path);
    if (Text* label = object ? object->GetComponent<Text>() : nullptr) label->text = text;
}

}  // namespace

void PausePanel::OnEnable() {
    World& world = engine().world();
    // Comes before the clock is stopped because it cancels a fade still running, which would raise
    // the time scale again.
    if (MenuEnable* pause = PauseMode(world)) pause->Enabled();
    GameObject* nav = gameObject().Find("Navigation");
    // The job board lives in a library of its own; its registered operation is called.
    CallOperation(nav, "JobList", "SetCurrentJobMenu");
    engine().clock().SetTimeScale(0);
    engine().clock().SetFixedDeltaTime(0);
    if (nav) {
        SetText(nav, "Panel/Profile/Panel/Balance", RigTools::MoneyStr(Prefs::Money()));
        SetText(nav, "Panel/Profile/Panel/Experience", fmt::format("{}", Prefs::Level()));
        SetText(nav, "Panel/Header/Name", Prefs::Player());
        GameObject* ring = nav->Find("Panel/Profile/Panel/Logo/Ring");
        if (Image* fill = ring ? ring->GetComponent<Image>() : nullptr) {
            // The casts keep the fraction: 250 of 1000 fills a quarter of the ring, where
            // whole-number division would give 0.
            fill->SetFillAmount(static_cast<float>(Prefs::Xp()) /
                                static_cast<float>(RigTools::XpToLevelUp(Prefs::Level())));
        }
    }
    if (GameObject* veil = world.Find("UI/Transition")) veil->SetActive(false);
}

void PausePanel::OnDisable() {
    // Pause mode also restarts the clock here, by way of its fade.
    if (MenuEnable* pause = PauseMode(engine().world())) pause->Disabled();
}

void PausePanel::ShowTab(const std::string& name) {
    bool known = false;
    for (const char* tab : kTabs)
        known = known || name == tab;
    // An unknown name returns early, as the loop below would hide all four tabs.
    if (!known) return;
    for (const char* tab : kTabs) {
        if (GameObject* content = gameObject().Find(tab)) content->SetActive(name == tab);
    }
    if (GameObject* header = gameObject().Find("Header")) {
        if (auto* tabs = header->GetComponent<MenuChange>()) tabs->OnMenuChanged(name);
    }
}

void PausePanel::Close() {
    // Deactivating is enough, since OnDisable does the rest.
    gameObject().SetActive(false);
}

}  // namespace lh
