#pragma once

#include <glm/vec3.hpp>

namespace lh {

class Camera;

// Whether any part of a ball may be drawn by a perspective camera of this aspect (width over
// height) out to maxDistance metres or its far plane, whichever is nearer. It ignores what
// stands in between, so it errs towards seen. An orthographic camera sees nothing here.
bool CameraSees(const Camera& camera, float aspect, glm::vec3 center, float radius,
                float maxDistance);

}  // namespace lh
