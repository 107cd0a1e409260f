#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/render/ShadingModel.h"
#include "platform/render/gl/GlProgram.h"

namespace lh {

class Log;

// Which features a variant of the surface shader compiles in.
struct LitVariant {
    ShadingModel model = ShadingModel::Metallic;
    // The specular models' highlights of the sun and lamps; a material can turn them off
    // ("_SPECULARHIGHLIGHTS_OFF", or "_SpecularHighlights" 0) and then costs less per pixel.
    bool highlights = false;
    bool mainTexture = false;
    bool shadows = false;
    bool fog = false;
    bool localLights = false;
    bool detail = false;
    bool envCube = false;
    bool occlusionMap = false;
    bool glossMap = false;
    bool emissionMap = false;
    bool vertexColor = false;  // the mesh's colours multiply the material's
    bool alphaTest = false;    // a cut-out surface ("_ALPHATEST_ON")

    std::uint32_t Key() const;
};

// The surface shader's variants, compiled when first needed.
class LitPrograms {
  public:
    explicit LitPrograms(const Log& log) : log_(log) {}

    // nullptr when the variant does not build (reported once).
    GlProgram* Get(const LitVariant& variant);

  private:
    const Log& log_;
    std::map<std::uint32_t, std::unique_ptr<GlProgram>> programs_;
};

}  // namespace lh
