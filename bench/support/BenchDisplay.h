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

}  // namespace lh
