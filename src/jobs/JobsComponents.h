#pragma once

namespace lh {

class ComponentRegistry;

// The job cycle's components and the pause panel's that hold its board, by the type names
// content uses.
void RegisterJobsComponents(ComponentRegistry& registry);

}  // namespace lh
