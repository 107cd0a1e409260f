/*
 * Opens a window with a GL renderer on it for benchmarks, and supplies the sample and memory
 * figures they report. The window comes first because the renderer is created on it, and a failure
 * of either is returned as the error.
 */
#include "BenchDisplay.h"

#include <algorithm>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Engine.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/SdlWindow.h"

namespace lh {

Result<BenchDisplay> OpenBenchDisplay(Engine& engine) {
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    options.targetFrameRate = 0;
    auto opened = SdlWindow::Create(engine, options);
    if (!opened) return opened.error();
    BenchDisplay display;
    display.window = std::move(opened.value());
    auto made = GlRenderer::Create(engine, *display.window);
    if (!made) return made.error();
    display.renderer = std::move(made.value());
    // Returning display moves only the pointers; the renderer keeps its heap address, so this
    // reference remains good while the caller keeps the display.
    engine.Provide<Renderer>(*display.renderer);
    return display;
}

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // The index is rounded down: 0.95 of 10 samples gives 8.55, so the ninth smallest. The
    // fraction must lie within 0 to 1.
    return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1))];
}

double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel writes kB and stod stops at the unit, so 204800 kB gives 200.
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
    }
    return 0;
}

HeapFigures Heap() {
    HeapFigures figures;
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    constexpr double kMegabyte = 1024.0 * 1024.0;
    figures.usedMegabytes = static_cast<double>(info.uordblks + info.hblkhd) / kMegabyte;
    figures.keptFreeMegabytes = static_cast<double>(info.fordblks) / kMegabyte;
#endif
    return figures;
}

}  // namespace lh
