#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/base/Result.h"

namespace lh {

// RGBA pixels with 8 bits a channel, bottom row first as OpenGL reads and samples them.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

Result<RgbaImage> ReadPng(const std::filesystem::path& file);
Status WritePng(const std::filesystem::path& file, const RgbaImage& image);

}  // namespace lh
