#include <gtest/gtest.h>

#include "platform/render/gl/SoftwareRasterizer.h"

namespace lh {
namespace {

struct Case {
    const char* renderer;
    const char* lpNumThreads;
    bool present;
    int threads;
    bool flushesEarly;
    bool drawsDepthFirst;
};

TEST(SoftwareRasterizerTest, ReadsTheRendererAndLlvmpipesThreads) {
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, true, 15, true, false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "2", true, 2, true, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "1", true, 1, false, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "4", true, 4, true, false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "0", true, 0, false, true},
        // llvmpipe ignores what is not a number, and so does the game.
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "many", true, 15, true, false},
        {"softpipe", nullptr, true, 0, false, true},
        // A GPU draws as it is sent; splitting its frames would only cost a tiler.
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "2", false, 0, false, true},
        {"", nullptr, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " / " + (c.lpNumThreads ? c.lpNumThreads : "unset"));
        const SoftwareRasterizer found = DetectSoftwareRasterizer(c.renderer, c.lpNumThreads, 15);
        EXPECT_EQ(found.present, c.present);
        EXPECT_EQ(found.threads, c.threads);
        EXPECT_EQ(found.FlushesEarly(), c.flushesEarly);
        EXPECT_EQ(found.DrawsDepthFirst(), c.drawsDepthFirst);
    }
}

}  // namespace
}  // namespace lh
