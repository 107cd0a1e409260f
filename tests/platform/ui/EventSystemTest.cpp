/*
 * Drives widgets with simulated fingers, mouse wheel and typed text, and checks what they report
 * and show. Input is handed in for a frame, the engine runs that frame, and the test then reads
 * widget state or the lists that listeners filled. The scroll and input field fixtures build on
 * the button fixture, so they share its click list and helpers. Positions are in screen units with
 * y going up, and a child widget's centre is counted from its parent's lower left corner.
 */
#include <gmock/gmock.h>

#include <vector>

#include "UiFixture.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInputEvents.h"
#include "platform/ui/TextInputRequest.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRaycast.h"

namespace lh::test {
namespace {

using ::testing::ElementsAre;

class EventSystemTest : public UiTest {
  protected:
    // Makes a 200 x 80 button around centre: at {500, 500} it covers x 400 to 600 and y 460 to
    // 540. The Image matters as much as the Button, since it is what a touch lands on.
    Button& MakeButton(const std::string& name, glm::vec2 centre, GameObject* parent = nullptr) {
        GameObject& object = Widget(name, centre, {200, 80}, parent);
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        // The name is captured by copy because the listener outlives this call.
        button.onClick.AddListener([this, name] { clicks_.push_back(name); });
        return button;
    }

    // Names of the clicked buttons in click order. It grows through the whole test unless the test
    // clears it.
    std::vector<std::string> clicks_;
};

TEST_F(EventSystemTest, ButtonClicksWhenPressedAndReleasedOnItWhileInteractable) {
    struct Case {
        const char* what;
        bool interactable;
        glm::vec2 liftAt;
        bool pressedWhileHeld;
        bool clicks;
    };
    // The button ends at x 600, so lifting at 900 is well off it. The pressed state is read before
    // the move, which is why the second case still expects true there.
    const Case cases[] = {
        {"tap", true, {500, 500}, true, true},
        {"finger slid off before lifting", true, {900, 500}, true, false},
        {"not interactable", false, {500, 500}, false, false},
    };
    for (const Case& c : cases) {
        Button& button = MakeButton(c.what, {500, 500});
        button.interactable = c.interactable;
        clicks_.clear();
        Press({510, 490});
        EXPECT_EQ(button.isPressed(), c.pressedWhileHeld) << c.what;
        Move(c.liftAt);
        Lift(c.liftAt);
        EXPECT_EQ(clicks_.size(), c.clicks ? 1u : 0u) << c.what;
        EXPECT_FALSE(button.isPressed()) << c.what;
        // The next case puts its button on the same spot, so this one is removed and a frame is
        // run first.
        engine_.world().Destroy(button.gameObject());
        Frame();
    }
}

TEST_F(EventSystemTest, OnlyFingersSeenGoingDownClick) {
    MakeButton("Brake", {500, 500});
    // Both events go into one frame, so comparing the finger's state at the frame's end with the
    // last one would show no touch at all.
    Frame([](Input& input) {
        input.PressFinger(0, {500, 500});
        input.LiftFinger(0, {500, 500});
    });
    // With one more frame run, a click delivered twice would show up as a second entry.
    Frame();
    EXPECT_THAT(clicks_, ElementsAre("Brake")) << "a tap that came and went within one frame";

    // The finger goes down while the event system is off and lifts once it is on again. The list
    // must still hold just the first click.
    events_->SetEnabled(false);
    Press({500, 500});
    events_->SetEnabled(true);
    Lift({500, 500});
    EXPECT_THAT(clicks_, ElementsAre("Brake")) << "the finger was down before it watched";
}

TEST_F(EventSystemTest, ButtonTintFollowsItsState) {
    Button& button = MakeButton("Horn", {500, 500});
    EXPECT_EQ(button.tint(), Color{});
    Press({500, 500});
    EXPECT_EQ(button.tint(), button.pressedColor);
    Move({900, 900});
    EXPECT_EQ(button.tint(), Color{}) << "a finger that slid off shows the button released";
    Move({500, 500});
    EXPECT_EQ(button.tint(), button.pressedColor) << "and sliding back presses it again";
    Lift({500, 500});
    button.interactable = false;
    // No frame runs between the change and this check, so the tint has to follow interactable at
    // once.
    EXPECT_EQ(button.tint(), button.disabledColor);
}

TEST_F(EventSystemTest, TouchesReachTheTopmostWidget) {
    // A full-screen image on a canvas nested in the case's canvas, sorted on its own or not.
    const auto overlay = [this](GameObject& root, const char* name, int sortingOrder,
                                bool overrideSorting = true) {
        GameObject& layer = engine_.world().CreateObject(name, &root, true);
        // Anchors at opposite corners with a zero sizeDelta make the layer as large as its parent
        // canvas.
        layer.rectTransform()->anchorMin = {0, 0};
        layer.rectTransform()->anchorMax = {1, 1};
        layer.rectTransform()->sizeDelta = {0, 0};
        Canvas& canvas = layer.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        canvas.overrideSorting = overrideSorting;
        // The layer itself has no Image, so a hit reports the cover, under a name such as "Dialog
        // cover".
        GameObject& cover =
            engine_.world().CreateObject(std::string(name) + " cover", &layer, true);
        RectTransform& rect = *cover.rectTransform();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        cover.AddComponent<Image>();
    };
    struct Case {
        const char* what;
        // Changes the scene after both buttons are made, so a case states just how it differs from
        // two plain siblings.
        std::function<void(GameObject& root, GameObject& under, GameObject& over)> arrange;
        const char* hit;
    };
    const Case cases[] = {
        {"the later sibling draws on top", [](GameObject&, GameObject&, GameObject&) {}, "Over"},
        {"moving a widget last among its siblings brings it up",
         [](GameObject&, GameObject& under, GameObject&) { under.SetSiblingIndex(1); }, "Under"},
        {"an inactive widget is skipped",
         [](GameObject&, GameObject&, GameObject& over) { over.SetActive(false); }, "Under"},
        {"an image blocks what lies under it even without a widget",
         [](GameObject&, GameObject&, GameObject& over) {
             // Disables the Button component but leaves the Image, which still has to stop the
             // touch.
             over.GetComponent<Button>()->SetEnabled(false);
         },
         "Over"},
        {"an image that is no raycast target lets touches through",
         [](GameObject&, GameObject&, GameObject& over) {
             over.GetComponent<Image>()->raycastTarget = false;
             over.GetComponent<Button>()->SetEnabled(false);
         },
         "Under"},
        {"a canvas of higher sortingOrder lies on top",
         [&](GameObject& root, GameObject&, GameObject&) { overlay(root, "Dialog", 5); },
         "Dialog cover"},
        {"a canvas of lower sortingOrder lies below, though it comes later",
         [&](GameObject& root, GameObject&, GameObject&) { overlay(root, "Backdrop", -1); },
         "Over"},
        {"a nested canvas that does not sort on its own lies where its siblings put it",
         [&](GameObject& root, GameObject&, GameObject&) { overlay(root, "Backdrop", -1, false); },
         "Backdrop cover"},
        {"nothing catches a touch on bare canvas",
         [](GameObject&, GameObject& under, GameObject& over) {
             under.SetActive(false);
             over.SetActive(false);
         },
         "nothing"},
    };
    for (const Case& c : cases) {
        GameObject& root = engine_.world().CreateObject("Case", nullptr, true);
        root.AddComponent<Canvas>();
        GameObject& under = MakeButton("Under", {500, 500}, &root).gameObject();
        GameObject& over = MakeButton("Over", {550, 500}, &root).gameObject();
        c.arrange(root, under, over);
        // Under covers x 400 to 600 and Over x 450 to 650, so x 520 lies on both and the drawing
        // order decides.
        GameObject* hit = RaycastUi(engine_.world(), engine_.screen(), {520, 500});
        EXPECT_EQ(hit ? hit->name() : "nothing", c.hit) << c.what;
        // Earlier cases' objects stay in the world. Hiding the root keeps them from catching the
        // next case's touch.
        root.SetActive(false);
    }
}

TEST_F(EventSystemTest, AnIconOnAButtonPassesThePressToIt) {
    Button& button = MakeButton("Accept", {500, 500});
    // On the button's 200 x 80 area the icon's centre {50, 40} comes out at {450, 500} on screen,
    // right where the tap goes. The icon has no Button, so the press has to climb to its parent.
    Widget("Icon", {50, 40}, {40, 40}, &button.gameObject()).AddComponent<Image>();
    Tap({450, 500});
    EXPECT_THAT(clicks_, ElementsAre("Accept"));
}

class ScrollTest : public EventSystemTest {
  protected:
    ScrollTest() {
        // A 400 x 400 window over a list 1200 tall, pinned at its top edge.
        GameObject& view = Widget("Jobs", {500, 500}, {400, 400});
        view.AddComponent<Image>();
        scroll_ = &view.AddComponent<ScrollRect>();
        scroll_->horizontal = false;
        // Without inertia the content rests where the finger leaves it, so tests can expect exact
        // positions. The flick test turns it back on.
        scroll_->inertia = false;
        GameObject& list = engine_.world().CreateObject("List", &view, true);
        RectTransform& rect = *list.rectTransform();
        // Anchor and pivot both sit at the top centre, which makes anchoredPosition.y the distance
        // scrolled down from the top. The list's lower edge starts at 700 - 1200 = -500, so a row
        // at 1000 in it lies at y 500 on screen.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1.0f};
        rect.sizeDelta = {400, 1200};
        scroll_->content = &list;
        content_ = &rect;
        // A row in the middle of the window.
        row_ = &MakeButton("Row", {200, 1000}, &list);
    }

    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    Button* row_ = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentAndClicksNothing) {
    Press({500, 500});
    EXPECT_TRUE(row_->isPressed());
    // Five units are too few to start a drag, so the content stays and the row keeps its press.
    Move({500, 505});
    EXPECT_EQ(content_->anchoredPosition.y, 0) << "a small shake is still a tap";
    Move({500, 540});
    Move({500, 600});
    EXPECT_TRUE(scroll_->isDragging());
    // The full 100 units from the press count, including those moved before the drag began.
    EXPECT_NEAR(content_->anchoredPosition.y, 100, 0.01f) << "the content stays under the finger";
    // Once the drag starts the row loses its press, and the lift that follows must not click it.
    EXPECT_FALSE(row_->isPressed());
    Lift({500, 600});
    EXPECT_TRUE(clicks_.empty());
    EXPECT_NEAR(content_->anchoredPosition.y, 100, 0.01f);

    // The row now covers y 560 to 640. At its old place, 460 to 540, this tap would have missed
    // it.
    Tap({500, 600});
    EXPECT_THAT(clicks_, ElementsAre("Row")) << "the row moved up with the list";
}

TEST_F(ScrollTest, ContentStaysWithinTheWindow) {
    struct Case {
        const char* what;
        float dragBy;
        float expected;
    };
    // Dragging down by 150 would put the content at -150, which is held at 0; dragging up by 1500
    // is held at 800.
    const Case cases[] = {
        {"past the top", -150, 0},
        {"past the bottom", 1500, 800},
    };
    for (const Case& c : cases) {
        content_->anchoredPosition = {0, 0};
        Press({500, 500});
        Move({500, 500 + c.dragBy / 2});
        Move({500, 500 + c.dragBy});
        Lift({500, 500 + c.dragBy});
        EXPECT_NEAR(content_->anchoredPosition.y, c.expected, 0.01f) << c.what;
    }
    content_->anchoredPosition = {0, 5000};
    // Writing anchoredPosition directly goes past the ScrollRect, so the limit takes effect when a
    // frame runs. SetContentPosition below needs no frame.
    Frame();
    EXPECT_NEAR(content_->anchoredPosition.y, 800, 0.01f) << "a position set by code is kept in";
    // The vertical scale runs from 0 at the bottom to 1 at the top, the reverse of
    // anchoredPosition.y.
    EXPECT_NEAR(scroll_->normalizedPosition().y, 0, 1e-4f) << "the bottom end is in view";
    scroll_->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(content_->anchoredPosition.y, 0, 0.01f);
    scroll_->SetContentPosition({0, -50});
    EXPECT_NEAR(content_->anchoredPosition.y, 0, 0.01f) << "kept in at once";
}

TEST_F(ScrollTest, RowsScrolledOutOfTheWindowTakeNoTouches) {
    content_->anchoredPosition = {0, 300};
    Frame();
    // Scrolling by 300 lifts the row's centre from 500 to 800, while the window ends at 700.
    Tap({500, 800});  // where the row now lies, above the window
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(ScrollTest, TheWheelOverTheWindowScrollsTheListWithinItsEnds) {
    struct Case {
        const char* what;
        float notches;
        glm::vec2 at;
        float expected;
    };
    // A notch is worth 60 units here. From 400, one away gives 340 and two back give 520; ten away
    // would give -200 and thirty back 2200, so those stop at 0 and 800.
    const Case cases[] = {
        {"a notch away goes towards the top", 1, {500, 500}, 340},
        {"two notches back go down the list", -2, {500, 500}, 520},
        {"many notches away stop at the top", 10, {500, 500}, 0},
        {"many notches back stop at the bottom", -30, {500, 500}, 800},
        {"beside the window nothing moves", 3, {900, 500}, 400},
    };
    for (const Case& c : cases) {
        content_->anchoredPosition = {0, 400};
        Frame([&](Input& input) { input.AddMouseScroll(c.notches, c.at); });
        EXPECT_NEAR(content_->anchoredPosition.y, c.expected, 0.01f) << c.what;
        // A frame without wheel input must add nothing, which shows that the notches are used up
        // by the frame they came in.
        Frame();
        EXPECT_NEAR(content_->anchoredPosition.y, c.expected, 0.01f) << c.what << ", then rests";
    }
}

TEST_F(ScrollTest, AFlickCarriesOnAfterTheFingerLifts) {
    scroll_->inertia = true;
    Press({500, 500});
    // Five steps of 20 units, one per frame, give the content a speed to keep when the finger
    // lifts.
    for (float y = 520; y <= 600; y += 20)
        Move({500, y});
    Lift({500, 600});
    const float released = content_->anchoredPosition.y;
    for (int i = 0; i < 300; ++i)
        Frame();
    EXPECT_GT(content_->anchoredPosition.y, released + 20);
    // Compared exactly: the velocity must end at zero within the 300 frames, not just become
    // small.
    EXPECT_EQ(scroll_->velocity().y, 0) << "and comes to rest";
}

TEST_F(EventSystemTest, TwoFingersHoldTwoPressablesAtOnce) {
    Pressable& gas = Widget("Gas", {1700, 200}, {200, 300}).AddComponent<Pressable>();
    Pressable& left = Widget("Left", {200, 200}, {200, 200}).AddComponent<Pressable>();
    std::vector<std::string> heard;
    gas.onPressed.AddListener([&] { heard.push_back("gas down"); });
    gas.onReleased.AddListener([&] { heard.push_back("gas up"); });

    Press({1700, 200}, 0);
    // Finger 1 goes down while finger 0 stays on the gas, so both must be tracked by their own
    // index.
    Frame([](Input& input) { input.PressFinger(1, {200, 200}); });
    EXPECT_TRUE(gas.isPressed());
    EXPECT_TRUE(left.isPressed());

    Frame([](Input& input) { input.MoveFinger(0, {1500, 210}); });
    EXPECT_TRUE(gas.isPressed()) << "a finger sliding off a pedal still holds it";
    // The delta covers this frame's movement: 1500 - 1700 = -200 and 210 - 200 = 10. The press
    // position stays where the finger first landed.
    EXPECT_EQ(gas.delta(), glm::vec2(-200, 10));
    EXPECT_EQ(gas.position(), glm::vec2(1500, 210));
    EXPECT_EQ(gas.pressPosition(), glm::vec2(1700, 200));
    EXPECT_EQ(left.delta(), glm::vec2(0, 0));
    Frame();
    EXPECT_EQ(gas.delta(), glm::vec2(0, 0)) << "a finger held still moves nothing";

    Lift({1500, 210}, 0);
    EXPECT_FALSE(gas.isPressed());
    EXPECT_TRUE(left.isPressed());
    // Hidden and shown again before a frame runs, with finger 1 still down. The held finger must
    // not count as a new press.
    left.gameObject().SetActive(false);
    left.gameObject().SetActive(true);
    Frame();
    EXPECT_FALSE(left.isPressed()) << "a hidden button needs a new press when it is back";
    EXPECT_THAT(heard, ElementsAre("gas down", "gas up"));
}

TEST_F(EventSystemTest, SliderFollowsTheFinger) {
    GameObject& track = Widget("Volume", {600, 500}, {400, 40});
    Slider& slider = track.AddComponent<Slider>();
    slider.maxValue = 10;
    GameObject& knob = Widget("Knob", {0, 20}, {30, 30}, &track);
    slider.handle = &knob;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float value) { heard.push_back(value); });

    // The track covers x 400 to 800, so 500 is a quarter of the way: 0.25 * 10 = 2.5. At 700 it is
    // 0.75, which is also where the knob's anchor goes.
    Press({500, 500});
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    Move({700, 520});
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    EXPECT_FLOAT_EQ(knob.rectTransform()->anchorMin.x, 0.75f);
    Move({2000, 500});
    Lift({2000, 500});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    // Lifting at the same spot leaves the value at 10 and must not notify again.
    EXPECT_THAT(heard, ElementsAre(2.5f, 7.5f, 10.0f));
}

TEST_F(EventSystemTest, ToggleFlipsOnATap) {
    GameObject& box = Widget("Hints", {500, 500}, {60, 60});
    Toggle& toggle = box.AddComponent<Toggle>();
    GameObject& tick = Widget("Tick", {30, 30}, {40, 40}, &box);
    toggle.graphic = &tick;
    Tap({500, 500});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(tick.activeSelf());
    Tap({500, 500});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(tick.activeSelf());
}

// Records what the input field asks of the text input service. Stop leaves fieldArea as it was, so
// check shown to know whether input is still wanted.
class Keyboard : public TextInputRequest {
  public:
    void Start(const Rect& area) override {
        shown = true;
        fieldArea = area;
    }
    void Stop() override { shown = false; }

    bool shown = false;
    Rect fieldArea;
};

class InputFieldTest : public EventSystemTest {
  protected:
    InputFieldTest() {
        // Both services are provided before the InputField is created and the first frame runs.
        engine_.Provide<TextInputRequest>(keyboard_);
        engine_.Provide<TextInputEvents>(typed_);
        GameObject& box = Widget("Name", {500, 500}, {400, 60});
        box.AddComponent<Image>();
        field_ = &box.AddComponent<InputField>();
        field_->characterLimit = 6;
        label_ = &Widget("Label", {200, 30}, {380, 50}, &box).AddComponent<Text>();
        field_->textComponent = label_;
        hint_ = &Widget("Hint", {200, 30}, {380, 50}, &box);
        field_->placeholder = hint_;
        field_->onEndEdit.AddListener([this](std::string text) { ended_.push_back(text); });
        Frame();
    }

    // Edits made in one call all reach the field in the same frame, in the order they were made.
    void Type(const std::function<void(TextInputEvents&)>& edit) {
        edit(typed_);
        Frame();
    }

    Keyboard keyboard_;
    TextInputEvents typed_;
    InputField* field_ = nullptr;
    Text* label_ = nullptr;
    GameObject* hint_ = nullptr;
    std::vector<std::string> ended_;
};

TEST_F(InputFieldTest, TapFocusesAndTypingStaysWithinTheLimit) {
    // This text must be dropped, not saved up: it may not appear once the field gets the focus
    // below.
    Type([](TextInputEvents& keys) { keys.Type("lost"); });
    EXPECT_EQ(field_->text(), "") << "nothing is typed into a field without the focus";
    EXPECT_TRUE(hint_->activeSelf());

    Tap({500, 500});
    EXPECT_TRUE(field_->isFocused());
    EXPECT_TRUE(keyboard_.shown);
    EXPECT_EQ(keyboard_.fieldArea.min, glm::vec2(300, 470));

    Type([](TextInputEvents& keys) { keys.Type("Zoë"); });
    Type([](TextInputEvents& keys) {
        keys.Type(" Martin");
        keys.Backspace();
    });
    // The limit of 6 cuts "Zoë Martin" to "Zoë Ma", and the backspace then takes the a.
    EXPECT_EQ(field_->text(), "Zoë M") << "six characters, the ë counting as one, less one";
    EXPECT_EQ(label_->text, "Zoë M");
    EXPECT_FALSE(hint_->activeSelf());
    Type([](TextInputEvents& keys) {
        keys.Backspace();
        keys.Backspace();
        keys.Backspace();
    });
    // The three backspaces take M, the space and ë. In UTF-8 ë is two bytes, so removing a single
    // byte would leave broken text.
    EXPECT_EQ(field_->text(), "Zo") << "a backspace takes the whole ë";

    Type([](TextInputEvents& keys) { keys.Submit(); });
    EXPECT_FALSE(field_->isFocused());
    EXPECT_FALSE(keyboard_.shown);
    EXPECT_THAT(ended_, ElementsAre("Zo"));
}

TEST_F(InputFieldTest, FocusSelectsAllAndATapElsewhereEndsTheEdit) {
    // "Driver" already fills the limit of 6, so "Ana" fits only if the selection is removed before
    // the limit is applied.
    field_->SetText("Driver");
    Tap({500, 500});
    EXPECT_TRUE(field_->allSelected());
    Type([](TextInputEvents& keys) { keys.Type("Ana"); });
    EXPECT_EQ(field_->text(), "Ana") << "typing replaces the selection";
    EXPECT_FALSE(field_->allSelected());

    // The field ends at x 700, so this tap lands outside it and must end the edit just as Submit
    // does.
    Tap({1500, 900});
    EXPECT_FALSE(field_->isFocused());
    EXPECT_FALSE(keyboard_.shown);
    EXPECT_THAT(ended_, ElementsAre("Ana"));
    EXPECT_EQ(events_->focused(), nullptr);
}

}  // namespace
}  // namespace lh::test
