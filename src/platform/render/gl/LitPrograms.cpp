/*
 * Builds surface shader programs on demand and keeps them by variant. Get packs the variant into
 * an integer with Key, returns the stored program if there is one, and otherwise turns the same
 * flags into #define lines and compiles. Key and the feature list in Get must cover the same
 * fields: a flag missing from Key would make two different variants share one program.
 */
#include "platform/render/gl/LitPrograms.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/render/gl/LitShaderSource.h"

namespace lh {

// The model takes the low two bits and the flags follow from bit 2, so model values must stay
// within 0 to 3. Model 3 with shadows and fog gives 3 | 4 | 8 = 15.
std::uint32_t LitVariant::Key() const {
    std::uint32_t key = static_cast<std::uint32_t>(model);
    const bool flags[] = {shadows,  fog,         localLights, detail,      envCube,   occlusionMap,
                          glossMap, emissionMap, mainTexture, vertexColor, alphaTest, highlights};
    for (std::uint32_t i = 0; i < std::size(flags); ++i) {
        if (flags[i]) key |= 4u << i;
    }
    return key;
}

// The pointer stays owned by this object and valid for its lifetime, as entries are not removed.
GlProgram* LitPrograms::Get(const LitVariant& variant) {
    const std::uint32_t key = variant.Key();
    const auto found = programs_.find(key);
    // A stored null counts as found, so a variant that failed is neither compiled nor logged
    // again.
    if (found != programs_.end()) return found->second.get();

    // Model 3 with fog yields "#define MODEL 3" and "#define FOG", each on its own line as the
    // preprocessor requires.
    std::string defines = fmt::format("#define MODEL {}\n", static_cast<int>(variant.model));
    const std::pair<bool, const char*> features[] = {
        {variant.shadows, "SHADOWS"},          {variant.fog, "FOG"},
        {variant.localLights, "LOCAL_LIGHTS"}, {variant.detail, "DETAIL"},
        {variant.envCube, "ENV_CUBE"},         {variant.occlusionMap, "OCCLUSION_MAP"},
        {variant.glossMap, "GLOSS_MAP"},       {variant.emissionMap, "EMISSION_MAP"},
        {variant.mainTexture, "MAIN_TEX"},     {variant.vertexColor, "VERTEX_COLOR"},
        {variant.alphaTest, "ALPHA_TEST"},     {variant.highlights, "HIGHLIGHTS"},
    };
    for (const auto& [on, name] : features) {
        if (on) defines += fmt::format("#define {}\n", name);
    }
    auto built = GlProgram::Build("Lit", defines, shaders::kLitVertex, shaders::kLitFragment);
    std::unique_ptr<GlProgram> program;
    if (built) {
        program = std::make_unique<GlProgram>(std::move(built.value()));
        // A first build leaves the new program in use but a cached return does not, so callers
        // have to call Use themselves.
        program->Use();
        // These units are a contract with the code that binds the textures. They are distinct
        // because samplers of different types, such as the shadow map and the cube, may not share
        // a unit in one draw.
        program->Set("u_mainTex", 0);
        program->Set("u_detailTex", 1);
        program->Set("u_occlusionTex", 2);
        program->Set("u_glossTex", 3);
        program->Set("u_emissionTex", 4);
        program->Set("u_shadowMap", 5);
        program->Set("u_envCube", 6);
    } else {
        log_.Error(built.error().message);
    }
    // Taken before the move below, which leaves program null.
    GlProgram* result = program.get();
    programs_.emplace(key, std::move(program));
    return result;
}

}  // namespace lh
