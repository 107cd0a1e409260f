/*
 * Turns a camera's pose and lens settings into view and projection matrices, and uses both to
 * place world points on the screen. Drawing itself is handed to the engine's Renderer, which gets
 * the camera as its argument.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Renderer.h"

namespace lh {

void Camera::Render() {
    if (Renderer* renderer = engine().Get<Renderer>()) renderer->Render(*this);
}

bool Camera::Sees(int layer) const {
    // Shifting a 32-bit mask by a negative count or by 32 or more is undefined, so such layers
    // count as unseen.
    if (layer < 0 || layer >= 32) return false;
    return (layerMask() >> layer) & 1u;
}

glm::mat4 Camera::ViewMatrix() const {
    // The engine looks along +z; OpenGL's view space looks along -z, hence the mirror.
    const Transform& t = transform();
    // The transform's scale is left out, so a scaled object does not stretch its camera's view.
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The mirror is applied after the inverse: a point 5 m ahead has z = 5 in the camera's space
    // and -5 in view space.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return ProjectionMatrix(aspect, {nearClipPlane, farClipPlane});
}

glm::mat4 Camera::ProjectionMatrix(float aspect, ClipOverride clip) const {
    if (orthographic) {
        // A size of 5 at aspect 2 shows 20 m across and 10 m up.
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, clip.nearClip, clip.farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, clip.nearClip, clip.farClip);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, const Screen& screen) const {
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(width / height) * view;
    // In perspective, w is the distance ahead, so it is zero in the camera's own plane; such a
    // point is put at the screen's centre instead of dividing by zero. Behind the camera w is
    // negative, which mirrors x and y, so check z before using them.
    const glm::vec2 ndc = clip.w != 0 ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    // Maps -1..1 to pixels: x = 0.5 on a screen 800 wide lands at 600.
    return {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, -view.z};
}

void Camera::Fields(FieldReader& fields) {
    fields("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)(
        "farClipPlane", farClipPlane)("orthographic", orthographic)(
        "orthographicSize", orthographicSize)("cullingMask", cullingMask)("depth", depth)(
        "backgroundColor", backgroundColor)("targetTexture", targetTexture)(
        "targetWidth", targetWidth)("targetHeight", targetHeight)("replacementShader",
                                                                  replacementShader);
    fields.Enum("clearFlags", clearFlags,
                {{"Skybox", CameraClear::Skybox},
                 {"SolidColor", CameraClear::SolidColor},
                 {"Depth", CameraClear::Depth},
                 {"Nothing", CameraClear::Nothing}});
}

}  // namespace lh
