/*
 * Builds a small HUD and checks that the controls help sheet, once opened with F1, takes touches
 * and is drawn above a full-screen panel authored after it. The constructor sets up the scene, and
 * the tests then feed key states to the shared Input and run engine frames to let the help
 * component react. The checks look at the result from the outside, through a UI raycast at the
 * screen centre and a gathered scene snapshot. A second test ties the life of the overlay to that
 * of the controls object.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/SceneSnapshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRaycast.h"
#include "support/MemoryStores.h"
#include "vehicle/controls/ControlsHelp.h"

namespace lh {
namespace {

// Anchors at opposite corners with a zero sizeDelta stretch the rectangle over its parent,
// whatever the screen size.
GameObject& FullScreen(World& world, const char* name, GameObject* parent) {
    GameObject& object = world.CreateObject(name, parent, true);
    RectTransform& rect = *object.rectTransform();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return object;
}

// The HUD as the driving scene has it: the touch controls with the sheet, then panels
// authored after them that cover the whole screen.
class ControlsHelpTest : public ::testing::Test {
  protected:
    ControlsHelpTest() {
        engine().Provide(input_);
        World& world = engine().world();
        GameObject& ui = FullScreen(world, "UI", nullptr);
        ui.AddComponent<Canvas>().matchWidthOrHeight = 0;
        GameObject& controls = FullScreen(world, "Controls", &ui);
        help_ = &controls.AddComponent<ControlsHelp>();
        sheet_ = &world.CreateObject("Help", &controls, true);
        sheet_->rectTransform()->sizeDelta = {1240, 900};
        sheet_->AddComponent<Image>();
        // The sheet starts closed, so the first F1 press opens it and the second closes it.
        sheet_->SetActive(false);
        help_->panel = sheet_;
        GameObject& pause = FullScreen(world, "Pause", &ui);
        pause.AddComponent<Image>();
        pause.AddComponent<Button>();
    }

    Engine& engine() { return profile_.engine; }
    void Frame() { engine().RunFrame(1.0 / 60); }
    glm::vec2 Middle() {
        return glm::vec2(engine().screen().width(), engine().screen().height()) * 0.5f;
    }

    TestProfile profile_;
    Input input_;
    ControlsHelp* help_ = nullptr;
    GameObject* sheet_ = nullptr;
};

TEST_F(ControlsHelpTest, TheOpenSheetLiesOverPanelsAuthoredAfterIt) {
    // Taken while the sheet is still closed and in its authored place, to show later that raising
    // it neither moves nor resizes it.
    const Rect authored = ScreenRect(*sheet_, engine().screen());
    Frame();
    input_.BeginFrame();
    input_.SetKey("F1", true);
    Frame();
    ASSERT_TRUE(sheet_->activeInHierarchy());

    EXPECT_EQ(RaycastUi(engine().world(), engine().screen(), Middle()), sheet_)
        << "a touch on the sheet is the sheet's";
    SceneSnapshot snapshot;
    GatherScene(engine().world(), snapshot);
    ASSERT_FALSE(snapshot.canvases.empty());
    EXPECT_EQ(&snapshot.canvases.back()->gameObject(), help_->overlay()) << "drawn last";

    const Rect raised = ScreenRect(*sheet_, engine().screen());
    EXPECT_EQ(raised.min, authored.min);
    EXPECT_EQ(raised.size, authored.size);

    // The release gets a frame of its own, so that the next SetKey is a new press and not the
    // first one still held.
    input_.BeginFrame();
    input_.SetKey("F1", false);
    Frame();
    input_.BeginFrame();
    input_.SetKey("F1", true);
    Frame();
    EXPECT_FALSE(sheet_->activeSelf()) << "F1 still closes it";
    EXPECT_EQ(RaycastUi(engine().world(), engine().screen(), Middle())->name(), "Pause");
}

TEST_F(ControlsHelpTest, TheSheetGoesWithTheControls) {
    Frame();
    ASSERT_TRUE(help_->overlay());
    // The Ref is taken before the destruction and tests false once its object is gone, which a
    // plain pointer could not show.
    Ref<GameObject> overlay = help_->overlay();
    engine().world().Destroy(help_->gameObject());
    Frame();
    EXPECT_FALSE(overlay);
}

}  // namespace
}  // namespace lh
