// The city names over a map camera's picture: each picture of the camera's render texture gets
// one label per place, standing where the camera sees the place and hidden where it does not.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <optional>

#include "drive/navigation/MapLabels.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RawImage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace lh::test {
namespace {

// A camera 100 m above the origin looking straight down, 100 m across, north (+z) up its
// 200 x 200 picture; a place at the centre, one to the south-east and one off the picture.
class MapLabelsTest : public ::testing::Test {
  protected:
    MapLabelsTest() {
        World& world = engine_.world();
        GameObject& places = world.CreateObject("Pins");
        Place(places, "Berlin", {0, 0, 0});
        Place(places, "Leipzig", {25, 0, -25});
        // The view reaches 50 m to each side of the origin, so this place lies 30 m beyond its
        // eastern edge.
        Place(places, "Vienna", {80, 0, 0});

        GameObject& ui = world.CreateObject("UI", nullptr, true);
        ui.AddComponent<Canvas>();
        // Only the first picture shows the texture that the camera below draws to; the second
        // names another one and must stay without labels.
        map_ = &Picture(ui, "Map", "BoardMap");
        other_ = &Picture(ui, "Mirror", "MirrorLeft");

        lens_ = &world.CreateObject("MapCam");
        lens_->transform().SetPosition({0, 100, 0});
        lens_->transform().SetEulerAngles({90, 0, 0});
        camera_ = &lens_->AddComponent<Camera>();
        camera_->orthographic = true;
        // Half the height of the view in metres. With a square target the width is 100 m too, so a
        // place 25 m east of the camera lands at 0.5 + 25 / 100 = 0.75.
        camera_->orthographicSize = 50;
        camera_->nearClipPlane = 1;
        // Depth is measured down from the camera at 100 m, so heights from 99 down to -100 are
        // seen.
        camera_->farClipPlane = 200;
        camera_->targetTexture = "BoardMap";
        camera_->targetWidth = camera_->targetHeight = 200;
        labels_ = &lens_->AddComponent<MapLabels>();
        labels_->places = "Pins";
    }

    static void Place(GameObject& group, const char* name, glm::vec3 at) {
        GameObject& place = group.world().CreateObject(name, &group);
        place.transform().SetPosition(at);
    }
    static GameObject& Picture(GameObject& ui, const char* name, const char* texture) {
        GameObject& picture = ui.world().CreateObject(name, &ui, true);
        picture.AddComponent<RawImage>().texture = texture;
        return picture;
    }
    // Labels are made and moved while a frame runs, so a test calls this after each change to the
    // camera or picture and before it looks at them.
    void Frame() { engine_.RunFrame(1.0 / 60.0); }
    // Finds hidden labels as well, which lets a test tell a label that is switched off from one
    // that was never made, for which this is null.
    GameObject* Label(const char* city) { return map_->Find(std::string("Labels/") + city); }

    // Has no content folder, as the constructor builds the whole scene in code. Its world owns the
    // objects that the pointers below refer to.
    Engine engine_{EngineConfig{.contentDir = {}, .seed = 1, .stores = {}}};
    GameObject* map_ = nullptr;
    GameObject* other_ = nullptr;
    GameObject* lens_ = nullptr;
    Camera* camera_ = nullptr;
    MapLabels* labels_ = nullptr;
};

TEST_F(MapLabelsTest, APointShowsWhereTheCameraDrawsIt) {
    struct Case {
        const char* what;
        glm::vec3 world;
        std::optional<glm::vec2> picture;
    };
    // Pictures are measured from 0 to 1 starting at the bottom left, so 40 m north gives 0.5 + 40
    // / 100 = 0.9. The last two points are straight above and below the centre, so only their
    // depth can rule them out: one is behind the camera, the other 250 m away with the far plane
    // at 200.
    const Case cases[] = {
        {"under the camera: the centre", {0, 0, 0}, glm::vec2(0.5f, 0.5f)},
        {"east is right, north is up", {25, 0, 40}, glm::vec2(0.75f, 0.9f)},
        {"off the picture's edge", {51, 0, 0}, std::nullopt},
        {"above the camera", {0, 150, 0}, std::nullopt},
        {"beyond the far plane", {0, -150, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<glm::vec2> at = PointInPicture(*camera_, c.world);
        // Stops the test on a mismatch, so past the next line both values are known to exist.
        ASSERT_EQ(at.has_value(), c.picture.has_value()) << c.what;
        if (!at) continue;
        EXPECT_NEAR(at->x, c.picture->x, 1e-4f) << c.what;
        EXPECT_NEAR(at->y, c.picture->y, 1e-4f) << c.what;
    }
}

TEST_F(MapLabelsTest, EachPlaceGetsALabelOverItsPinThatFollowsTheCamera) {
    Frame();
    ASSERT_NE(map_->Find("Labels"), nullptr);
    EXPECT_NE(map_->Find("Labels")->GetComponent<RectMask2D>(), nullptr)
        << "labels end at the picture's edge";
    EXPECT_EQ(other_->Find("Labels"), nullptr) << "a picture of another camera gets none";

    GameObject* leipzig = Label("Leipzig");
    ASSERT_NE(leipzig, nullptr);
    EXPECT_TRUE(leipzig->activeSelf());
    EXPECT_EQ(leipzig->GetComponent<Text>()->text, "Leipzig");
    // The anchor holds the place as a fraction of the picture: 25 m east and 25 m south give 0.75
    // and 0.25. The anchored position then carries nothing but the fixed offset.
    EXPECT_NEAR(leipzig->rectTransform()->anchorMin.x, 0.75f, 1e-4f);
    EXPECT_NEAR(leipzig->rectTransform()->anchorMin.y, 0.25f, 1e-4f);
    EXPECT_EQ(leipzig->rectTransform()->anchoredPosition, labels_->offset);
    ASSERT_NE(Label("Vienna"), nullptr);
    EXPECT_FALSE(Label("Vienna")->activeSelf()) << "its place is off the picture";

    // The view now spans x from 0 to 100, so Vienna at 80 comes into sight at 0.8 and Berlin falls
    // exactly on the left edge, at 0.
    lens_->transform().SetPosition({50, 100, 0});
    Frame();
    EXPECT_TRUE(Label("Vienna")->activeSelf());
    EXPECT_NEAR(Label("Vienna")->rectTransform()->anchorMin.x, 0.8f, 1e-4f);
    EXPECT_NEAR(Label("Berlin")->rectTransform()->anchorMin.x, 0.0f, 1e-4f);
}

TEST_F(MapLabelsTest, APictureShowingPartOfTheTexturePlacesLabelsInThatPart) {
    // The right half of the camera's picture, stretched over the whole image.
    map_->GetComponent<RawImage>()->uvRect = {0.5f, 0, 0.5f, 1};
    Frame();
    // Leipzig is at 0.75 of the texture, and the part shown starts at 0.5 and is 0.5 wide, so it
    // lands at (0.75 - 0.5) / 0.5 = 0.5. Berlin, at 0.5 of the texture, comes out at 0, and the
    // edge still counts as shown.
    EXPECT_NEAR(Label("Leipzig")->rectTransform()->anchorMin.x, 0.5f, 1e-4f);
    EXPECT_TRUE(Label("Berlin")->activeSelf()) << "on the edge of the part shown";
    // Moves Berlin to 0.4 of the texture: still within the camera's view, but left of the part
    // shown, so the label must be tested against that part and not the whole texture.
    lens_->transform().SetPosition({10, 100, 0});
    Frame();
    EXPECT_FALSE(Label("Berlin")->activeSelf()) << "in the half that is not shown";
}

}  // namespace
}  // namespace lh::test
