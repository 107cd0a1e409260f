/*
 * Writes place names over the interface images that show a map camera's texture. Rebind finds the
 * camera, the places and the images, and builds one hidden label per place under each image.
 * PlaceLabels then projects each place through the camera, corrects for the part of the picture
 * the image shows, and moves or hides the label. It runs once at Start and again in LateUpdate.
 * Label and place are paired by child index, so Rebind must run again when places are added,
 * removed or reordered.
 */
#include "drive/navigation/MapLabels.h"

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace lh {

namespace {

constexpr const char* kLabelsName = "Labels";
// The label's box, in interface units: wide enough for the longest city name.
constexpr glm::vec2 kLabelSize{260, 48};
constexpr glm::vec2 kShadowOffset{2, -2};

// Visits the parent before its children and includes inactive objects, so images on closed screens
// are found too.
void ForEachObject(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        ForEachObject(*object.GetChild(i), visit);
}

GameObject& Stretched(World& world, std::string name, GameObject& parent) {
    GameObject& object = world.CreateObject(std::move(name), &parent, true);
    RectTransform& rect = *object.rectTransform();
    // Anchors in opposite corners with no extra size make the object fill its parent.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return object;
}

}  // namespace

std::optional<glm::vec2> PointInPicture(const Camera& camera, glm::vec3 world) {
    // A target without a height would divide by zero, so it counts as square.
    const float aspect = camera.targetHeight > 0 ? static_cast<float>(camera.targetWidth) /
                                                       static_cast<float>(camera.targetHeight)
                                                 : 1.0f;
    const glm::vec4 clip =
        camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * glm::vec4(world, 1.0f);
    // Behind the camera, nearer than its near plane or beyond its far plane: not drawn.
    if (clip.w <= 0.0f || clip.z < -clip.w || clip.z > clip.w) return std::nullopt;
    // Dividing by w gives -1..1, which is then moved to 0..1. Clip x = 0.5, y = -1 and w = 2
    // become 0.25 and -0.5, and so the picture point (0.625, 0.25).
    const glm::vec2 picture = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
    if (picture.x < 0 || picture.x > 1 || picture.y < 0 || picture.y > 1) return std::nullopt;
    return picture;
}

void MapLabels::Fields(FieldReader& fields) {
    fields("places", places)("fontSize", fontSize)("color", color);
    fields("shadowColor", shadowColor)("offset", offset);
}

void MapLabels::Start() {
    Rebind();
    PlaceLabels();
}

void MapLabels::LateUpdate() {
    PlaceLabels();
}

void MapLabels::Rebind() {
    World& world = engine().world();
    camera_ = GetComponent<Camera>();
    placesRoot_ = places.empty() ? nullptr : world.FindIncludingInactive(places);
    for (View& view : views_) {
        // Old labels go before new ones are built, or a second call would leave two sets over the
        // picture.
        if (view.labels) world.Destroy(*view.labels);
    }
    views_.clear();
    Scene* scene = world.currentScene();
    // An empty texture name would match images that have no texture, so the labels stay empty
    // then.
    if (!camera_ || !placesRoot_ || !scene || camera_->targetTexture.empty()) return;
    const std::string& texture = camera_->targetTexture;
    std::vector<RawImage*> pictures;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        // Pictures are collected first because adding labels changes the child lists this walk
        // goes through.
        ForEachObject(*scene->GetRoot(i), [&](GameObject& object) {
            auto* picture = object.GetComponent<RawImage>();
            if (picture && picture->texture == texture && object.rectTransform())
                pictures.push_back(picture);
        });
    }
    for (RawImage* picture : pictures) {
        GameObject& labels = Stretched(world, kLabelsName, picture->gameObject());
        labels.AddComponent<RectMask2D>();
        for (std::size_t i = 0; i < placesRoot_->childCount(); ++i) {
            const std::string& name = placesRoot_->GetChild(i)->name();
            GameObject& label = world.CreateObject(name, &labels, true);
            label.rectTransform()->sizeDelta = kLabelSize;
            Text& shadow = label.AddComponent<Text>();
            shadow.text = name;
            shadow.fontSize = fontSize;
            shadow.color = shadowColor;
            // With rich text off, a name containing markup characters is shown as written.
            shadow.richText = false;
            GameObject& front = Stretched(world, "Text", label);
            // The label's own text is the shadow, so the front text moves the opposite way, by
            // (-2, 2).
            front.rectTransform()->anchoredPosition = -kShadowOffset;
            Text& text = front.AddComponent<Text>();
            text.text = name;
            text.fontSize = fontSize;
            text.color = color;
            text.richText = false;
            // The label stays hidden until PlaceLabels has found a position for it.
            label.SetActive(false);
        }
        views_.push_back(View{picture, &labels});
    }
}

void MapLabels::PlaceLabels() {
    if (!camera_ || !placesRoot_) return;
    for (const View& view : views_) {
        const RawImage* picture = view.picture.get();
        GameObject* labels = view.labels.get();
        if (!picture || !labels || !labels->activeInHierarchy()) continue;
        const glm::vec4 shown = picture->uvRect;
        for (std::size_t i = 0; i < labels->childCount(); ++i) {
            GameObject& label = *labels->GetChild(i);
            const GameObject* place =
                i < placesRoot_->childCount() ? placesRoot_->GetChild(i) : nullptr;
            std::optional<glm::vec2> at;
            if (place) at = PointInPicture(*camera_, place->transform().position());
            // The image may show only part of the picture.
            if (at && shown.z > 0 && shown.w > 0) {
                // The image's uvRect holds a corner in x and y and a size in z and w. With (0.25,
                // 0.25, 0.5, 0.5), the picture point (0.5, 0.3) lands at (0.5, 0.1) of the image,
                // while x = 0.2 gives -0.1 and hides the label.
                at = (*at - glm::vec2(shown.x, shown.y)) / glm::vec2(shown.z, shown.w);
                if (at->x < 0 || at->x > 1 || at->y < 0 || at->y > 1) at.reset();
            }
            if (!at) {
                if (label.activeSelf()) label.SetActive(false);
                continue;
            }
            RectTransform& rect = *label.rectTransform();
            // Anchoring at a fraction of the image keeps the label on its place when the image is
            // resized.
            rect.anchorMin = rect.anchorMax = *at;
            rect.anchoredPosition = offset;
            if (!label.activeSelf()) label.SetActive(true);
        }
    }
}

}  // namespace lh
