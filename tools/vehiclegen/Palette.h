#pragma once

#include <string>

#include "ContentWriter.h"
#include "platform/base/Result.h"

namespace lh::vehiclegen {

// Materials every vehicle shares.
namespace mat {
inline const std::string kTrim = "Vehicle/Trim";
inline const std::string kChrome = "Vehicle/Chrome";
inline const std::string kGlass = "Vehicle/Glass";
inline const std::string kMirror = "Vehicle/Mirror";
inline const std::string kRubber = "Vehicle/Rubber";
inline const std::string kRim = "Vehicle/Rim";
inline const std::string kFrame = "Vehicle/Frame";
inline const std::string kSteel = "Vehicle/Steel";
inline const std::string kLensClear = "Vehicle/LensClear";
inline const std::string kLensRed = "Vehicle/LensRed";
inline const std::string kLensAmber = "Vehicle/LensAmber";
inline const std::string kLampHead = "Vehicle/LampHead";
inline const std::string kLampHigh = "Vehicle/LampHigh";
inline const std::string kLampTail = "Vehicle/LampTail";
inline const std::string kLampIndicator = "Vehicle/LampIndicator";
inline const std::string kLampReverse = "Vehicle/LampReverse";
inline const std::string kInterior = "Vehicle/Interior";
inline const std::string kSeat = "Vehicle/Seat";
inline const std::string kGauges = "Vehicle/Gauges";
inline const std::string kRain = "Vehicle/RainDrops";
inline const std::string kPlate = "Vehicle/Plate";
inline const std::string kWood = "Vehicle/Wood";
inline const std::string kLogEnd = "Vehicle/LogEnd";
inline const std::string kGravel = "Vehicle/Gravel";
inline const std::string kAsphalt = "Track/Asphalt";
inline const std::string kGrass = "Track/Grass";
inline const std::string kConcrete = "Track/Concrete";
inline const std::string kLine = "Track/Line";
inline const std::string kStage = "Track/Stage";
}  // namespace mat

// A truck's paint: slot 0 of its cab and body, where the detail texture of the chosen
// colour goes.
std::string TruckPaint(const std::string& truck);
// A trailer's first material (the body) and its accent.
std::string TrailerBody(const std::string& model);
std::string TrailerAccent(const std::string& model);

// The shared materials, the paint colours "Truck/Colors/<name>" and the textures they use.
Status WritePalette(ContentWriter& out);
Status WriteTruckPaint(ContentWriter& out, const std::string& truck,
                       const std::string& defaultColour);
Status WriteTrailerMaterials(ContentWriter& out, const std::string& model, const char* body,
                             const char* accent, const std::string& bodyTexture);

}  // namespace lh::vehiclegen
