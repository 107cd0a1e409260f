#pragma once

namespace lh {

class ComponentRegistry;

// Registers DashboardInputs and DashboardButtons with the operations content calls.
void RegisterDashboardComponents(ComponentRegistry& registry);

}  // namespace lh
