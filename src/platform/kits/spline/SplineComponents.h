#pragma once

namespace lh {

class ComponentRegistry;

// Registers the spline kit's components under the names content files use.
void RegisterSplineComponents(ComponentRegistry& registry);

}  // namespace lh
