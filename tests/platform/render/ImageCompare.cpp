/*
 * Judges a rendered picture against a stored PNG. CheckAgainstReference writes the reference or
 * reads it, has Compare count the pixels that stray, and turns the result into a message. Compare
 * only measures; the share of pixels allowed to stray is applied by its caller.
 */
#include "ImageCompare.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace lh::test {

// Alpha is left out, and a pixel counts once, by its worst channel: at a tolerance of 8,
// differences of 3, 9 and 0 make one differing pixel, while 8, 8 and 8 make none.
ImageDifference Compare(const RgbaImage& actual, const RgbaImage& expected, int channelTolerance) {
    ImageDifference difference;
    if (actual.width != expected.width || actual.height != expected.height) {
        difference.sizesMatch = false;
        return difference;
    }
    difference.total = static_cast<long>(actual.width) * actual.height;
    for (std::size_t at = 0; at < actual.pixels.size(); at += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(actual.pixels[at + c] - expected.pixels[at + c]));
        difference.largest = std::max(difference.largest, worst);
        if (worst > channelTolerance) ++difference.differing;
    }
    return difference;
}

std::string CheckAgainstReference(const RgbaImage& actual, const std::string& name,
                                  const ImageTolerance& tolerance) {
    const std::filesystem::path reference =
        std::filesystem::path(LH_RENDER_REFERENCES) / (name + ".png");
    const char* update = std::getenv("LH_UPDATE_REFERENCES");
    // Only the exact value 1 updates; with 0 or an empty value the picture is compared as usual.
    if (update && std::strcmp(update, "1") == 0) {
        const Status written = WritePng(reference, actual);
        return written ? std::string() : written.message();
    }
    auto expected = ReadPng(reference);
    if (!expected) {
        return fmt::format("{} (run with LH_UPDATE_REFERENCES=1 to make it)",
                           expected.error().message);
    }
    const ImageDifference difference =
        Compare(actual, expected.value(), tolerance.channelTolerance);
    // The limit itself still passes: at a fraction of 0.005, a 200 x 100 picture may have 100
    // straying pixels but not 101. Sizes are asked first because a size mismatch leaves 0 of 0
    // pixels, which would pass.
    const bool matches = difference.sizesMatch &&
                         static_cast<double>(difference.differing) <=
                             tolerance.pixelFraction * static_cast<double>(difference.total);
    if (matches) return {};
    const auto kept = std::filesystem::temp_directory_path() / (name + ".actual.png");
    (void)WritePng(kept, actual);
    if (!difference.sizesMatch) {
        return fmt::format("{}: {}x{} pixels, the reference has {}x{}; kept as {}", name,
                           actual.width, actual.height, expected->width, expected->height,
                           kept.string());
    }
    return fmt::format("{}: {} of {} pixels differ by more than {} (largest {}); kept as {}", name,
                       difference.differing, difference.total, tolerance.channelTolerance,
                       difference.largest, kept.string());
}

}  // namespace lh::test
