/*
 * Makes TruckList known to the component registry under its content name.
 */
#include "menus/MenusComponents.h"

#include "menus/TruckList.h"
#include "platform/core/ComponentRegistry.h"

namespace lh {

void RegisterMenusComponents(ComponentRegistry& registry) {
    registry.Register<TruckList>("TruckList");
}

}  // namespace lh
