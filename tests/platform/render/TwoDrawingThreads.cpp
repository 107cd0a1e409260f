// The render image tests draw as llvmpipe does on a two-core machine, whatever this one has:
// the renderer's choices for a software rasterizer follow its thread count (whether the depth
// of large surfaces goes first, whether a frame is handed over in parts), and each picture and
// draw count is held to one set of them. Set before any test opens a GL context.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool kTwoDrawingThreads = setenv("LP_NUM_THREADS", "2", 1) == 0;

}  // namespace
