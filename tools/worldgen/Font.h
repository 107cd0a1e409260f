#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "Image.h"
#include "platform/base/Result.h"

namespace lh::worldgen {

// A TrueType font the sign faces are lettered with, rasterised into generated pictures.
class Font {
  public:
    static Result<Font> Load(const std::filesystem::path& file);

    // How wide the text runs at a letter height of `pixels` (the font's ascent to descent).
    float Width(std::string_view text, float pixels) const;
    // Letters the text onto the picture with the top of its line at `top`, blending by coverage.
    void Draw(Image& image, std::string_view text, float x, float top, float pixels,
              Rgb colour) const;

  private:
    std::vector<unsigned char> data_;
};

}  // namespace lh::worldgen
