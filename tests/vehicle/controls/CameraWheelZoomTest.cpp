/*
 * Checks how the mouse wheel changes the chase camera's distance, depending on what lies under the
 * pointer. Each case builds a small scene of canvas, orbit area, button, truck and camera, queues
 * one wheel movement at a chosen point and runs a single camera step. The distance afterwards is
 * the only result compared.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pressable.h"
#include "support/MemoryStores.h"
#include "vehicle/controls/CameraMouseOrbit.h"

namespace lh {
namespace {

// The chase camera over a screen-wide orbit area, with a button in the bottom-left corner.
TEST(CameraWheelZoom, TheWheelZoomsOverTheOrbitAreaOnly) {
    struct Case {
        const char* what;
        float notches;
        bool overButton;
        // The distance expected after the step. The camera starts at 10, as the case without a
        // turn shows.
        float distance;
    };
    // Positive notches bring the camera closer and negative ones move it away. Twenty notches
    // would pass the near limit, so the distance stops at 5.
    const Case cases[] = {
        {"two notches away from the player", 2.0f, false,
         10.0f - 2 * CameraMouseOrbit::kWheelMetres},
        {"a notch towards the player", -1.0f, false, 10.0f + CameraMouseOrbit::kWheelMetres},
        {"far too many notches", 20.0f, false, 5.0f},
        {"over a button", 2.0f, true, 10.0f},
        {"no turn", 0.0f, false, 10.0f},
    };
    for (const Case& c : cases) {
        TestProfile profile;
        Input input;
        // The engine gets the same Input that the wheel movement is added to below.
        profile.engine.Provide(input);
        World& world = profile.engine.world();
        GameObject& ui = world.CreateObject("UI", nullptr, true);
        ui.AddComponent<Canvas>();
        GameObject& area = world.CreateObject("OrbitArea", &ui, true);
        // Anchors in opposite corners with no extra size stretch the area over its parent,
        // whatever the canvas measures.
        area.rectTransform()->anchorMin = {0, 0};
        area.rectTransform()->anchorMax = {1, 1};
        area.rectTransform()->sizeDelta = {0, 0};
        area.AddComponent<Image>();
        Pressable& pressable = area.AddComponent<Pressable>();
        GameObject& button = world.CreateObject("Map", &ui, true);
        // Anchors and pivot in the corner make the button cover 0 to 200 both ways. The point (50,
        // 50) is inside it and also over the orbit area, while (900, 500) is over the area alone.
        button.rectTransform()->anchorMin = button.rectTransform()->anchorMax = {0, 0};
        button.rectTransform()->pivot = {0, 0};
        button.rectTransform()->sizeDelta = {200, 200};
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        GameObject& truck = world.CreateObject("Truck");
        CameraMouseOrbit& orbit =
            world.CreateObject("Main Camera").AddComponent<CameraMouseOrbit>();
        orbit.orbitArea = &pressable;

        // The movement must be queued before Step, which reads it.
        input.AddMouseScroll(c.notches, c.overButton ? glm::vec2(50, 50) : glm::vec2(900, 500));
        // One step of a sixtieth of a second must bring the full change, so the zoom isn't spread
        // over several frames.
        orbit.Step(orbit.transform(), truck.transform(), glm::vec3(0.0f), 0.0f, 1.0f / 60);
        EXPECT_FLOAT_EQ(orbit.distance, c.distance) << c.what;
    }
}

}  // namespace
}  // namespace lh
