/*
 * Switches the look of the pause tabs. Awake records each tab's usual icon, then selects
 * Navigation; from then on OnMenuChanged picks between the recorded and the chosen icons.
 */
#include "menus/pause/MenuChange.h"

#include <array>

#include "platform/core/FieldReader.h"
#include "platform/ui/Image.h"

namespace lh {
namespace {

// The icon is the image on the child, separate from the button's own image, which serves as the
// tab's background.
Image* IconOf(const GameObject* tab) {
    GameObject* icon = tab ? tab->Find("Image") : nullptr;
    return icon ? icon->GetComponent<Image>() : nullptr;
}

}  // namespace

void MenuChange::Fields(FieldReader& fields) {
    fields("settings", settings)("nav", nav)("controls", controls)("garage", garage);
    fields("settingsSelected", settingsSelected)("navSelected", navSelected);
    fields("controlsSelected", controlsSelected)("garageSelected", garageSelected);
}

void MenuChange::Awake() {
    auto capture = [](const Ref<GameObject>& tab, std::string& sprite) {
        if (const Image* icon = IconOf(tab.get())) sprite = icon->sprite;
    };
    // The icons must be captured before the first OnMenuChanged call, which overwrites the picked
    // tab's sprite; captured later, the chosen icon would be taken for the usual one.
    capture(settings, settingsSprite);
    capture(nav, navSprite);
    capture(controls, controlsSprite);
    capture(garage, garageSprite);
    OnMenuChanged("Navigation");
}

void MenuChange::OnMenuChanged(const std::string& name) {
    struct Tab {
        const char* name;
        GameObject* button;
        const std::string& chosen;
        const std::string& usual;
    };
    const std::array<Tab, 4> tabs{{{"Settings", settings.get(), settingsSelected, settingsSprite},
                                   {"Navigation", nav.get(), navSelected, navSprite},
                                   {"Controls", controls.get(), controlsSelected, controlsSprite},
                                   {"Garage", garage.get(), garageSelected, garageSprite}}};
    bool known = false;
    for (const Tab& tab : tabs)
        known = known || name == tab.name;
    // Checked before anything is touched, since an unknown name would otherwise deselect all four
    // tabs.
    if (!known) return;
    for (const Tab& tab : tabs) {
        const bool picked = name == tab.name;
        if (Image* image = tab.button ? tab.button->GetComponent<Image>() : nullptr) {
            // The whole colour is replaced, so a tint authored on the button's image does not
            // last.
            image->color = Color{1, 1, 1, picked ? 1.0f : 0.0f};
        }
        if (Image* icon = IconOf(tab.button)) icon->sprite = picked ? tab.chosen : tab.usual;
    }
}

}  // namespace lh
