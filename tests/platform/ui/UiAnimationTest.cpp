/*
 * Plays clips from a scene written as JSON and checks where the panel stands after a counted
 * number of frames. The constructor writes and loads the scene and keeps pointers to the panel and
 * its animation; the tests then call Play, step frames and read back position and scale. Fifteen
 * frames make a quarter of a second, so one frame is a sixtieth. The last test also loads a scene
 * with a bad clip and reads the returned status.
 */
#include <gmock/gmock.h>

#include "platform/core/CoreFixture.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/UiAnimation.h"

namespace lh::test {
namespace {

using ::testing::HasSubstr;

// A pause panel that slides up and grows in half a second, authored in the scene.
class UiAnimationTest : public CoreTest {
  protected:
    UiAnimationTest() {
        Write("scenes/Pause.json", R"({"objects": [{"name": "UI", "rect": {},
            "components": [{"type": "Canvas"}], "children": [
              {"name": "Panel", "rect": {"position": [0, -600], "size": [800, 500]},
               "components": [{"type": "UiAnimation", "clips": [
                 {"name": "Show", "ease": "EaseInOut", "keys": [
                   {"time": 0, "position": [0, -600], "scale": [0.5, 0.5]},
                   {"time": 0.25, "scale": [1, 1]},
                   {"time": 0.5, "position": [0, 0]}]},
                 {"name": "ShowInGameTime", "scaledTime": true, "keys": [
                   {"time": 0, "position": [0, -600]}, {"time": 0.5, "position": [0, 0]}]},
                 {"name": "Pulse", "loop": true, "keys": [
                   {"time": 0, "scale": [1, 1]}, {"time": 0.5, "scale": [2, 2]},
                   {"time": 1, "scale": [1, 1]}]}]}]}]}]})");
        EXPECT_TRUE(engine().scenes().LoadScene("Pause").ok()) << Messages();
        panel_ = world().Find("UI/Panel");
        animation_ = panel_->GetComponent<UiAnimation>();
    }

    // Joins the collected messages line by line, so one substring match can find a message
    // wherever it stands.
    std::string Messages() const {
        std::string all;
        for (const std::string& message : messages_)
            all += message + "\n";
        return all;
    }
    glm::vec2 Position() const { return panel_->rectTransform()->anchoredPosition; }
    float ScaleX() const { return panel_->transform().localScale().x; }

    GameObject* panel_ = nullptr;
    UiAnimation* animation_ = nullptr;
};

TEST_F(UiAnimationTest, PlaysOnRealTimeInThePauseMenuUnlessHeld) {
    struct Case {
        const char* clip;
        float speed;
        bool reachesEnd;
    };
    const Case cases[] = {
        {"Show", 1.0f, true},
        {"Show", 0.0f, false},  // the game holds UI motion
        {"ShowInGameTime", 1.0f, false},
    };
    for (const Case& c : cases) {
        engine().clock().SetTimeScale(0);  // the game is paused
        animation_->speed = c.speed;
        // The case before may leave the panel at (0, 0) or a clip still running, so Play has to
        // replace that clip and apply the first key at once, before a frame runs.
        animation_->Play(c.clip);
        EXPECT_EQ(Position(), glm::vec2(0, -600)) << c.clip << ": a clip starts at its first key";
        // 40 frames are about 0.67 s, past the last key at 0.5 s, so a panel still at its start
        // was held and is not just late.
        Frames(40);
        EXPECT_EQ(Position(), c.reachesEnd ? glm::vec2(0, 0) : glm::vec2(0, -600))
            << c.clip << " at speed " << c.speed;
        EXPECT_EQ(animation_->isPlaying(), !c.reachesEnd) << c.clip;
    }
}

TEST_F(UiAnimationTest, KeysOfEachPropertyAreFollowedOnTheirOwn) {
    animation_->Play("Show");
    Frames(15);  // a quarter of a second
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "the scale has reached its last key";
    // Halfway between the position keys, where the ease in and out is halfway too.
    EXPECT_NEAR(Position().y, -300, 1.0f);
    // 20 frames in, about 0.33 s: the scale holds its last key while the position is still moving.
    Frames(5);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_GT(Position().y, -300);
}

TEST_F(UiAnimationTest, LoopingClipsWrapAndSpeedScalesThem) {
    animation_->Play("Pulse");
    animation_->speed = 2;
    Frames(30);  // half a second at double speed: one whole loop
    // The scale is 1 at both ends of the loop, so this holds whether the clip's time lands just
    // before the wrap or just after it.
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-3f);
    Frames(8);
    EXPECT_TRUE(animation_->isPlaying());
    EXPECT_GT(ScaleX(), 1.0f);
    EXPECT_EQ(animation_->currentClip(), "Pulse");
}

TEST_F(UiAnimationTest, UnknownClipsAndBrokenKeysAreReported) {
    animation_->Play("Hide");
    EXPECT_FALSE(animation_->isPlaying());
    EXPECT_THAT(Messages(), HasSubstr("UiAnimation on 'Panel' has no clip 'Hide'"));

    Write("scenes/Broken.json", R"({"objects": [{"name": "Panel", "rect": {},
        "components": [{"type": "UiAnimation", "clips": [
          {"name": "Show", "keys": [{"time": 0, "position": [0, 0]}]},
          {"name": "Hide", "keys": [{"time": -1, "position": [0, 0]}]}]}]}]})");
    const Status loaded = engine().scenes().LoadScene("Broken");
    ASSERT_FALSE(loaded.ok());
    // Clips are counted from 0: clips/1 is the second one, whose key has the negative time -1.
    EXPECT_THAT(loaded.message(), HasSubstr("clips/1"));
    EXPECT_THAT(loaded.message(), HasSubstr("expected a clip"));
}

}  // namespace
}  // namespace lh::test
