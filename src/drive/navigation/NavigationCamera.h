#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class Camera;
class GameObject;

// The navigation map's camera: it follows the truck from above and behind, turning with it,
// and draws the map into its render texture a few times a second rather than every frame.
// The camera itself stays disabled so that the frame does not draw it again.
class NavigationCamera : public Component {
  public:
    // --- authored ----------------------------------------------------------------------------
    // Shader every object is drawn with on the map (the flat look); empty keeps the materials.
    std::string navShader;
    float distance = 80;  // metres behind the truck
    float height = 70;    // metres above it
    // Between two pictures: scaled seconds, about 11.5 pictures a second.
    float shortWait = 0.0866667f;
    // The arrow that marks the truck on the map, kept over the truck and turned with it.
    Ref<GameObject> marker;

    // --- state ---------------------------------------------------------------------------------
    Ref<Camera> cam;
    // The truck; the dealership puts the new one here when the truck changes.
    Ref<GameObject> target;
    float currentRotationAngle = 0;  // degrees

    // One step of the map: follow the target and draw one picture.
    void Follow(float dt);

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;

  private:
    Sequence Rendering();
    GameObject* FindTruck() const;
};

}  // namespace lh
