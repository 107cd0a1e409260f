#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace lh {

class Engine;
class ProjectSettings;

// How the player drives: keys and pads on desktop, or the touch schemes on a device.
enum class ControllerType { Keyboard, Mobile };
enum class SpeedUnit { Kmh, Mph };
// Which driving interface the game shows; None hides the dashboard and its fuel gauge.
enum class UiType { Standard, None };

// Settings of the whole vehicle kit that the app owns and provides to the engine
// (engine.Provide<VehicleSettings>(settings)); components read them and never change them.
struct VehicleSettings {
    ControllerType controllerType = ControllerType::Keyboard;
    SpeedUnit speedUnit = SpeedUnit::Kmh;
    UiType uiType = UiType::Standard;
    // The physics step the game drives at; slow motion and pauses return to it.
    double fixedTimeStep = 0.02;
    // Layers whose static geometry wheels stand on.
    std::vector<std::string> groundLayers{"Road"};

    // Reads the keys "controllerType" ("Keyboard", "Mobile"), "speedUnit" ("Kmh", "Mph"),
    // "uiType" ("Standard", "None"), "fixedTimeStep" and "groundLayers"; missing keys keep
    // their defaults.
    static Result<VehicleSettings> FromJson(const nlohmann::json& json);

    // The ray-cast mask of the ground layers; an error names a layer the project lacks.
    Result<std::uint32_t> GroundMask(const ProjectSettings& project) const;
};

// The settings the app provided, or the defaults when it provided none.
const VehicleSettings& VehicleSettingsOf(const Engine& engine);

}  // namespace lh
