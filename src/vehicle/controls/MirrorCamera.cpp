#include "vehicle/controls/MirrorCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace lh {

void MirrorCamera::OnEnable() {
    cam = GetComponent<Camera>();
    if (Camera* camera = cam.get()) {
        camera->farClipPlane = std::min(camera->farClipPlane, kFarClip);
        const ProjectSettings& settings = engine().settings();
        for (const std::string_view name : kHiddenLayers) {
            if (const int layer = settings.NameToLayer(name); layer >= 0)
                camera->cullingMask &= static_cast<int>(~(1u << static_cast<unsigned>(layer)));
        }
    }
    StopAllCoroutines();
    StartCoroutine(RenderLoop());
}

void MirrorCamera::OnDisable() {
    StopAllCoroutines();
}

Sequence MirrorCamera::RenderLoop() {
    co_await NextFrame();
    for (;;) {
        if (Camera* camera = cam.get()) camera->Render();
        co_await WaitForSeconds(kInterval);
    }
}

}  // namespace lh
