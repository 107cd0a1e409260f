/*
 * Loads one settings screen from JSON and checks that the values, object references and event
 * handlers written there reach the live components. The constructor just writes the scene; the
 * test loads it, runs a frame and then goes through the widgets by path. Several checks go further
 * than reading a field: they click or set a widget and look at a second object that the scene
 * connects to it. The order of the checks matters, as later ones see the state left by earlier
 * clicks.
 */
#include <gtest/gtest.h>

#include "platform/core/CoreFixture.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiAnimation.h"

namespace lh::test {
namespace {

class UiContentTest : public CoreTest {
  protected:
    UiContentTest() {
        // References are full paths from the root object. Some name objects that come later in the
        // text, such as Volume's handler, which targets Mirror, so they cannot be looked up before
        // those objects exist.
        Write("scenes/Settings.json", R"({"objects": [{"name": "UI", "rect": {},
          "components": [{"type": "Canvas"}, {"type": "EventSystem", "dragThreshold": 8}],
          "children": [
            {"name": "Tabs", "rect": {}, "components": [{"type": "ToggleGroup"}], "children": [
              {"name": "Cab", "rect": {}, "components": [
                {"type": "Toggle", "group": "UI/Tabs", "graphic": "UI/Tabs/Cab/Lit"}],
               "children": [{"name": "Lit", "rect": {}}]},
              {"name": "Chase", "rect": {}, "components": [
                {"type": "Toggle", "group": "UI/Tabs", "isOn": true}]}]},
            {"name": "Volume", "rect": {}, "components": [
              {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 7.6,
               "fill": "UI/Volume/Fill", "onValueChanged": [
                 {"target": "UI/Mirror", "component": "Slider", "method": "SetValue"}]}],
             "children": [{"name": "Fill", "rect": {}}]},
            {"name": "Mirror", "rect": {}, "components": [{"type": "Slider", "maxValue": 10}]},
            {"name": "Name", "rect": {}, "components": [
              {"type": "InputField", "text": "Driver", "characterLimit": 12,
               "textComponent": "UI/Name/Label", "placeholder": "UI/Name/Hint"}],
             "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text"}]},
                          {"name": "Hint", "rect": {}}]},
            {"name": "Jobs", "rect": {}, "components": [
              {"type": "ScrollRect", "content": "UI/Jobs/Rows", "horizontal": false,
               "decelerationRate": 0.2}],
             "children": [{"name": "Rows", "rect": {}}]},
            {"name": "Gas", "rect": {}, "components": [{"type": "Pressable"}]},
            {"name": "Panel", "rect": {}, "components": [{"type": "UiAnimation", "speed": 0.5,
              "clips": [{"name": "Show", "keys": [{"time": 0, "scale": [0, 0]},
                                                  {"time": 1, "scale": [1, 1]}]}]}]},
            {"name": "Open", "rect": {}, "components": [
              {"type": "Image", "raycastTarget": false},
              {"type": "Button", "pressedColor": "#C0C0C0", "onClick": [
                {"target": "UI/Panel", "component": "UiAnimation", "method": "Play",
                 "argument": "Show"}]}]}]}]})");
    }
};

TEST_F(UiContentTest, WidgetsReadTheirFieldsAndReferencesFromAScene) {
    // The load sits here and not in the constructor because a fatal ASSERT has to return from the
    // test body, and the rest is pointless without the scene.
    const Status loaded = engine().scenes().LoadScene("Settings");
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    Frames(1);
    // ASSERT macros need a function returning void, so this lambda reports a missing path with
    // EXPECT and names it.
    const auto find = [this](const char* path) {
        GameObject* object = world().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    };

    EXPECT_EQ(find("UI")->GetComponent<EventSystem>()->dragThreshold, 8);
    Toggle* cab = find("UI/Tabs/Cab")->GetComponent<Toggle>();
    Toggle* chase = find("UI/Tabs/Chase")->GetComponent<Toggle>();
    // The scene gives the path of an object; the toggle ends up with the ToggleGroup component on
    // that object.
    EXPECT_EQ(cab->group(), find("UI/Tabs")->GetComponent<ToggleGroup>());
    EXPECT_TRUE(chase->isOn());
    EXPECT_FALSE(cab->isOn());
    GameObject* lit = cab->gameObject().Find("Lit");
    // The scene does not make Lit inactive, so it is the toggle being off that hides its graphic.
    EXPECT_FALSE(lit->activeSelf());
    // One click has three effects: Cab turns on, the group turns Chase off, and Cab's graphic
    // appears.
    cab->Click();
    EXPECT_FALSE(chase->isOn());
    EXPECT_TRUE(lit->activeSelf());

    Slider* volume = find("UI/Volume")->GetComponent<Slider>();
    // The authored 7.6 is rounded to 8 by wholeNumbers, and 8 of 10 puts the fill's right anchor
    // at 0.8.
    EXPECT_EQ(volume->value(), 8);
    EXPECT_FLOAT_EQ(find("UI/Volume/Fill")->rectTransform()->anchorMax.x, 0.8f);
    // The authored SetValue handler has no argument, so Mirror receives the slider's new value, 3.
    volume->SetValue(3);
    EXPECT_EQ(find("UI/Mirror")->GetComponent<Slider>()->value(), 3) << "the authored handler";

    InputField* name = find("UI/Name")->GetComponent<InputField>();
    EXPECT_EQ(name->text(), "Driver");
    EXPECT_EQ(name->characterLimit, 12);
    // Label has no text of its own in the scene; the field copies "Driver" into it and hides the
    // hint because the text is not empty.
    EXPECT_EQ(find("UI/Name/Label")->GetComponent<Text>()->text, "Driver");
    EXPECT_FALSE(name->gameObject().Find("Hint")->activeSelf());

    ScrollRect* jobs = find("UI/Jobs")->GetComponent<ScrollRect>();
    EXPECT_EQ(jobs->content.get(), find("UI/Jobs/Rows"));
    EXPECT_FALSE(jobs->horizontal);
    EXPECT_FLOAT_EQ(jobs->decelerationRate, 0.2f);
    EXPECT_NE(find("UI/Gas")->GetComponent<Pressable>(), nullptr);

    GameObject* open = find("UI/Open");
    EXPECT_FALSE(open->GetComponent<Image>()->raycastTarget);
    Button* button = open->GetComponent<Button>();
    // Hexadecimal C0 is 12 * 16 = 192.
    EXPECT_EQ(button->pressedColor, Color::FromBytes(192, 192, 192));
    // This handler does carry an argument, so the click calls Play with "Show". The clip is then
    // current and the authored speed of 0.5 is kept.
    ASSERT_TRUE(button->Click());
    UiAnimation* panel = find("UI/Panel")->GetComponent<UiAnimation>();
    EXPECT_EQ(panel->currentClip(), "Show");
    EXPECT_EQ(panel->speed, 0.5f);
}

}  // namespace
}  // namespace lh::test
