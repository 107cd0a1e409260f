#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/render/ShadingModel.h"

namespace lh {

class Texture;

// A texture a material samples: a texture or render texture by name, or one made in code.
struct MaterialTexture {
    std::string name;
    std::shared_ptr<Texture> texture;   // wins over the name when set
    glm::vec4 scaleOffset{1, 1, 0, 0};  // uv * scale + offset
};

// What a surface looks like: a shader and its parameters by name. The renderer reads
//   colours   "_Color" (albedo tint), "_EmisColor" or "_EmissionColor" (emission),
//             "_SpecColor" (specular setup);
//   textures  "_MainTex" (albedo), "_DetailAlbedoMap" (multiplied over the albedo, e.g. a
//             truck's paint), "_OcclusionMap" (green channel), "_MetallicGlossMap" or
//             "_SpecGlossMap" (smoothness in alpha), "_EmissionMap";
//   floats    "_Metallic", "_Glossiness" (smoothness), "_GlossMapScale" (when set, the
//             smoothness is the gloss map's alpha, or 1 without one, times this),
//             "_OcclusionStrength", "_SpecularHighlights" (0 turns them off), "_Cutoff"
//             (the alpha below which a cut-out surface is not there, 0.5 unless set);
//   keywords  "_SPECULARHIGHLIGHTS_OFF", "_ALPHATEST_ON" (a cut-out surface, such as leaves
//             or a tree drawn as crossed quads: pixels whose alpha, the colour's times the
//             main texture's, is below "_Cutoff" are left out, in its shadow too; both of its
//             sides show).
// Renderers share one material until one of them asks for its own (MeshRenderer::material).
class Material {
  public:
    explicit Material(std::string name = "", std::string shader = "Standard");

    std::string name;

    const std::string& shader() const { return shader_; }
    // Unknown shaders are kept by name and drawn as "Standard".
    void SetShader(std::string shader);
    ShadingModel shadingModel() const { return model_; }
    bool knownShader() const { return known_; }

    void SetColor(std::string_view property, Color color);
    // Black for a colour never set, but white for "_Color".
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color color) { SetColor("_Color", color); }

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    bool HasFloat(std::string_view property) const;

    void SetTexture(std::string_view property, std::string textureName);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    // nullptr when the property holds no texture.
    const MaterialTexture* GetTexture(std::string_view property) const;
    void SetTextureScale(std::string_view property, glm::vec2 scale);
    void SetTextureOffset(std::string_view property, glm::vec2 offset);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // A copy with its own parameters, for one renderer's instance: named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

  private:
    MaterialTexture& TextureSlot(std::string_view property);

    std::string shader_;
    ShadingModel model_ = ShadingModel::Metallic;
    bool known_ = true;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, MaterialTexture, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace lh
