#pragma once

#include <optional>
#include <string_view>

namespace lh {

// How a surface answers light. Materials name their shader; these are the shaders the
// renderer knows:
//   "Unlit" (also "Unlit/Color", "Unlit/Texture"): colour and texture, no light;
//   "Mobile/Diffuse" (also "Diffuse", "Legacy Shaders/Diffuse"): cheap Lambert;
//   "Standard (Specular setup)": specular colour and smoothness;
//   "Standard": metallic and smoothness.
enum class ShadingModel { Unlit, Diffuse, Specular, Metallic };

// Nothing for a shader name the renderer does not know.
std::optional<ShadingModel> ShadingModelFor(std::string_view shaderName);

}  // namespace lh
