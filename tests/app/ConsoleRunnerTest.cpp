/*
 * Feeds short scripts to a ConsoleRunner and checks its printed text, its failure count and what
 * changed in the engine behind it. The fixture builds one small object tree, and the runner
 * advances the engine through the callback it is given, so no test runs a frame by itself. Output
 * gathers in one stream over all scripts of a test. Names, values and creation order in the
 * fixture reappear in the expected text, so a change there must be made in both places.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/ConsoleRunner.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/MemoryStores.h"

namespace lh {
namespace {

using ::testing::HasSubstr;

// 0.25 against 0.2500001 is off by 1e-7 and matches, while against 0.26 it is off by 0.01 and does
// not. Lists compare number by number, so "1 2 3" fails against "1 2" for want of a third. Outer
// blanks do not count, letter case does.
TEST(AnswerMatchesTest, TextsMatchExactlyAndNumbersWithinATolerance) {
    struct Case {
        const char* answer;
        const char* expected;
        bool matches;
    };
    const Case cases[] = {
        {"€ 10.000", "€ 10.000", true},
        {"€ 10.000", "€ 10000", false},
        {"1.5", "1.50", true},
        {"10000", "10000.0", true},
        {"0.25", "0.2500001", true},
        {"0.25", "0.26", false},
        {"1 2 3", "1 2 3.00001", true},
        {"1 2 3", "1 2", false},
        {"true", "true", true},
        {"true", "True", false},
        {"", "", true},
        {" Play ", "Play", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnswerMatches(c.answer, c.expected), c.matches)
            << "'" << c.answer << "' against '" << c.expected << "'";
    }
}

class ConsoleRunnerTest : public ::testing::Test {
  protected:
    ConsoleRunnerTest()
        : runner_(profile_.engine, out_, [this] { profile_.engine.RunFrame(1.0 / 60); }) {
        World& world = profile_.engine.world();
        GameObject& ui = world.CreateObject("UI");
        GameObject& fuel = world.CreateObject("Fuel", &ui);
        Image& gauge = fuel.AddComponent<Image>();
        gauge.SetFillAmount(0.25f);
        gauge.color = Color::FromBytes(102, 255, 41, 200);
        GameObject& label = world.CreateObject("Label", &ui);
        label.AddComponent<Text>().text = "€ 1.234";
        GameObject& open = world.CreateObject("Open", &ui);
        open.AddComponent<Button>().onClick.AddListener([this] { ++clicks_; });
        // Locked is active but not interactable, Hidden is interactable but inactive, so each
        // reason for refusing a click is met on its own.
        GameObject& locked = world.CreateObject("Locked", &ui);
        locked.AddComponent<Button>().interactable = false;
        GameObject& hidden = world.CreateObject("Hidden", &ui);
        hidden.AddComponent<Button>();
        hidden.SetActive(false);
        world.CreateObject("Truck").transform().SetPosition({1, 2, 3});
    }

    // The order matters: runner_ is constructed from profile_.engine and out_, so both must be
    // declared before it.
    TestProfile profile_;
    std::ostringstream out_;
    ConsoleRunner runner_;
    int clicks_ = 0;
};

TEST_F(ConsoleRunnerTest, QueriesPrintNameAndValueAndExpectsCompare) {
    runner_.RunScript(R"(fill UI/Fuel
color UI/Fuel
text Label
active Hidden
children UI
pos Truck
get Money
expect fill Fuel = 0.25
expect color Fuel = 102 255 41 200
expect color Label = 255 255 255 255
expect text UI/Label = € 1.234
expect active UI/Hidden = false
teleport Truck 10 0 -5 90
expect pos Truck = 10 0 -5
set Money 42
expect get Money = 42
frames 3
)",
                      "queries.txt");
    EXPECT_FALSE(runner_.failed()) << out_.str();
    // Comparing the whole output also shows that passing expects, teleport, set and frames print
    // nothing. Money reads 10000 because the query comes before "set Money 42".
    EXPECT_EQ(out_.str(),
              "UI/Fuel = 0.25\nUI/Fuel = 102 255 41 200\nLabel = € 1.234\nHidden = false\n"
              "UI = Fuel, Label, Open, Locked, Hidden\nTruck = 1 2 3\nMoney = 10000\n");
    EXPECT_EQ(runner_.framesRun(), 3);
}

TEST_F(ConsoleRunnerTest, FailuresNameTheLineAndWhatWasSeen) {
    // Each of the five lines fails for its own reason, and the count of 5 shows that a failure
    // does not stop the script.
    runner_.RunScript(
        "expect text UI/Label = € 9\nexpect text Nowhere = x\nset Level ten\n"
        "load Nowhere\nclick UI/Label\n",
        "fails.txt");
    EXPECT_EQ(runner_.failures(), 5);
    const std::string out = out_.str();
    EXPECT_THAT(out, HasSubstr("fails.txt:1: expect text UI/Label: expected '€ 9', saw '€ 1.234'"));
    EXPECT_THAT(out, HasSubstr("fails.txt:2: expect text Nowhere: no object 'Nowhere'"));
    // Only the place is checked here, so the wording for a bad number can change freely.
    EXPECT_THAT(out, HasSubstr("fails.txt:3: "));
    EXPECT_THAT(out, HasSubstr("fails.txt:4: cannot load scene 'Nowhere'"));
    EXPECT_THAT(out, HasSubstr("fails.txt:5: click: 'UI/Label' is not a button"));
}

TEST_F(ConsoleRunnerTest, ClicksOnlyReachActiveInteractableButtons) {
    runner_.RunScript("click UI/Open\nclick UI/Locked\nclick UI/Hidden\nclick Open\n",
                      "clicks.txt");
    EXPECT_FALSE(runner_.failed()) << "a refused click is reported, not a failure";
    // "UI/Open" and "Open" reach the same button, hence 2 clicks from four commands.
    EXPECT_EQ(clicks_, 2);
    EXPECT_THAT(out_.str(), HasSubstr("'UI/Locked' is not interactable"));
    EXPECT_THAT(out_.str(), HasSubstr("'UI/Hidden' is inactive"));
}

TEST_F(ConsoleRunnerTest, KeysReachTheInputAtTheNextFrame) {
    Input input;
    ScriptedInput scripted(input);
    profile_.engine.Provide(scripted);
    profile_.engine.AddSystem(scripted);
    runner_.RunScript("key Left Shift down\n", "keys.txt");
    // The key change waits for a frame, and none has run yet. It survives the end of the script,
    // so the frame of the next one applies it.
    EXPECT_FALSE(input.GetKey("Left Shift"));
    runner_.RunScript("frames 1\n", "keys.txt");
    EXPECT_TRUE(input.GetKey("Left Shift"));
    EXPECT_TRUE(input.GetKeyDown("Left Shift"));
    runner_.RunScript("key Left Shift up\nframes 1\n", "keys.txt");
    EXPECT_TRUE(input.GetKeyUp("Left Shift"));
    EXPECT_FALSE(runner_.failed()) << out_.str();
    // scripted and input are locals that die before the fixture's engine, so the system has to be
    // taken out first.
    profile_.engine.RemoveSystem(scripted);
}

TEST_F(ConsoleRunnerTest, ScrollTurnsTheWheelOverTheMiddleOfAControl) {
    Input input;
    ScriptedInput scripted(input);
    profile_.engine.Provide(scripted);
    profile_.engine.AddSystem(scripted);
    World& world = profile_.engine.world();
    GameObject& canvas = world.CreateObject("Board", nullptr, true);
    canvas.AddComponent<Canvas>();
    GameObject& map = world.CreateObject("Map", &canvas, true);
    map.rectTransform()->anchoredPosition = {100, -40};

    runner_.RunScript("scroll Board/Map 2\nscroll Board/Map -0.5\nframes 1\n", "wheel.txt");
    EXPECT_FALSE(runner_.failed()) << out_.str();
    // Both scrolls fall before the same frame and add up: 2 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 1.5f);
    // The anchored offset is in canvas units and counts from the screen's middle. On a 1920 by
    // 1080 screen at scale 1 this gives (960 + 100, 540 - 40) = (1060, 500).
    const glm::vec2 middle =
        glm::vec2(profile_.engine.screen().width(), profile_.engine.screen().height()) * 0.5f +
        glm::vec2(100, -40) * canvas.GetComponent<Canvas>()->ScaleFactor(profile_.engine.screen());
    EXPECT_EQ(input.mouseScrollPosition(), middle);

    runner_.RunScript("scroll Label 1\n", "wheel.txt");
    EXPECT_THAT(out_.str(), HasSubstr("wheel.txt:1: 'Label' is not on a canvas"));
    profile_.engine.RemoveSystem(scripted);
}

TEST_F(ConsoleRunnerTest, AMalformedScriptRunsNothing) {
    runner_.RunScript("set Money 5\nclik UI/Open\nframes ten\n", "typo.txt");
    // Both bad lines are reported in one go, so the script is parsed to its end before any command
    // runs.
    EXPECT_EQ(runner_.failures(), 2);
    EXPECT_THAT(out_.str(), HasSubstr("typo.txt:2: unknown command 'clik'"));
    EXPECT_THAT(out_.str(), HasSubstr("typo.txt:3: "));
    EXPECT_EQ(profile_.engine.Stores().obscured->GetFloat("s5sad342kksd", -1), -1)
        << "line 1 did not run";
}

}  // namespace
}  // namespace lh
