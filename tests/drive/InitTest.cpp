/*
 * Runs the start-up of the driving scene from stored preferences and checks what the Init
 * controller makes of them. Most tests follow one pattern: set preferences or launch flags, call
 * Load, run some frames, then look at the scene, the controller and the stores. The StartUp tests
 * cover the truck, clock, gauges, intro and camera, CabLighting covers the interior materials, and
 * TrailerStartUp covers the job's trailer. Preferences have to be set before Load, because the
 * creation steps have already read them when it returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <string>
#include <string_view>

#include "drive/DriveFixture.h"
#include "drive/LookAtTarget.h"
#include "platform/core/RectTransform.h"
#include "platform/kits/sky/ClockTicks.h"
#include "platform/kits/sky/Sky.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleCamera.h"
#include "platform/kits/vehicle/VehicleCameraMode.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"

namespace lh::test {
namespace {

void ExpectSameRotation(glm::quat a, glm::quat b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << "rotations differ";
}

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Has to match the SpawnPoint object in kDriveScene.
const glm::vec3 kSpawnPoint{5, 0, -5};

// A file that cannot be opened gives an empty string; the search in Replaced then fails and
// reports it.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text with its one occurrence of what replaced by with.
std::string Replaced(std::string text, std::string_view what, std::string_view with) {
    // The expectation records the failure and lets the test go on. The check after it is still
    // needed, because replace at npos would throw.
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// The orbit slot of the vehicle camera, standing still.
class StillOrbit : public Component, public VehicleCameraMode {
  public:
    void Step(Transform&, Transform&, glm::vec3, float, float) override {}
};

// Stores a job from Berlin to Leipzig. The ID must not be 0, since the tests below read 0 as
// having no job. The coupled flag chooses between a trailer hitched to the truck and one waiting
// in the start city.
void TakeJob(const char* trailer, bool coupled) {
    Prefs::Job::SetJobID(7);
    Prefs::Job::SetName(trailer);
    Prefs::Job::SetFrom("Berlin");
    Prefs::Job::SetTo("Leipzig");
    Prefs::Job::SetReward(2500);
    Prefs::SetCurrentCity("Berlin");
    Prefs::SetIsTrailerContacted(coupled);
}

using StartUp = DriveTest;

TEST_F(StartUp, AFirstRunOwnsTheStarterRigGreetsTheGuestAndStartsAtNoonAtTheSpawnPoint) {
    // Written before Load so that the tutorial can be instantiated during the start-up. The
    // nesting of the objects has to match the path searched for below.
    Write(
        "templates/Tutorial.json",
        R"({"name": "Tutorial", "rect": {}, "children": [{"name": "Start", "rect": {}, "children": [
              {"name": "Page1", "rect": {}, "children": [{"name": "Shadow", "rect": {}, "children": [
              {"name": "Welcome", "rect": {}, "components": [{"type": "Text"}]}]}]}]}]})");
    Init& init = Load();
    EXPECT_TRUE(Prefs::GetTruckBought("Renault"));
    EXPECT_TRUE(Prefs::GetTruckBought("CurtainSide"));
    // Loading clears the flag, so the next start counts as a later run.
    EXPECT_FALSE(Prefs::FirstRun());
    GameObject* welcome = world().Find("UI/Tutorial(Clone)/Start/Page1/Shadow/Welcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->GetComponent<Text>()->text, "Welcome Guest");

    // Stored time and sky are checked separately: the sky has to start from the same ticks that
    // were saved.
    EXPECT_EQ(Prefs::Time(), TodayAtNoonLocal());
    EXPECT_EQ(init.sky->ticks(), TodayAtNoonLocal());

    ASSERT_TRUE(init.truck);
    EXPECT_EQ(init.truck->name(), "Renault");
    EXPECT_EQ(init.truck->parent(), world().Find("Truck"));
    ExpectNear(init.truck->transform().position(), kSpawnPoint);
    ExpectSameRotation(init.truck->transform().rotation(), Transform::FromEuler({0, 30, 0}));

    // The traffic spawner travels with the truck.
    GameObject* spawner = world().Find("Truck/Renault/TrafficSpawner");
    ASSERT_NE(spawner, nullptr);
    // The scene puts the spawner at (3, 3, 3) below Truck/Camera. A local position of zero shows
    // that it was moved under the truck and also reset.
    EXPECT_EQ(spawner->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_NE(init.interior, nullptr);
    EXPECT_NE(init.wheel, nullptr);
}

TEST_F(StartUp, ALaterRunKeepsTheClockAndTheGreetingIsNotShownAgain) {
    Prefs::SetFirstRun(false);
    // Five hours past noon, a time that a first run would not produce, so a reset clock would be
    // noticed.
    Prefs::SetTime(TodayAtNoonLocal() + 5 * kTicksPerHour);
    Init& init = Load();
    EXPECT_EQ(init.sky->ticks(), TodayAtNoonLocal() + 5 * kTicksPerHour);
    EXPECT_EQ(world().Find("UI/Tutorial(Clone)"), nullptr);
    // The starter truck is a gift of the first run. This profile has that flag cleared and no
    // purchases, so the truck must stay unbought.
    EXPECT_FALSE(Prefs::GetTruckBought("Renault"));
}

TEST_F(StartUp, TheSavedPoseWinsOverTheSpawnPointUnlessItIsTheOrigin) {
    struct Case {
        glm::vec3 saved;
        glm::vec3 expected;
    };
    // A saved position of exactly (0, 0, 0) counts as nothing saved and leads to the spawn point.
    for (const Case& c : {Case{{40, 1, 60}, {40, 1, 60}}, Case{{0, 0, 0}, kSpawnPoint}}) {
        Prefs::SetLastPosition(c.saved);
        Prefs::SetLastRotation(Transform::FromEuler({0, 75, 0}));
        Init& init = Load();
        ExpectNear(init.truck->transform().position(), c.expected);
    }
}

TEST_F(StartUp, TheFuelAndConditionGaugesShowTheStoredValues) {
    Prefs::SetFuel(0.4f);
    Prefs::SetTruckDamage(0.65f);
    Load();
    // The fuel gauge is checked straight after loading, whereas the damage gauge is read after one
    // frame has run.
    EXPECT_FLOAT_EQ(world().Find("UI/DashBoard/Fuel/Radial")->GetComponent<Image>()->fillAmount,
                    0.4f);
    Frames(1);
    EXPECT_FLOAT_EQ(
        world().Find("UI/DashBoard/TruckDamage/Radial")->GetComponent<Image>()->fillAmount, 0.65f);
}

TEST_F(StartUp, MapPiecesComeAliveForTheLoadAndGoToSleepBeforeTheFirstFrame) {
    Prefs::SetGrass("Off");
    Load();
    GameObject* map = world().Find("Map");
    // No frame has run yet, so this sees the state in which the creation steps leave the map.
    EXPECT_TRUE(map->Find("Piece")->activeSelf());
    EXPECT_TRUE(map->Find("Cities/Berlin")->activeSelf());
    Frames(1);
    EXPECT_FALSE(map->Find("Piece")->activeSelf());
    EXPECT_FALSE(map->Find("Piece/Grass")->activeSelf());
    EXPECT_FALSE(map->Find("Cities/Berlin")->activeSelf());
    // The containers Cities and LoadMap stay awake; it is the city inside that is put to sleep.
    EXPECT_TRUE(map->Find("Cities")->activeSelf());
    EXPECT_TRUE(map->Find("LoadMap")->activeSelf());
}

TEST_F(StartUp, TheIntroWaitsForTheStartButtonWithTouchControls) {
    Init& init = Load();
    Frames(1);
    EXPECT_TRUE(init.startAnimate);
    EXPECT_EQ(vehicleSettings.controllerType, ControllerType::Mobile);
    // The scene declares this object inactive, so finding it shows that the start-up switched it
    // on.
    EXPECT_TRUE(world().Find("UI/StartEngine"));
    EXPECT_FALSE(init.vcc->enabled());
    EXPECT_FALSE(init.truck->GetComponent<CarController>()->engineRunning());
    // The scene places the controls at height 10 and the rev counter at 20. During the intro they
    // are held lower, by 460 and 370 units.
    EXPECT_EQ(world().Find("UI/Controls")->rectTransform()->anchoredPosition, glm::vec2(0, -450));
    EXPECT_EQ(world().Find("UI/DashBoard/RPM")->rectTransform()->anchoredPosition,
              glm::vec2(300, -350));
}

TEST_F(StartUp, StartingTheEngineEndsTheIntroBehindTheTruckAndShowsTheNoticeOnce) {
    // Both runs share the same stores. The first leaves 1 under "IeWrn", which is why the notice
    // is expected in run 0 and not in run 1.
    for (int run = 0; run < 2; ++run) {
        Init& init = Load();
        Frames(120);
        init.StartEngine();
        // Eight seconds, long enough for the camera move to end and the controls to slide back to
        // the height of 10 they have in the scene.
        Frames(60 * 8);
        EXPECT_TRUE(init.isEngineStarted);
        EXPECT_TRUE(init.isCamActivated);
        EXPECT_TRUE(init.vcc->enabled());
        EXPECT_FALSE(world().Find("UI/StartEngine"));
        EXPECT_EQ(world().Find("UI/Controls")->rectTransform()->anchoredPosition, glm::vec2(0, 10));
        EXPECT_EQ(static_cast<bool>(world().Find("UI/Warn")), run == 0) << "run " << run;
        EXPECT_EQ(plain.GetInt("IeWrn", 0), 1);
    }
}

TEST_F(StartUp, WithoutTheIntroTheEngineRunsAtOnceWithKeyboardControl) {
    // Set before Load, since the controller acts on it while starting up.
    launch.noIntro = true;
    Init& init = Load();
    Frames(1);
    EXPECT_FALSE(init.startAnimate);
    EXPECT_EQ(vehicleSettings.controllerType, ControllerType::Keyboard);
    EXPECT_TRUE(init.vcc->enabled());
    EXPECT_TRUE(init.truck->GetComponent<CarController>()->engineRunning());
    EXPECT_FALSE(world().Find("UI/StartEngine"));
}

TEST_F(StartUp, TheViewComesBackInTheLastChosenCameraMode) {
    struct Case {
        int saved;
        bool intro;
        bool inCab;
    };
    // The fourth case repeats the cab mode with the intro, because the saved mode must also
    // survive the camera move that comes before it.
    const Case cases[] = {
        {VehicleCamera::kCabMode, false, true},
        {VehicleCamera::kChaseMode, false, false},
        // The orbit mode only exists once the controller has found it on its object.
        {VehicleCamera::kOrbitMode, false, false},
        {VehicleCamera::kCabMode, true, true},
    };
    for (const Case& c : cases) {
        Prefs::SetCamera(c.saved);
        launch.noIntro = !c.intro;
        Init& init = Load();
        // Added after Load and before the first frame, so the orbit mode is there when the
        // controller looks for it. The fixture's scene has no such component.
        world().Find("Main Camera")->AddComponent<StillOrbit>();
        if (c.intro) {
            Frames(120);
            init.StartEngine();
            Frames(60 * 8);
            ASSERT_TRUE(init.isCamActivated);
        }
        // Leaves a few frames for the saved mode to be applied before mode and interior view are
        // compared.
        Frames(3);
        EXPECT_EQ(init.vcc->mode(), c.saved) << "saved mode " << c.saved;
        EXPECT_EQ(init.truck->GetComponent<CarController>()->interiorView(), c.inCab)
            << "saved mode " << c.saved;
    }
}

// With a renderer, renderers that name the same material share it, as in the game.
class CabLighting : public DriveTest {
  protected:
    // The base constructor has already built the engine at this point, so the renderer can be
    // created from it and provided before a test loads the scene.
    CabLighting() { engine().Provide<Renderer>(renderer_); }
    // The renderer is a member of this class and is destroyed before the base destructor runs.
    // Emptying the scene here lets the mesh components go while the renderer still exists.
    ~CabLighting() override { world().ReplaceScene(""); }

    NullRenderer renderer_{engine()};
};

TEST_F(CabLighting, TheCabInteriorGlowsWithTheSkyWithoutLightingOtherTrucks) {
    Init& init = Load();
    Frames(1);
    // The expected glow is the fog colour raised by 0.1 and multiplied by the material's own
    // colour. With fog at 0.5 and a colour of 0.8 a channel comes to 0.6 * 0.8 = 0.48.
    const Color fog = init.sky->fogColor();
    for (Material* material : {init.interior.get(), init.wheel.get()}) {
        ASSERT_NE(material, nullptr);
        const Color albedo = material->color();
        const Color glow = material->GetColor("_EmisColor");
        EXPECT_NEAR(glow.r, (fog.r + 0.1f) * albedo.r, 1e-5f);
        EXPECT_NEAR(glow.g, (fog.g + 0.1f) * albedo.g, 1e-5f);
        EXPECT_NEAR(glow.b, (fog.b + 0.1f) * albedo.b, 1e-5f);
    }
    // The materials are the interior's own: another truck of the same model stays unlit.
    GameObject* other = engine().Instantiate("Truck/Renault", nullptr);
    ASSERT_NE(other, nullptr);
    for (const char* path : {"Chassis/Head/Interior/Interior", "Chassis/Head/Interior/Wheel"}) {
        auto* renderer = other->Find(path)->GetComponent<MeshRenderer>();
        // Had the controller written the glow into the shared material, this fresh truck would
        // carry the property too.
        EXPECT_FALSE(renderer->sharedMaterials().front()->HasColor("_EmisColor")) << path;
    }
}

TEST_F(StartUp, TheVeilFadesAndGoes) {
    Init& init = Load();
    Frames(1);
    EXPECT_TRUE(world().Find("UI/Transition"));
    // Four seconds of frames for the fade.
    Frames(60 * 4);
    EXPECT_TRUE(init.isLoaded);
    // The search includes inactive objects, so null means that the veil is gone from the scene and
    // not just hidden.
    EXPECT_EQ(world().FindIncludingInactive("UI/Transition"), nullptr);
}

TEST_F(StartUp, TheFirstFrameRecordsTheScreenAndTheSteeringWheelOnce) {
    Load();
    Frames(1);
    EXPECT_EQ(plain.GetInt("width", 0), 1920);
    EXPECT_EQ(plain.GetInt("height", 0), 1080);
    EXPECT_NE(plain.GetFloat("steerx", 0), 0.0f);
    // A marker value. If the second start recorded the wheel again, it would overwrite the 12.
    plain.SetFloat("steerx", 12.0f);
    Load();
    Frames(1);
    EXPECT_EQ(plain.GetFloat("steerx", 0), 12.0f);
}

using TrailerStartUp = DriveTest;

TEST_F(TrailerStartUp, AJobWhoseTrailerIsMissingIsDropped) {
    // Coupled, and with a trailer name that has no template, so the start-up cannot create it.
    TakeJob("NoSuchTrailer", true);
    Init& init = Load();
    // Dropping the job sets its ID to 0. The contact flag and the trailer name are left as they
    // were, so code that asks for a job has to go by the ID.
    EXPECT_EQ(Prefs::Job::JobID(), 0);
    EXPECT_TRUE(Prefs::IsTrailerContacted());
    EXPECT_EQ(Prefs::Job::Name(), "NoSuchTrailer");
    EXPECT_FALSE(init.trailerTransform);
    EXPECT_FALSE(init.isTrailer);
    EXPECT_EQ(world().FindWithTag("Trailer"), nullptr);
}

TEST_F(TrailerStartUp, AJobWhoseStartCityHasNoTrailerSpotIsDropped) {
    TakeJob("CurtainSide", false);
    // Overrides the Berlin set by TakeJob. The trailer itself exists here, so the job fails
    // because of the city alone.
    Prefs::Job::SetFrom("Vienna");
    Init& init = Load();
    EXPECT_EQ(Prefs::Job::JobID(), 0);
    EXPECT_FALSE(init.trailerTransform);
    // One frame is run before the search, so a trailer that appeared late would be caught as well.
    Frames(1);
    EXPECT_EQ(world().FindWithTag("Trailer"), nullptr);
}

TEST_F(TrailerStartUp, ACoupledTrailerIsHitchedBehindTheTruckInItsSavedRotation) {
    TakeJob("CurtainSide", true);
    const glm::quat saved = Transform::FromEuler({0, 50, 0});
    // Position and rotation are saved together: the position is not the origin, so the saved pose
    // is used. Truck and trailer stand 10 degrees apart, well above the tolerance, so a swap of
    // the two rotations would fail.
    Prefs::SetLastPosition({100, 0, 100});
    Prefs::SetLastRotation(Transform::FromEuler({0, 40, 0}));
    Prefs::SetLastTrailerRotation(saved);
    Init& init = Load();
    ASSERT_TRUE(init.trailerTransform);
    GameObject& trailer = *init.trailerTransform;
    EXPECT_EQ(trailer.name(), "CurtainSide");
    EXPECT_EQ(trailer.parent(), world().Find("Truck"));
    EXPECT_TRUE(init.isTrailer);
    ExpectSameRotation(trailer.transform().rotation(), saved);
    ExpectSameRotation(init.truck->transform().rotation(), Transform::FromEuler({0, 40, 0}));

    auto* joint = trailer.GetComponent<ConfigurableJoint>();
    EXPECT_EQ(joint->connectedBody.get(), init.truck->GetComponent<Rigidbody>());
    // The position of the truck's coupling point in its own space, the same numbers that its
    // template gives for ConnectPoint.
    EXPECT_EQ(joint->connectedAnchor, glm::vec3(0, 1.3f, -1.9f));
    // A coupled trailer must be moved by the physics, otherwise the joint could not pull it along.
    EXPECT_FALSE(trailer.GetComponent<Rigidbody>()->isKinematic());
    // Static is switched off on both vehicles while they are coupled; the uncoupled test below
    // expects it on for the trailer.
    EXPECT_FALSE(trailer.Find("Static")->activeSelf());
    EXPECT_FALSE(init.truck->Find("Static")->activeSelf());
    // The kingpin sits over the fifth wheel.
    ExpectNear(trailer.Find("Static/ConnectPoint")->transform().position(),
               init.truck->Find("Static/ConnectPoint")->transform().position(), 1e-2f);
    // The reward of 2500 is shown with a dot between the thousands.
    EXPECT_EQ(world().Find("UI/DashBoard/BottomBg/CurrentJob")->GetComponent<Text>()->text,
              "To: Leipzig, € 2.500");
}

TEST_F(TrailerStartUp, TheHitchHoldsTheKingpinOnTheFifthWheelHoweverTheCouplingPointsAreMarked) {
    // The stand-in rig marks its coupling points at the hitch; the generated rigs mark them on
    // the ground below it. Either way the joint's two anchors are one point in the world, at
    // the trailer's own anchor height, so the joint holds the rig as it stands.
    struct Case {
        const char* marks;
        bool onTheGround;
    };
    // The order counts: files written for the second case stay in the content folder, so the
    // unchanged templates have to be tested first.
    const Case cases[] = {{"at the hitch", false}, {"on the ground", true}};
    for (const Case& c : cases) {
        if (c.onTheGround) {
            // Lowers the truck's coupling mark from 1.3 to 0 and leaves its distance along the
            // truck alone. Replaced reports a failure if the template no longer contains that
            // exact text.
            Write("templates/Truck/Renault.json",
                  Replaced(ReadText(LH_DRIVE_CONTENT_DIR "/templates/Truck/Renault.json"),
                           R"("ConnectPoint", "position": [0, 1.3, -1.9])",
                           R"("ConnectPoint", "position": [0, 0, -1.9])"));
            Write("templates/Trailer/CurtainSide.json",
                  Replaced(ReadText(LH_DRIVE_CONTENT_DIR "/templates/Trailer/CurtainSide.json"),
                           R"("ConnectPoint", "position": [0, 1.3, 5.3])",
                           R"("ConnectPoint", "position": [0, 0, 5.3])"));
        }
        TakeJob("CurtainSide", true);
        Prefs::SetLastPosition({100, 0, 100});
        Prefs::SetLastRotation(Transform::FromEuler({0, 40, 0}));
        Prefs::SetLastTrailerRotation(Transform::FromEuler({0, 50, 0}));
        Init& init = Load();
        ASSERT_TRUE(init.trailerTransform) << c.marks;
        const Transform& trailer = init.trailerTransform->transform();
        const auto* joint = init.trailerTransform->GetComponent<ConfigurableJoint>();
        // Both anchors are turned into world positions. If they coincide, the joint has no gap to
        // close when the physics starts, and the rig does not jump.
        const glm::vec3 onTrailer = trailer.TransformPoint(joint->anchor);
        ExpectNear(onTrailer, init.truck->transform().TransformPoint(joint->connectedAnchor),
                   1e-2f);
        // The height has to be 1.3 in both cases, also when the marks lie at 0, so the joint
        // cannot simply have taken over the height of the marks.
        EXPECT_NEAR(onTrailer.y, 1.3f, 1e-3f) << c.marks;
    }
}

TEST_F(TrailerStartUp, WithoutASavedRotationTheTrailerLinesUpWithTheTruck) {
    TakeJob("CurtainSide", true);
    // Nothing is saved here, so the truck takes its rotation from the spawn point and the trailer
    // must follow it.
    Init& init = Load();
    ExpectSameRotation(init.trailerTransform->transform().rotation(),
                       init.truck->transform().rotation());
}

TEST_F(TrailerStartUp, AnUncoupledTrailerWaitsAtTheStartCity) {
    struct Case {
        glm::vec3 truckAt;
        bool arrowShown;
        glm::vec3 truckEndsAt;
    };
    // The trailer stands at (0, 0, 30). The first truck is about 35 units away and the second
    // about 446, which brings up the arrow. The third is less than 3 units away and would overlap
    // it, so it ends up at (20, 0, 0).
    const Case cases[] = {
        {{5, 0, -5}, false, {5, 0, -5}},         // inside Berlin's yard
        {{300, 0, -300}, true, {300, 0, -300}},  // far away: the arrow points the way
        {{2, 0, 28}, false, {20, 0, 0}},         // on the trailer's spot: moved to the truck bay
    };
    for (const Case& c : cases) {
        TakeJob("CurtainSide", false);
        Prefs::SetLastPosition(c.truckAt);
        Init& init = Load();
        ASSERT_TRUE(init.trailerTransform);
        GameObject& trailer = *init.trailerTransform;
        EXPECT_FALSE(init.isTrailer);
        ExpectNear(trailer.transform().position(), {0, 0, 30});
        ExpectSameRotation(trailer.transform().rotation(), Transform::FromEuler({0, 90, 0}));
        // Kinematic while it waits, so the physics does not push the parked trailer around.
        EXPECT_TRUE(trailer.GetComponent<Rigidbody>()->isKinematic());
        EXPECT_TRUE(trailer.Find("Static")->activeSelf());
        ExpectNear(init.truck->transform().position(), c.truckEndsAt);
        // The arrow is hidden in two of the three cases, so the search has to include inactive
        // objects.
        GameObject* arrow = world().FindIncludingInactive("Truck/Arrow");
        EXPECT_EQ(arrow->activeSelf(), c.arrowShown) << c.truckAt.x;
        if (c.arrowShown) {
            // When shown, the arrow has to point at this very trailer, hence the comparison of
            // addresses.
            EXPECT_EQ(arrow->GetComponent<LookAtTarget>()->target.get(), &trailer);
        }
    }
}

}  // namespace
}  // namespace lh::test
