// The board's map view: the mouse wheel zooms it a step per notch, only while the pointer is
// over the view, within the zoom limits; a held finger pans it.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "jobs/OrbitMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace lh::test {
namespace {

// A 600 x 400 map view with its bottom left at (100, 100) on a 1920 x 1080 canvas.
constexpr glm::vec2 kInside{400, 300};
// Right of the view, which ends at x = 700, but at a height the view covers, so only the
// horizontal position puts it outside.
constexpr glm::vec2 kOutside{1200, 300};

// Sets up one map view with a camera on a rig: zooming changes the camera's field of view, panning
// moves the rig that carries it.
class OrbitMapTest : public ::testing::Test {
  protected:
    OrbitMapTest() {
        engine_.Provide<Input>(input_);
        World& world = engine_.world();
        GameObject& ui = world.CreateObject("UI", nullptr, true);
        ui.AddComponent<Canvas>();
        GameObject& view = world.CreateObject("RawImage", &ui, true);
        RectTransform& rect = *view.rectTransform();
        // With anchors and pivot at the bottom left corner, anchoredPosition is directly the
        // view's lower left corner on the canvas.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = {100, 100};
        rect.sizeDelta = {600, 400};
        rig_ = &world.CreateObject("NavCam");
        camera_ = &world.CreateObject("MenuNavCam", rig_).AddComponent<Camera>();
        map_ = &view.AddComponent<OrbitMap>();
        map_->NavCam = rig_;
        map_->distanceSpeed = 5;  // as the board authors it
        // Puts the view in its starting state, a field of view of 70 with the rig at (1039,
        // -1065), from which the tests count.
        map_->ShowWholeMap();
    }

    // BeginFrame() opens the input frame, so the scroll has to be added after it and before the
    // engine runs. Without notches no scroll event is sent at all.
    void Frame(float notches = 0, glm::vec2 at = kInside) {
        input_.BeginFrame();
        if (notches != 0) input_.AddMouseScroll(notches, at);
        engine_.RunFrame(1.0 / 60.0);
    }

    // Declared before the engine, which uses it as a service, so it is destroyed after the engine.
    Input input_;
    Engine engine_{EngineConfig{.contentDir = {}, .seed = 1, .stores = {}}};
    GameObject* rig_ = nullptr;
    Camera* camera_ = nullptr;
    OrbitMap* map_ = nullptr;
};

TEST_F(OrbitMapTest, TheWheelOverTheViewZoomsAStepPerNotchWithinTheLimits) {
    struct Case {
        const char* what;
        float notches;
        glm::vec2 at;
        float fieldOfView;
    };
    // Each notch changes the field of view by distanceSpeed, 5 degrees: 70 - 5 = 65. Twelve
    // notches would reach 10 or 130 and are stopped at 40 and 90.
    const Case cases[] = {
        {"one notch away zooms in", 1, kInside, 65},
        {"two notches back zoom out", -2, kInside, 80},
        {"a touchpad's half notch", 0.5f, kInside, 67.5f},
        {"many notches stop at the closest view", 12, kInside, 40},
        {"many notches back stop at the widest view", -12, kInside, 90},
        {"over the list beside the map nothing", 3, kOutside, 70},
    };
    for (const Case& c : cases) {
        // The cases share one map, so each has to start again from 70.
        map_->ShowWholeMap();
        Frame(c.notches, c.at);
        EXPECT_FLOAT_EQ(map_->distance, c.fieldOfView) << c.what;
        EXPECT_FLOAT_EQ(camera_->fieldOfView, c.fieldOfView) << c.what;
    }
}

TEST_F(OrbitMapTest, NotchesAddUpOverFramesAndAStillWheelKeepsTheZoom) {
    Frame(1);
    Frame(1);
    // A frame without scrolling must not apply the last notch again: 70 - 5 - 5 stays 60.
    Frame();
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 60);
}

TEST_F(OrbitMapTest, AHeldFingerPansTheRigAgainstItsMovement) {
    map_->Press();
    input_.BeginFrame();
    input_.PressFinger(0, kInside);
    engine_.RunFrame(1.0 / 60.0);
    // The move comes in a frame of its own, so that there is an earlier position to measure it
    // from.
    input_.BeginFrame();
    input_.MoveFinger(0, kInside + glm::vec2(10, -5));
    engine_.RunFrame(1.0 / 60.0);
    // Moving by (10, -5) shifts the rig by (-20, +10), to (1019, -1055).
    EXPECT_FLOAT_EQ(rig_->transform().localPosition().x, 1039 - 10 * 20 * 0.1f);
    EXPECT_FLOAT_EQ(rig_->transform().localPosition().y, -1065 + 5 * 20 * 0.1f);
}

}  // namespace
}  // namespace lh::test
