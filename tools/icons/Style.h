#pragma once

#include <string>
#include <vector>

#include "Raster.h"

// The one look every control shares: a soft shadow, dark glass, a white rim, white symbols.
// The game tints a control's picture white, green or red; tinting multiplies, so the white
// parts take the tint while the dark glass and the shadow stay dark.
namespace lh::icons {

struct Picture {
    std::string name;  // texture name, written to textures/<name>.png
    Raster raster;
};
using Pictures = std::vector<Picture>;

inline constexpr float kRimHalfWidth = 1.6f;  // design units
inline constexpr float kGlassAlpha = 0.42f;
inline constexpr float kSymbolAlpha = 1.0f;

// A picture for a layout rectangle of this size in design units, at this many pixels per unit.
Raster MakeRaster(float widthUnits, float heightUnits, float pixelsPerUnit);

// Shadow, glass and rim for a shape; leave a few units free around it for the shadow.
void PaintBackdrop(Raster& raster, const Shape& shape, float glassAlpha = kGlassAlpha);
// A white symbol with a thin dark edge that keeps it readable over a bright sky.
void PaintSymbol(Raster& raster, const Shape& shape, float alpha = kSymbolAlpha);

// A rounded panel filling a layout rectangle of this size.
Raster Panel(float widthUnits, float heightUnits, float glassAlpha = kGlassAlpha);
// A panel filled white, for the game to tint into a solid colour (warnings, action buttons).
Raster SolidPanel(float widthUnits, float heightUnits);
// The rounded-rectangle shape of such a panel, for pictures that add symbols to it.
Shape PanelShape(glm::vec2 sizeUnits);

}  // namespace lh::icons
