#pragma once

namespace lh {

class ComponentRegistry;

// Registers AudioSource and AudioListener under the names content files use, with the
// source's operations for authored handlers.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace lh
