// What the user interface hands the renderer: clip rectangles from masks, tinted buttons,
// nested canvases as layers of their own and bold labels, read off the draw list headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/HeadlessFixture.h"
#include "platform/render/SceneSnapshot.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace lh {

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in lh beside Color and not
// in the unnamed namespace below. With it, a failed comparison of colours, or of vectors of them,
// shows the channels.
void PrintTo(const Color& color, std::ostream* out) {
    *out << "(" << color.r << ", " << color.g << ", " << color.b << ", " << color.a << ")";
}

namespace test {
namespace {

// Tests arrange widgets in the world, and Build turns them into a draw list to inspect. Frame is
// needed where the engine has to act first, such as a button taking in a finger, or destroyed
// widgets being cleared between cases.
class UiDrawTest : public HeadlessRenderTest {
  protected:
    UiDrawTest() {
        engine().screen().SetSize(1920, 1080);
        engine().Provide<Input>(input_);
        // The root canvas and the event system share one object. The world owns them; canvas_ is a
        // plain pointer that serves as the default parent in Widget.
        canvas_ = &world().CreateObject("UI", nullptr, true).AddComponent<Canvas>();
        canvas_->gameObject().AddComponent<EventSystem>();
    }

    // A rectangle centred at a point of its parent's rectangle, measured from its bottom left;
    // canvas units are screen pixels here.
    GameObject& Widget(const std::string& name, glm::vec2 centre, glm::vec2 size,
                       GameObject* parent = nullptr) {
        GameObject& widget =
            world().CreateObject(name, parent ? parent : &canvas_->gameObject(), true);
        RectTransform& rect = *widget.rectTransform();
        // With both anchors on one corner the rectangle does not stretch with its parent, so
        // sizeDelta is its full size.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return widget;
    }

    Image& Painted(GameObject& object, Color color) {
        Image& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }

    // Works in two steps: the world is gathered into a snapshot, then the draw list is built from
    // that snapshot. A change to a widget shows up only after another Build. The returned
    // reference is to list_, so the next Build replaces what it refers to.
    const UiDrawList& Build() {
        GatherScene(world(), scene_);
        list_.Clear();
        BuildUiDrawList(scene_.canvases, engine().screen(), renderer().assets(), fonts_, list_);
        return list_;
    }

    // The colours of the quads in the order the commands draw them, one per quad.
    std::vector<Color> QuadColors() {
        // Rebuilds first, which throws away quads a test has appended by hand; DrawnColors reads
        // the list as it stands.
        Build();
        return DrawnColors();
    }
    std::vector<Color> DrawnColors() const {
        std::vector<Color> colors;
        for (const UiDrawCommand& command : list_.commands()) {
            // A quad is six vertices, two triangles, so a step of 6 takes the first vertex of each
            // one. A command with first 12 and count 12 gives the colours at vertices 12 and 18.
            for (std::uint32_t i = 0; i < command.count; i += 6)
                colors.push_back(list_.vertices()[command.first + i].color);
        }
        return colors;
    }

    // The command holding a vertex.
    const UiDrawCommand& CommandOf(std::size_t vertex) {
        for (const UiDrawCommand& command : list_.commands()) {
            // The range is half open: a command with first 6 and count 12 holds vertices 6 to 17,
            // and 18 belongs to another.
            if (vertex >= command.first && vertex < command.first + command.count) return command;
        }
        ADD_FAILURE() << "no command holds vertex " << vertex;
        return list_.commands().front();
    }

    // The writer runs between BeginFrame and RunFrame, so its finger changes belong to the frame
    // the engine is about to run.
    void Frame(const std::function<void(Input&)>& write = {}) {
        input_.BeginFrame();
        if (write) write(input_);
        engine().RunFrame(1.0 / 60.0);
    }

    Input input_;
    Canvas* canvas_ = nullptr;
    SceneSnapshot scene_;
    UiDrawList list_;
    // Has to stay above fonts_: members are constructed in the order of declaration, and fonts_ is
    // given this log.
    Log log_;
    FontLibrary fonts_{log_};
};

// Takes the lower left corner and the size, not two corners. The ASSERT leaves just this helper,
// which is enough to keep the lines below from reading an empty optional; the test itself goes on.
void ExpectClip(const std::optional<Rect>& clip, glm::vec2 min, glm::vec2 size, const char* what) {
    ASSERT_TRUE(clip.has_value()) << what;
    EXPECT_FLOAT_EQ(clip->min.x, min.x) << what;
    EXPECT_FLOAT_EQ(clip->min.y, min.y) << what;
    EXPECT_FLOAT_EQ(clip->size.x, size.x) << what;
    EXPECT_FLOAT_EQ(clip->size.y, size.y) << what;
}

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kWhite{1, 1, 1, 1};

TEST_F(UiDrawTest, MasksClipEverythingUnderThemToWhereTheyOverlap) {
    // A list panel at (300, 300)-(700, 700); a strip in it at (500, 200)-(700, 800) that pokes
    // out above and below, masked too; a row on the strip; a label after the panel.
    GameObject& panel = Widget("Panel", {500, 500}, {400, 400});
    Painted(panel, kWhite);
    panel.AddComponent<RectMask2D>();
    // The panel's corner is at (300, 300), so the centre (300, 200) in it is (600, 500) on the
    // screen. Cut to the panel, the strip keeps x from 500 to 700 and y from 300 to 700, a clip of
    // 200 by 400.
    GameObject& strip = Widget("Strip", {300, 200}, {200, 600}, &panel);
    Painted(strip, kGreen);
    strip.AddComponent<RectMask2D>();
    // Centred at (600, 500) and 300 wide, the row runs from 450 to 750 and so sticks out of the
    // strip on both sides.
    Painted(Widget("Row", {100, 300}, {300, 50}, &strip), kRed);
    Painted(Widget("After", {100, 100}, {50, 50}), kBlue);

    const UiDrawList& list = Build();
    // Four painted widgets of six vertices, in the order of the hierarchy: panel at 0, strip at 6,
    // row at 12 and the label after the panel at 18.
    ASSERT_EQ(list.vertices().size(), 24u);
    ExpectClip(CommandOf(0).clip, {300, 300}, {400, 400}, "the mask clips its own image");
    ExpectClip(CommandOf(6).clip, {500, 300}, {200, 400}, "two masks: their overlap");
    ExpectClip(CommandOf(12).clip, {500, 300}, {200, 400}, "a child under both masks");
    EXPECT_EQ(&CommandOf(6), &CommandOf(12)) << "one clip and one texture share a command";
    EXPECT_FALSE(CommandOf(18).clip.has_value()) << "outside the panel nothing is clipped";
}

TEST_F(UiDrawTest, NothingUnderMasksThatDoNotOverlapIsDrawn) {
    GameObject& panel = Widget("Panel", {500, 500}, {400, 400});
    panel.AddComponent<RectMask2D>();
    // A masked window entirely right of the panel, with a picture on it and on its child.
    GameObject& away = Widget("Away", {900, 200}, {200, 200}, &panel);
    away.AddComponent<RectMask2D>();
    Painted(away, kRed);
    Painted(Widget("Inside", {100, 100}, {50, 50}, &away), kRed);
    Painted(Widget("Shown", {100, 100}, {50, 50}, &panel), kGreen);

    // The panel has a mask but no image, so the green widget gives the one quad left.
    EXPECT_EQ(QuadColors(), std::vector<Color>{kGreen});
}

TEST_F(UiDrawTest, TextUnderAMaskIsClippedWithIt) {
    GameObject& panel = Widget("Panel", {500, 500}, {400, 100});
    panel.AddComponent<RectMask2D>();
    // The label covers (200, 350)-(800, 650), more than the panel's (300, 450)-(700, 550) on each
    // side, so the expected clip can only come from the mask.
    Text& label = Widget("Label", {200, 50}, {600, 300}, &panel).AddComponent<Text>();
    label.text = "Rotterdam - Hamburg";

    const UiDrawList& list = Build();
    // Without this check an empty list would pass, as the loop below would have nothing to look
    // at.
    ASSERT_FALSE(list.commands().empty()) << "the system's DejaVu Sans is missing";
    for (const UiDrawCommand& command : list.commands())
        ExpectClip(command.clip, {300, 450}, {400, 100}, "each glyph run");
}

TEST_F(UiDrawTest, ButtonsTintTheirImageByState) {
    // The tint multiplies the image's colour. Red at 0.5 proves that: 200 / 255 is about 0.78, so
    // a pressed button shows about 0.39. Green at 1 shows the tint itself.
    const Color base{0.5f, 1.0f, 1.0f, 1.0f};
    struct Case {
        const char* what;
        bool interactable;
        bool buttonEnabled;
        bool press;
        Color expected;
    };
    const Color pressed = Color::FromBytes(200, 200, 200);
    const Color disabled = Color::FromBytes(200, 200, 200, 128);
    const Case cases[] = {
        {"at rest the image keeps its colour", true, true, false, base},
        {"held down it darkens", true, true, true,
         Color{base.r * pressed.r, pressed.g, pressed.b, 1}},
        {"a locked button looks locked", false, true, false,
         Color{base.r * disabled.r, disabled.g, disabled.b, disabled.a}},
        {"a locked button stays locked when pressed", false, true, true,
         Color{base.r * disabled.r, disabled.g, disabled.b, disabled.a}},
        {"a disabled button component tints nothing", false, false, false, base},
    };
    for (const Case& c : cases) {
        GameObject& object = Widget("Accept", {500, 500}, {200, 80});
        Painted(object, base);
        Button& button = object.AddComponent<Button>();
        button.interactable = c.interactable;
        button.SetEnabled(c.buttonEnabled);
        // The frame runs in the cases without a press too, so the button is drawn after an update
        // in each case. The finger lands on the centre of the button.
        Frame([&](Input& input) {
            if (c.press) input.PressFinger(0, {500, 500});
        });

        const std::vector<Color> colors = QuadColors();
        ASSERT_EQ(colors.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(colors[0].r, c.expected.r) << c.what;
        EXPECT_FLOAT_EQ(colors[0].g, c.expected.g) << c.what;
        EXPECT_FLOAT_EQ(colors[0].a, c.expected.a) << c.what;

        // Lifts the finger far outside the button, which leaves finger 0 free for the next case
        // that presses.
        if (c.press) Frame([](Input& input) { input.LiftFinger(0, {1500, 900}); });
        // The next case expects exactly one quad, so this widget has to be gone before it builds.
        world().Destroy(object);
        Frame();
    }
}

TEST_F(UiDrawTest, ANestedCanvasThatSortsOnItsOwnDrawsAsItsOwnLayer) {
    // The board (order 0): a backdrop, a popup canvas nested in it, a row after the popup. A
    // second root canvas (order 5) with a banner.
    const auto arrange = [this](bool overrideSorting) {
        // Builds the same scene for each case with one flag changed, and returns the second root
        // because it is not under canvas_ and has to be destroyed separately.
        Painted(Widget("Backdrop", {500, 500}, {400, 400}), kWhite);
        GameObject& popup = Widget("Popup", {500, 500}, {200, 200});
        Canvas& nested = popup.AddComponent<Canvas>();
        nested.sortingOrder = 10;
        nested.overrideSorting = overrideSorting;
        Painted(Widget("Message", {100, 100}, {100, 100}, &popup), kRed);
        Painted(Widget("Row", {500, 300}, {400, 50}), kGreen);
        GameObject& hud = world().CreateObject("Hud", nullptr, true);
        hud.AddComponent<Canvas>().sortingOrder = 5;
        Painted(Widget("Banner", {500, 900}, {400, 50}, &hud), kBlue);
        return &hud;
    };
    struct Case {
        const char* what;
        bool overrideSorting;
        std::vector<Color> order;
    };
    // With its own sorting the popup's order 10 puts red after the blue banner of order 5. Without
    // it the 10 has no effect, and red comes right after the backdrop, where the popup stands
    // among its siblings.
    const Case cases[] = {
        {"over every canvas of a lower order", true, {kWhite, kGreen, kBlue, kRed}},
        {"without overrideSorting it is a part of its parent",
         false,
         {kWhite, kRed, kGreen, kBlue}},
    };
    for (const Case& c : cases) {
        GameObject* hud = arrange(c.overrideSorting);
        EXPECT_EQ(QuadColors(), c.order) << c.what;
        // The renderer's own overlays go on after the canvases and draw over all of them.
        const Color overlay{1, 1, 0, 1};
        // The overlay is added to the finished list by hand. Close ends the open command before
        // the list is read, and DrawnColors is used because QuadColors would build again and lose
        // the quad.
        AppendQuad(list_.Use(UiTexture{}), Rect{{0, 0}, {10, 10}}, {0, 0, 1, 1}, overlay);
        list_.Close();
        std::vector<Color> withOverlay = c.order;
        withOverlay.push_back(overlay);
        EXPECT_EQ(DrawnColors(), withOverlay) << c.what;
        const std::vector<UiVertex>& vertices = list_.vertices();
        const auto message = std::find_if(vertices.begin(), vertices.end(),
                                          [](const UiVertex& v) { return v.color == kRed; });
        ASSERT_NE(message, vertices.end());
        // The popup covers 400 to 600 and the message is centred in it, from 450 to 550. A layer
        // laid out against the whole screen would put it elsewhere.
        EXPECT_GE(message->position.x, 400) << c.what << ": laid out in its parent's rectangle";
        EXPECT_LE(message->position.x, 600) << c.what;
        // Goes from the last child to the first, so the indices still to come stay valid even if a
        // child leaves the list at once. The test comes before the decrement, which ends the
        // unsigned count at 0.
        for (std::size_t i = canvas_->gameObject().childCount(); i-- > 0;)
            world().Destroy(*canvas_->gameObject().GetChild(i));
        world().Destroy(*hud);
        Frame();
    }
}

TEST_F(UiDrawTest, MasksOutsideANestedLayerDoNotCutIt) {
    GameObject& panel = Widget("Panel", {500, 500}, {400, 400});
    panel.AddComponent<RectMask2D>();
    // Lies wholly inside the panel, at (450, 450)-(550, 550), so a missing clip is due to the
    // nested canvas and not to where the tooltip is.
    GameObject& tooltip = Widget("Tooltip", {200, 200}, {100, 100}, &panel);
    tooltip.AddComponent<Canvas>().overrideSorting = true;
    Painted(tooltip, kRed);

    Build();
    ASSERT_EQ(list_.vertices().size(), 6u);
    EXPECT_FALSE(CommandOf(0).clip.has_value());
}

TEST_F(UiDrawTest, BoldLabelsDrawFromTheBoldFace) {
    struct Case {
        const char* what;
        FontStyle style;
        bool richText;
        const char* text;
        bool bold;
    };
    const Case cases[] = {
        {"a normal label", FontStyle::Normal, true, "Job done", false},
        {"a bold label", FontStyle::Bold, true, "Job done", true},
        {"a bold label with its own tags", FontStyle::Bold, true, "<color=red>Job</color>", true},
        {"bold plain text", FontStyle::Bold, false, "Rotterdam", true},
    };
    // Taken from the same library that Build draws with, at the size the labels use, so the test
    // can tell the faces apart by comparing texture pointers.
    const FontAtlas* regular = fonts_.Atlas(false, 40);
    const FontAtlas* bold = fonts_.Atlas(true, 40);
    ASSERT_TRUE(regular && bold) << "the system's DejaVu Sans faces are missing";
    for (const Case& c : cases) {
        Text& label = Widget("Label", {500, 500}, {600, 100}).AddComponent<Text>();
        label.text = c.text;
        label.fontSize = 40;
        label.fontStyle = c.style;
        label.richText = c.richText;

        const UiDrawList& list = Build();
        // An empty list would let the loop below pass without checking a glyph.
        ASSERT_FALSE(list.commands().empty()) << c.what;
        for (const UiDrawCommand& command : list.commands()) {
            EXPECT_EQ(command.texture.picture, (c.bold ? bold : regular)->texture().get())
                << c.what;
        }
        world().Destroy(label.gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace test
}  // namespace lh
