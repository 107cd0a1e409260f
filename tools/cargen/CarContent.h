#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CarModel.h"
#include "CarStyles.h"

namespace lh::cargen {

// Every material the cars use, by resource name.
std::vector<std::pair<std::string, nlohmann::json>> CarMaterials();

// "Traffic/<style>" in its own paint, or a variant in another: the driving car the traffic
// kit spawns.
nlohmann::json CarTemplate(const CarStyle& style, const std::string& paint);
// The same car without driving parts or colliders, to stand in a scene.
nlohmann::json DisplayCar(const CarStyle& style, const std::string& paint);

// "CarShowroom": every model in a column with its colours ahead of it, on an asphalt stage, a
// camera rig a script moves ("teleport Rig x 0 z yaw" puts the camera behind a car as the
// chase camera sees it), and rain with buttons "UI/Rain Off", "UI/Rain Half", "UI/Rain Full".
nlohmann::json ShowroomScene();
// Where each model's column stands in the showroom.
float ShowroomX(std::size_t styleIndex);

}  // namespace lh::cargen
