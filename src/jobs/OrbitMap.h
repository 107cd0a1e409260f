#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class GameObject;
class Input;

// The navigation map's view widget "Nav/RawImage": while it is held, one finger (or the
// mouse) pans the map camera rig NavCam and two fingers pinch the zoom; the mouse wheel
// turned over the view zooms it, held or not. Zoomed in, the rig may move further than
// zoomed out, so the edges of the map stay reachable.
class OrbitMap : public Component {
  public:
    // --- authored --------------------------------------------------------------------------
    float MinD = 40, MaxD = 90;  // field of view, degrees
    float MinX = 790, MaxX = 1200;
    float MinY = -1500, MaxY = -1245;
    float horizontalSpeed = 20, verticalSpeed = 20;
    // Degrees of field of view a notch of the mouse wheel zooms.
    float distanceSpeed = 50;
    // The view of the whole map: rig x, rig y and field of view.
    glm::vec3 home{1039, -1065, 70};
    // The map camera rig; its child "MenuNavCam" holds the camera. Unset, it is the rig of the
    // map placed among the scene's assets, "Assets/MenuNavigation/NavRig/NavCam".
    Ref<GameObject> NavCam;

    // --- state -----------------------------------------------------------------------------
    float m_orbitX = 1039, m_orbitY = -1065;
    float distance = 70;
    float zoomFactor = 0;
    bool clicked = false;

    // Applies the limits and moves the map camera.
    void SetOrbit();
    // The view of the whole map.
    void ShowWholeMap();
    // Looks at a rig position with a field of view.
    void CentreOn(glm::vec2 orbit, float fieldOfView);

    void Press() { clicked = true; }
    void Release() { clicked = false; }

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Pan(glm::vec2 delta);
    void Wheel(const Input& input);
};

}  // namespace lh
