#pragma once

#include <string>
#include <vector>

#include "CarStyles.h"
#include "platform/model/Model.h"

namespace lh::cargen {

// Shared materials of every traffic car.
namespace mat {
inline const std::string kTrim = "Traffic/Trim";
inline const std::string kPlate = "Traffic/Plate";
inline const std::string kGlass = "Traffic/Glass";
inline const std::string kHeadLamp = "Traffic/HeadLamp";
inline const std::string kTailLamp = "Traffic/TailLamp";
inline const std::string kIndicator = "Traffic/Indicator";
inline const std::string kRubber = "Traffic/Rubber";
inline const std::string kRim = "Traffic/Rim";
inline const std::string kStage = "Traffic/Stage";
}  // namespace mat

std::string PaintMaterial(const std::string& colour);

// The meshes of one car model, each with a cheaper twin for the distance whose primitives
// use the same materials in the same order.
struct CarMeshes {
    ModelMesh body, bodyLod;    // paint, trim, plates
    ModelMesh glass, glassLod;  // the windows
    ModelMesh lights;           // lamp lenses; too small to see from afar
    ModelMesh wheel, wheelLod;  // tyre and rim, outer face towards +x
};

CarMeshes BuildCar(const CarStyle& style);

}  // namespace lh::cargen
