#pragma once

namespace lh {

// CPU seconds this process has used, user and system, over all its threads (llvmpipe's
// raster threads included): on a shared machine the wall time of a frame says how long it
// waited as well as how long it worked.
double ProcessCpuSeconds();

}  // namespace lh
