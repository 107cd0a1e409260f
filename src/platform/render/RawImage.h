#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace lh {

// A user-interface rectangle showing a texture as it is, most often a render texture that a
// camera draws into (a mirror, the map).
class RawImage : public Component {
  public:
    std::string texture;  // a render texture or a texture by name
    Color color;
    glm::vec4 uvRect{0, 0, 1, 1};  // x, y, width, height of the part shown

    void Fields(FieldReader& fields) override;
};

}  // namespace lh
