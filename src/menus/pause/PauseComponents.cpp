/*
 * Registers the pause components with the methods that can be called by name. The strings are
 * separate from the C++ names, so renaming a method here must leave its string as content and
 * callers spell it.
 */
#include "menus/pause/PauseComponents.h"

#include "menus/pause/MenuChange.h"
#include "menus/pause/MenuEnable.h"
#include "menus/pause/MenuNavigationCamera.h"
#include "menus/pause/PausePanel.h"
#include "platform/core/ComponentRegistry.h"

namespace lh {

void RegisterPauseComponents(ComponentRegistry& registry) {
    registry.Register<MenuChange>("MenuChange").Method("OnMenuChanged", &MenuChange::OnMenuChanged);
    registry.Register<MenuEnable>("MenuEnable")
        .Method("Enabled", &MenuEnable::Enabled)
        .Method("Disabled", &MenuEnable::Disabled);
    registry.Register<MenuNavigationCamera>("MenuNavigationCamera");
    registry.Register<PausePanel>("PausePanel")
        .Method("ShowTab", &PausePanel::ShowTab)
        .Method("Close", &PausePanel::Close);
}

}  // namespace lh
