/*
 * Checks what a save leaves in the two in-memory stores. A test stages a drive through one helper,
 * then saves, either by calling SaveGame itself or through the engine's pause, resume and quit
 * calls. It reads the result back as raw stored values or through the Prefs getters. Job settings
 * go into the profile before the scene loads, while position, clock and fuel are set on the loaded
 * objects just before the save.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <variant>

#include "drive/DriveFixture.h"
#include "drive/RouteNavigation.h"
#include "platform/kits/sky/ClockTicks.h"
#include "platform/kits/sky/Sky.h"
#include "platform/ui/Image.h"
#include "profile/Prefs.h"

namespace lh::test {
namespace {

// Added to Init's own object, where the save picks it up. An empty progress means there is nothing
// to report, and the stored percentage then stays as it was.
class FakeRoute : public Component, public RouteNavigation {
  public:
    std::optional<std::string> progress;
    void SetNavigation(bool, bool) override {}
    std::optional<std::string> ProgressText() const override { return progress; }
};

class SaveGameTest : public DriveTest {
  protected:
    // A drive under way: the truck moved, the clock went on and some fuel was burnt.
    Init& Drive(bool coupled) {
        if (coupled) {
            Prefs::Job::SetJobID(3);
            Prefs::Job::SetName("CurtainSide");
            Prefs::SetIsTrailerContacted(true);
        }
        Init& init = Load();
        // Runs before the values below are set, so nothing done in these frames can change them;
        // no frame runs between here and the save.
        Frames(2);
        init.truck->transform().SetPosition({12, 0.5f, 34});
        init.truck->transform().SetRotation(Transform::FromEuler({0, 90, 0}));
        if (init.trailerTransform) {
            // Ten degrees off the truck's 90, so a save that mixed up the two rotations would
            // fail.
            init.trailerTransform->transform().SetRotation(Transform::FromEuler({0, 80, 0}));
        }
        init.sky->SetTicks(TodayAtNoonLocal() + kTicksPerHour);
        world().Find("UI/DashBoard/Fuel/Radial")->GetComponent<Image>()->SetFillAmount(0.25f);
        Prefs::SetNavPercentage("kept");
        return init;
    }
};

TEST_F(SaveGameTest, WritesTheDrivingStateUnderItsKeys) {
    Init& init = Drive(true);
    init.SaveGame();
    struct Stored {
        MemoryStore* store;
        const char* key;
        MemoryStore::Value value;
    };
    const Stored expected[] = {
        {&obscured, "zelidegtasd3", TodayAtNoonLocal() + kTicksPerHour},
        {&obscured, "ens324oner23", glm::vec3(12, 0.5f, 34)},
        {&obscured, "en3ss324123", Transform::FromEuler({0, 90, 0})},
        {&obscured, "e123n3ss324123", Transform::FromEuler({0, 80, 0})},
        {&plain, "f33o495959ldsall3Renault", 0.25f},
        {&plain, "ncperd3asdk2", std::string("kept")},
    };
    for (const Stored& s : expected) {
        const auto raw = s.store->Raw(s.key);
        ASSERT_TRUE(raw.has_value()) << s.key;
        // Compares which alternative the variant holds, so a value saved as the wrong type is
        // reported as such.
        EXPECT_EQ(raw->index(), s.value.index()) << s.key;
        if (const auto* q = std::get_if<glm::quat>(&*raw)) {
            // A quaternion and its negative are the same rotation, so equal rotations give a dot
            // product of 1 or -1.
            EXPECT_NEAR(std::abs(glm::dot(*q, std::get<glm::quat>(s.value))), 1.0f, 1e-5f) << s.key;
        } else {
            EXPECT_EQ(*raw, s.value) << s.key;
        }
    }
}

TEST_F(SaveGameTest, AnUncoupledRigLeavesTheTrailerRotationAlone) {
    Init& init = Drive(false);
    init.SaveGame();
    EXPECT_FALSE(obscured.Raw("e123n3ss324123").has_value());
}

TEST_F(SaveGameTest, TheRouteWritesItsProgressWhenItHasSome) {
    Init& init = Drive(false);
    FakeRoute& route = init.gameObject().AddComponent<FakeRoute>();
    init.SaveGame();
    EXPECT_EQ(Prefs::NavPercentage(), "kept");
    route.progress = "0.5|1";
    init.SaveGame();
    EXPECT_EQ(Prefs::NavPercentage(), "0.5|1");
}

TEST_F(SaveGameTest, PausingResumingAndQuittingEachSave) {
    Drive(false);
    engine().ApplicationPause(true);
    EXPECT_FLOAT_EQ(Prefs::Fuel(), 0.25f);
    // A new fill before each event (0.25, 0.2, 0.1) shows that this event saved, as an earlier
    // save would have left the old number.
    world().Find("UI/DashBoard/Fuel/Radial")->GetComponent<Image>()->SetFillAmount(0.2f);
    engine().ApplicationPause(false);
    EXPECT_FLOAT_EQ(Prefs::Fuel(), 0.2f);
    world().Find("UI/DashBoard/Fuel/Radial")->GetComponent<Image>()->SetFillAmount(0.1f);
    engine().ApplicationQuit();
    EXPECT_FLOAT_EQ(Prefs::Fuel(), 0.1f);
}

}  // namespace
}  // namespace lh::test
