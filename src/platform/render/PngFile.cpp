/*
 * Reads and writes PNG files through stb, flipping the rows both ways so that pictures in memory
 * keep their bottom row first. Failures come back as errors that name the file.
 */
#include "platform/render/PngFile.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <memory>

namespace lh {

namespace {

// PNG rows run top down; the game's pictures run bottom up.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* pixels, int width, int height) {
    // Widened before multiplying, so large pictures do not overflow int. A 2 x 3 picture has a
    // stride of 8 bytes, and its row 0 moves to offset 16.
    const auto stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(stride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + static_cast<std::size_t>(height - 1 - y) * stride,
                    pixels + static_cast<std::size_t>(y) * stride, stride);
    }
    return flipped;
}

}  // namespace

Result<RgbaImage> ReadPng(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes stb expand any source to RGBA, the layout FlipRows expects. The
    // deleter frees stb's buffer on every return.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        return Error{
            fmt::format("cannot read the picture {}: {}", file.string(), stbi_failure_reason())};
    }
    return RgbaImage{width, height, FlipRows(pixels.get(), width, height)};
}

Status WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    // FlipRows reads width * height * 4 bytes unchecked, so a buffer of any other size is refused
    // here.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        return Error{fmt::format("cannot write the picture {}: it has no pixels", file.string())};
    }
    const auto rows = FlipRows(image.pixels.data(), image.width, image.height);
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, rows.data(), image.width * 4)) {
        return Error{fmt::format("cannot write the picture {}", file.string())};
    }
    return {};
}

}  // namespace lh
