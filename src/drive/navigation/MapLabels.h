#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class Camera;
class GameObject;
class RawImage;
struct Rect;

// Where a world point shows in a map camera's picture: 0..1 across and up the picture, or
// nothing when the camera does not draw it (behind it, outside the picture or its clip
// planes).
std::optional<glm::vec2> PointInPicture(const Camera& camera, glm::vec3 world);

// The names of a map's places written over its picture, beside the map camera: every image
// of the interface that shows the camera's render texture gets one label per place, kept over
// the place as the camera moves. Labels are interface text rather than part of the map, so
// they stay the same size and sharp however far the map is zoomed; a label whose place is out
// of the picture is hidden, and the labels are clipped to the picture's edges.
class MapLabels : public Component {
  public:
    // --- authored ----------------------------------------------------------------------------
    // Scene path of the group whose children are the places, named as their labels read and
    // standing where the labels go ("Assets/MenuNavigation/Canvas/Pins", "Areas/Cities").
    std::string places;
    float fontSize = 22;
    Color color{1, 1, 1, 1};
    // Drawn under each label, a little down and to the right, so it reads on any ground.
    Color shadowColor{0, 0, 0, 0.85f};
    // From the place to the label's centre, in the interface's units: above a pin.
    glm::vec2 offset{0, 24};

    void Fields(FieldReader& fields) override;

    // Finds the pictures and the places again, as after the interface was rebuilt.
    void Rebind();
    // Moves every label over its place as the camera sees it now.
    void PlaceLabels();

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    struct View {
        Ref<RawImage> picture;
        Ref<GameObject> labels;
    };

    Ref<Camera> camera_;
    Ref<GameObject> placesRoot_;
    std::vector<View> views_;
};

}  // namespace lh
