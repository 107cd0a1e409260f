#pragma once

#include <string_view>

namespace lh {

// Mesa's software rasterizers, which draw on the CPU what the GL thread has sent them once it
// is flushed (at a framebuffer change, a read-back, a swap or glFlush).
struct SoftwareRasterizer {
    bool present = false;  // the context's renderer is llvmpipe or softpipe
    int threads = 0;       // llvmpipe's drawing threads besides the GL thread

    // Handing each finished part of a frame over with glFlush lets the drawing threads fill it
    // while this thread sends the rest, instead of idling while the main view is sent. With
    // many threads the frame waits on this thread and the overlap takes milliseconds off; with
    // two it keeps them busy for more of the frame, which outweighs visiting each tile once per
    // part.
    bool FlushesEarly() const { return present && threads >= 2; }
    // Whether a view of several kinds of surface lays down the depth of its large ones before
    // lighting any. With two drawing threads or fewer the frame is their fill, and the pass
    // spares them shading what is hidden (whole game: 49 -> 41 ms with two); with more the
    // frame is this thread's sending, and the large surfaces sent twice cost more than that
    // (14.2 -> 14.9 ms with fifteen; 6.9-7.2 -> 7.6-7.7 ms on a faster machine). A GPU keeps it.
    bool DrawsDepthFirst() const { return !present || threads <= 2; }
    // A finished frame is shown when the next one starts to draw on the screen: until then
    // the drawing threads fill its last parts while this thread runs the game's update and
    // the next frame's views into textures (the mirrors, the sun's shadows), where the swap
    // would have had it wait for them.
    bool PresentsLate() const { return present; }
};

// glRenderer: GL_RENDERER's string. lpNumThreads: the LP_NUM_THREADS variable llvmpipe reads
// (null when unset); cores: what llvmpipe uses when it is not set.
SoftwareRasterizer DetectSoftwareRasterizer(std::string_view glRenderer, const char* lpNumThreads,
                                            int cores);

}  // namespace lh
