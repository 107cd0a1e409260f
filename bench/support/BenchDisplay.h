#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace lh {

class Engine;
class GlRenderer;
class SdlWindow;

// The real window the frame-time benchmarks draw into: 1280 x 720, vsync and frame pacing off,
// with the GL renderer over it, provided to the engine as its Renderer. Run under a display
// (xvfb-run -a). Adding the window and renderer as engine systems is left to the benchmark:
// some drive the frame themselves.
struct BenchDisplay {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
};
Result<BenchDisplay> OpenBenchDisplay(Engine& engine);

// The sample at a fraction of the way through the sorted samples (0.5 the median, 1 the
// worst); 0 for no samples.
double Percentile(std::vector<double> samples, double fraction);

// A figure of /proc/self/status in megabytes: "VmHWM:" the peak resident memory, "VmRSS:" the
// present one; 0 where the kernel gives none.
double StatusMegabytes(const std::string& key);

// The allocator's heap in megabytes: what live allocations use, and what it keeps freed
// without handing back; resident memory beyond the two is code, stacks and the GPU driver's own
// mappings. Zeros where the C library gives no figures.
struct HeapFigures {
    double usedMegabytes = 0;
    double keptFreeMegabytes = 0;
};
HeapFigures Heap();

}  // namespace lh
