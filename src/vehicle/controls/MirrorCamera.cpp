#include "vehicle/controls/MirrorCamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace lh {

void MirrorCamera::OnEnable() {
    cam = GetComponent<Camera>();
    StopAllCoroutines();
    StartCoroutine(RenderLoop());
}

void MirrorCamera::OnDisable() {
    StopAllCoroutines();
}

Sequence MirrorCamera::RenderLoop() {
    for (;;) {
        if (Camera* camera = cam.get()) camera->Render();
        co_await WaitForSeconds(kInterval);
    }
}

}  // namespace lh
