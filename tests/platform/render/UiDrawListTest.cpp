/*
 * Checks the vertex list built from the UI, without drawing it: which objects get in, in what
 * order, with what texture and at what position. Tests place images under the fixture's canvas,
 * and Build then gathers the scene and turns its canvases into vertices and commands. An image
 * takes six vertices in drawing order, so an index into the list tells which quad it belongs to.
 * Build returns the fixture's own list, which the next call overwrites.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RawImage.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace lh::test {
namespace {

class UiDrawListTest : public HeadlessRenderTest {
  protected:
    UiDrawListTest() {
        // A fixed screen puts the centre at (960, 540), which the needle test relies on.
        engine().screen().SetSize(1920, 1080);
        canvas_ = &world().CreateObject("UI", nullptr, true).AddComponent<Canvas>();
    }

    // Without a parent the image hangs directly under the fixture's canvas.
    Image& AddImage(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object =
            world().CreateObject(name, parent ? parent : &canvas_->gameObject(), true);
        object.rectTransform()->sizeDelta = {100, 50};
        return object.AddComponent<Image>();
    }

    const UiDrawList& Build() {
        GatherScene(world(), scene_);
        // The list is reused, so quads from an earlier Build in the same test must not be counted
        // again.
        list_.Clear();
        BuildUiDrawList(scene_.canvases, engine().screen(), renderer().assets(), fonts_, list_);
        return list_;
    }

    Canvas* canvas_ = nullptr;
    SceneSnapshot scene_;
    UiDrawList list_;
    Log log_;
    FontLibrary fonts_{log_};
};

// Covers a disabled component, an inactive object, and a child that is active itself but sits
// under an inactive parent. Only "Shown" is left.
TEST_F(UiDrawListTest, DrawsOnlyActiveObjectsWithEnabledComponents) {
    AddImage("Shown");
    AddImage("Disabled").SetEnabled(false);
    AddImage("Inactive").gameObject().SetActive(false);
    Image& parent = AddImage("Panel");
    AddImage("Child of hidden", &parent.gameObject());
    parent.gameObject().SetActive(false);

    EXPECT_EQ(Build().vertices().size(), 6u) << "one quad";
}

TEST_F(UiDrawListTest, ParentsDrawBeforeChildrenAndCanvasesBySortingOrder) {
    Image& back = AddImage("Back");
    back.color = Color{1, 0, 0, 1};
    AddImage("Front", &back.gameObject()).color = Color{0, 1, 0, 1};
    // Created after the fixture's canvas but given the lower order, 10 against 20, so creation
    // order can't explain the result.
    Canvas& overlay = world().CreateObject("Overlay", nullptr, true).AddComponent<Canvas>();
    overlay.sortingOrder = 10;
    canvas_->sortingOrder = 20;
    GameObject& top = world().CreateObject("Popup", &overlay.gameObject(), true);
    top.AddComponent<Image>().color = Color{0, 0, 1, 1};

    const auto& v = Build().vertices();
    // Three quads of six vertices: the popup starts at 0, the parent at 6 and its child at 12.
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color, (Color{0, 0, 1, 1})) << "the lower sorting order draws first";
    EXPECT_EQ(v[6].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(v[12].color, (Color{0, 1, 0, 1}));
}

TEST_F(UiDrawListTest, RawImagesShowRenderTexturesByName) {
    RenderTexture& mirror = renderer().assets().GetOrCreateRenderTexture("Mirror", 64, 32);
    GameObject& object = world().CreateObject("Mirror view", &canvas_->gameObject(), true);
    RawImage& raw = object.AddComponent<RawImage>();
    raw.texture = "Mirror";
    // The rectangle starts at u = 1 and has a width of -1, so u runs from 1 on the left edge to 0
    // on the right.
    raw.uvRect = {1, 0, -1, 1};  // mirrored

    const UiDrawList& list = Build();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture.target, &mirror);
    EXPECT_FLOAT_EQ(list.vertices()[0].uv.x, 1) << "the left edge shows the right of the picture";
}

TEST_F(UiDrawListTest, ATurnedNeedleTurnsAboutItsPivot) {
    Image& needle = AddImage("Needle");
    needle.gameObject().rectTransform()->sizeDelta = {100, 10};
    // The pivot is the middle of the left end, so the needle swings about its end and not its
    // centre.
    needle.gameObject().rectTransform()->pivot = {0, 0.5f};
    needle.transform().SetLocalEulerAngles({0, 0, 90});

    const auto& v = Build().vertices();
    ASSERT_EQ(v.size(), 6u);
    // The needle now points up from the screen's centre.
    float top = 0;
    for (const UiVertex& vertex : v)
        top = std::max(top, vertex.position.y);
    // The full length of 100 stands above the centre, which gives 640. Turned about its own
    // middle, the needle would reach only 590.
    EXPECT_NEAR(top, 540 + 100, 0.5f);
}

}  // namespace
}  // namespace lh::test
