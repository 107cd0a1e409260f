/*
 * Maps a material's shader name to the way its surface answers light, by a linear search of a
 * small fixed table.
 */
#include "platform/render/ShadingModel.h"

#include <array>
#include <utility>

namespace lh {

std::optional<ShadingModel> ShadingModelFor(std::string_view shaderName) {
    static constexpr std::array<std::pair<std::string_view, ShadingModel>, 8> kShaders{{
        {"Unlit", ShadingModel::Unlit},
        {"Unlit/Color", ShadingModel::Unlit},
        {"Unlit/Texture", ShadingModel::Unlit},
        {"Mobile/Diffuse", ShadingModel::Diffuse},
        {"Diffuse", ShadingModel::Diffuse},
        {"Legacy Shaders/Diffuse", ShadingModel::Diffuse},
        {"Standard (Specular setup)", ShadingModel::Specular},
        {"Standard", ShadingModel::Metallic},
    }};
    for (const auto& [name, model] : kShaders) {
        // The whole name must match, case included, which is why "Unlit/Color" has a row beside
        // "Unlit".
        if (name == shaderName) return model;
    }
    return std::nullopt;
}

}  // namespace lh
