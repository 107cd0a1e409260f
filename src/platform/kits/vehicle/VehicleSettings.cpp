/*
 * Builds the vehicle settings from JSON and turns their layer names into a ray-cast mask. FromJson
 * starts from the defaults, overwrites only the keys present and stops at the first bad value with
 * an error that quotes it. Layer names are checked against the project only later, in GroundMask.
 */
#include "platform/kits/vehicle/VehicleSettings.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/ProjectSettings.h"

namespace lh {

namespace {

template <class E>
Status ReadChoice(const nlohmann::json& json, const char* key,
                  std::initializer_list<std::pair<const char*, E>> choices, E& out) {
    const auto found = json.find(key);
    // A missing key is a success that leaves out at its default.
    if (found == json.end()) return {};
    std::string names;
    for (const auto& [name, value] : choices) {
        if (found->is_string() && found->get<std::string>() == name) {
            out = value;
            return {};
        }
        // Collects the accepted names for the error, which is reached only when none matched, so
        // the list is then complete: "Kmh", "Mph".
        names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", name);
    }
    return Error{fmt::format("vehicle settings: \"{}\" must be one of {}, not {}", key, names,
                             found->dump())};
}

}  // namespace

Result<VehicleSettings> VehicleSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return Error{"vehicle settings: expected an object"};
    VehicleSettings settings;
    Status status = ReadChoice<ControllerType>(
        json, "controllerType",
        {{"Keyboard", ControllerType::Keyboard}, {"Mobile", ControllerType::Mobile}},
        settings.controllerType);
    if (!status) return Error{status.message()};
    status = ReadChoice<SpeedUnit>(
        json, "speedUnit", {{"Kmh", SpeedUnit::Kmh}, {"Mph", SpeedUnit::Mph}}, settings.speedUnit);
    if (!status) return Error{status.message()};
    status = ReadChoice<UiType>(
        json, "uiType", {{"Standard", UiType::Standard}, {"None", UiType::None}}, settings.uiType);
    if (!status) return Error{status.message()};
    if (const auto step = json.find("fixedTimeStep"); step != json.end()) {
        // Written as a negated comparison so that NaN is refused along with zero and negatives.
        if (!step->is_number() || !(step->get<double>() > 0)) {
            return Error{fmt::format(
                "vehicle settings: \"fixedTimeStep\" must be a number of seconds above 0, not {}",
                step->dump())};
        }
        settings.fixedTimeStep = step->get<double>();
    }
    if (const auto layers = json.find("groundLayers"); layers != json.end()) {
        if (!layers->is_array()) {
            return Error{fmt::format(
                "vehicle settings: \"groundLayers\" must be an array of layer names, not {}",
                layers->dump())};
        }
        // A given list replaces the default "Road" instead of adding to it; an empty array leaves
        // no ground layers and a mask of 0.
        settings.groundLayers.clear();
        for (const auto& layer : *layers) {
            if (!layer.is_string()) {
                return Error{fmt::format(
                    "vehicle settings: \"groundLayers\" holds {}, which is not a layer name",
                    layer.dump())};
            }
            settings.groundLayers.push_back(layer.get<std::string>());
        }
    }
    return settings;
}

Result<std::uint32_t> VehicleSettings::GroundMask(const ProjectSettings& project) const {
    std::uint32_t mask = 0;
    for (const std::string& name : groundLayers) {
        const int layer = project.NameToLayer(name);
        if (layer < 0) {
            return Error{
                fmt::format("vehicle settings: the ground layer \"{}\" is not a layer "
                            "of the project",
                            name)};
        }
        // One bit per layer number: layers 3 and 8 give 8 + 256 = 264. A name listed twice changes
        // nothing.
        mask |= 1u << layer;
    }
    return mask;
}

const VehicleSettings& VehicleSettingsOf(const Engine& engine) {
    // Static, so the reference returned stays valid when the engine holds no settings.
    static const VehicleSettings kDefaults;
    const VehicleSettings* provided = engine.Get<VehicleSettings>();
    return provided ? *provided : kDefaults;
}

}  // namespace lh
