#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/FontAtlas.h"

namespace lh {

class Log;

// The user interface's fonts, regular and bold, baked on first use at a few sizes; text of
// another size is drawn from the nearest larger bake, scaled down.
class FontLibrary {
  public:
    static constexpr std::array<float, 5> kBakedSizes{14, 22, 34, 52, 80};

    FontLibrary(std::filesystem::path regular, std::filesystem::path bold, const Log& log);
    // The system's DejaVu Sans.
    explicit FontLibrary(const Log& log);

    // nullptr when the font file is missing (reported once).
    const FontAtlas* Atlas(bool bold, float pixelSize);

  private:
    struct Face {
        std::filesystem::path file;
        std::vector<std::uint8_t> data;
        bool loaded = false;
        std::map<float, std::unique_ptr<FontAtlas>> atlases;
    };

    bool Load(Face& face);

    std::array<Face, 2> faces_;
    const Log& log_;
};

}  // namespace lh
