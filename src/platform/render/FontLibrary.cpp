/*
 * Serves font atlases by weight and text size, reading and baking only on demand. Load reads a
 * face's file once, then Atlas rounds the size up to a baked one and keeps each bake in the face's
 * map, which owns it.
 */
#include "platform/render/FontLibrary.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace lh {

FontLibrary::FontLibrary(std::filesystem::path regular, std::filesystem::path bold, const Log& log)
    : log_(log) {
    faces_[0].file = std::move(regular);
    faces_[1].file = std::move(bold);
}

FontLibrary::FontLibrary(const Log& log)
    : FontLibrary("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", log) {}

bool FontLibrary::Load(Face& face) {
    if (face.loaded) return !face.data.empty();
    // Set before the read, so a file that cannot be read is tried and logged once.
    face.loaded = true;
    std::ifstream in(face.file, std::ios::binary);
    face.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (face.data.empty())
        log_.Error(fmt::format("cannot read the font {}: text will not show", face.file.string()));
    return !face.data.empty();
}

const FontAtlas* FontLibrary::Atlas(bool bold, float pixelSize) {
    Face& face = faces_[bold ? 1 : 0];
    if (!Load(face)) return nullptr;
    // Sizes above the largest bake use it too: 30 gives 34, 100 gives 80.
    float size = kBakedSizes.back();
    for (const float baked : kBakedSizes) {
        if (baked >= pixelSize) {
            size = baked;
            break;
        }
    }
    auto& atlas = face.atlases[size];
    if (!atlas) {
        auto baked =
            FontAtlas::Bake(face.data, size, fmt::format("{}@{}", face.file.stem().string(), size));
        if (!baked) {
            log_.Error(baked.error().message);
            // Empty data makes Load fail from now on, so no size of this face is baked or reported
            // again.
            face.data.clear();
            return nullptr;
        }
        atlas = std::move(baked.value());
    }
    return atlas.get();
}

}  // namespace lh
