/*
 * Publishes the two dashboard components under text names, so that a type and its listed
 * operations can be found by string at run time, as CallOperation does.
 */
#include "vehicle/dashboard/DashboardComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "vehicle/dashboard/DashboardButtons.h"
#include "vehicle/dashboard/DashboardInputs.h"

namespace lh {

void RegisterDashboardComponents(ComponentRegistry& registry) {
    registry.Register<DashboardInputs>("DashboardInputs")
        .Method("SetLabels", &DashboardInputs::SetLabels)
        .Method("FuelRunOut", &DashboardInputs::FuelRunOut)
        .Method("ShowFuelMessage", &DashboardInputs::ShowFuelMessage);
    // The strings are lookup keys, so renaming one breaks whatever calls by that name.
    registry.Register<DashboardButtons>("DashboardButtons")
        .Method("OnClick", &DashboardButtons::OnClick)
        .Method("SetButtons", &DashboardButtons::SetButtons)
        .Method("SignalClick", &DashboardButtons::SignalClick)
        .Method("CancelCC", &DashboardButtons::CancelCC);
}

}  // namespace lh
