// Feeds arbitrary bytes to the content loader as a scene file, with the user-interface
// widgets registered and a few templates beside it, the way the game loads its content.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/UiComponents.h"

namespace {

lh::Engine& FuzzEngine() {
    static lh::Engine engine(
        lh::EngineConfig{.contentDir = LH_FUZZ_CONTENT_DIR, .seed = 1, .stores = {}});
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lh::Engine& engine = FuzzEngine();
    (void)engine.LoadProjectSettings();
    lh::RegisterUiComponents(engine.registry());
    engine.log().SetSink([](lh::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lh::Engine& engine = FuzzEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto file = lh::Resources::Parse("Fuzz", "scenes/Fuzz.json", text);
    if (file) (void)engine.scenes().LoadScene(file.value());
    return 0;
}
