/*
 * Recognises Mesa's CPU renderers from the GL renderer string and works out llvmpipe's drawing
 * thread count, which stays 0 for softpipe and for GPUs.
 */
#include "platform/render/gl/SoftwareRasterizer.h"

#include <charconv>
#include <cstring>

namespace lh {

SoftwareRasterizer DetectSoftwareRasterizer(std::string_view glRenderer, const char* lpNumThreads,
                                            int cores) {
    SoftwareRasterizer found;
    const bool llvmpipe = glRenderer.find("llvmpipe") != std::string_view::npos;
    found.present = llvmpipe || glRenderer.find("softpipe") != std::string_view::npos;
    if (!llvmpipe) return found;
    found.threads = cores;
    if (lpNumThreads) {
        int asked = 0;
        const char* end = lpNumThreads + std::strlen(lpNumThreads);
        const auto [rest, error] = std::from_chars(lpNumThreads, end, asked);
        // Text that is not wholly a number of at least 0, such as "4x" or "-1", leaves cores in
        // place.
        if (error == std::errc{} && rest == end && asked >= 0) found.threads = asked;
    }
    return found;
}

}  // namespace lh
