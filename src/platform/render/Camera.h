#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace lh {

class Screen;

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

// A view of the scene. Enabled cameras draw every frame in order of depth, lowest first;
// a camera with a target texture draws into it instead of the screen, and a disabled one
// draws only when Render is called (mirrors, the map, at their own rates).
class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in metres
    int cullingMask = -1;        // layer bits: the layers this camera sees
    float depth = 0;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor = Color{0.19f, 0.30f, 0.47f, 1.0f};
    // A render texture by name; made at targetWidth x targetHeight if it does not exist.
    std::string targetTexture;
    int targetWidth = 256;
    int targetHeight = 256;
    // Draws every object with this shader instead of its material's (the map's flat look).
    std::string replacementShader;

    void SetReplacementShader(std::string shader) { replacementShader = std::move(shader); }
    void ResetReplacementShader() { replacementShader.clear(); }

    // Draws now, even while disabled; nothing happens without a renderer.
    void Render();

    bool Sees(int layer) const;
    std::uint32_t layerMask() const { return static_cast<std::uint32_t>(cullingMask); }

    // World to view (looking down the view's -z, as OpenGL wants) and view to clip space.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // The same with other clip planes: the part of the view that receives shadows.
    struct ClipOverride {
        float nearClip;
        float farClip;
    };
    glm::mat4 ProjectionMatrix(float aspect, ClipOverride clip) const;
    // A world point in screen pixels (origin bottom left) with its distance in front of the
    // camera in z; a point behind the camera has a negative z.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, const Screen& screen) const;

    // Times this camera has drawn, for the game and tests to see on-demand renders happen.
    long renderCount() const { return renderCount_; }
    void CountRender() { ++renderCount_; }

    void Fields(FieldReader& fields) override;

  private:
    long renderCount_ = 0;
};

}  // namespace lh
