#pragma once

#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/render/Material.h"

namespace lh {

// A material as content writes it, in content/materials/<Name>.json:
//   {"shader": "Standard (Specular setup)",
//    "colors": {"_Color": "#FFFFFF", "_SpecColor": [0.2, 0.2, 0.2]},
//    "floats": {"_Glossiness": 0.6},
//    "textures": {"_MainTex": "Truck/Body", "_DetailAlbedoMap": "Truck/Paint"},
//    "textureScale": {"_MainTex": [4, 4]}, "textureOffset": {"_MainTex": [0, 0.5]},
//    "keywords": ["_SPECULARHIGHLIGHTS_OFF"]}
// display names the file in messages.
Result<Material> ParseMaterial(std::string name, std::string_view text, std::string_view display);

}  // namespace lh
