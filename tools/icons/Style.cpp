#include "Style.h"

#include <algorithm>
#include <cmath>

#include "Shapes.h"

namespace lh::icons {

namespace {

constexpr float kShadowSpread = 5.0f;  // design units the shadow reaches past the shape

}  // namespace

Raster MakeRaster(float widthUnits, float heightUnits, float pixelsPerUnit) {
    return Raster(static_cast<int>(std::lround(widthUnits * pixelsPerUnit)),
                  static_cast<int>(std::lround(heightUnits * pixelsPerUnit)), widthUnits);
}

void PaintBackdrop(Raster& raster, const Shape& shape, float glassAlpha) {
    raster.Paint(Moved(Grow(shape, 1.0f), {0, -1.5f}), WithAlpha(kShade, 0.35f), kShadowSpread);
    raster.Paint(shape, WithAlpha(kShade, glassAlpha));
    raster.Paint(Outline(Grow(shape, -kRimHalfWidth), kRimHalfWidth), kWhite);
}

void PaintSymbol(Raster& raster, const Shape& shape, float alpha) {
    raster.Paint(Grow(shape, 1.2f), WithAlpha(kShade, 0.45f * alpha), 1.5f);
    raster.Paint(shape, WithAlpha(kWhite, alpha));
}

Shape PanelShape(glm::vec2 sizeUnits) {
    const glm::vec2 half = sizeUnits * 0.5f - glm::vec2(kShadowSpread);
    const float radius = std::min(22.0f, std::min(half.x, half.y) * 0.5f);
    return Box({0, 0}, half, radius);
}

namespace {

// Big panels need fewer pixels per unit to stay sharp; small ones get more.
Raster PanelRaster(float widthUnits, float heightUnits) {
    const float longest = std::max(widthUnits, heightUnits);
    return MakeRaster(widthUnits, heightUnits, std::clamp(640.0f / longest, 0.6f, 2.0f));
}

}  // namespace

Raster Panel(float widthUnits, float heightUnits, float glassAlpha) {
    Raster raster = PanelRaster(widthUnits, heightUnits);
    PaintBackdrop(raster, PanelShape({widthUnits, heightUnits}), glassAlpha);
    return raster;
}

Raster SolidPanel(float widthUnits, float heightUnits) {
    Raster raster = PanelRaster(widthUnits, heightUnits);
    const Shape shape = PanelShape({widthUnits, heightUnits});
    raster.Paint(Moved(Grow(shape, 1.0f), {0, -1.5f}), WithAlpha(kShade, 0.35f), kShadowSpread);
    raster.Paint(shape, kWhite);
    // A faint line just inside the edge keeps the face from looking flat under any tint.
    raster.Paint(Outline(Grow(shape, -4.0f), 0.8f), WithAlpha(kShade, 0.14f));
    return raster;
}

}  // namespace lh::icons
