// Game controllers and steering wheels, played by SDL's virtual joysticks.
#include <array>
#include <optional>

#include "SdlFixture.h"
#include "platform/input/AxisScaling.h"

namespace lh::test {
namespace {

// The strengths last sent to a virtual device. Empty until the first call, which tells a device
// that was never shaken from one that was told to stop.
struct Motors {
    std::optional<std::array<Uint16, 2>> last;
};

// SDL calls this with the userdata of the device's description, which is the Motors given to
// VirtualDevice. Returning 0 reports success.
int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<Motors*>(userdata)->last = std::array{low, high};
    return 0;
}

// A virtual device plugged in for one test, with a handle of the test's own to move it.
class VirtualDevice {
  public:
    // The motors are borrowed and have to outlive the device. Without them no rumble callback is
    // installed.
    VirtualDevice(SDL_JoystickType type, int axes, int buttons, Motors* motors = nullptr) {
        // Static, so the numbering runs on across tests: the first device gets product 1, the next
        // one 2.
        static Uint16 product = 0;
        SDL_VirtualJoystickDesc desc{};
        // Like real devices, each has its own vendor and product, which mappings go by.
        desc.vendor_id = 0x4c48;
        desc.product_id = ++product;
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.name = "Virtual";
        desc.userdata = motors;
        if (motors) desc.Rumble = RecordRumble;
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        // An EXPECT, because googletest's ASSERT macros cannot be used in a constructor.
        EXPECT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        EXPECT_TRUE(joystick_) << SDL_GetError();
    }
    ~VirtualDevice() { Unplug(); }

    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void Button(int button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    // May be called early by a test and again by the destructor; the cleared handle makes the
    // second call do nothing.
    void Unplug() {
        if (!joystick_) return;
        // Read before closing, while the handle is still good.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // SDL's device indices shift as devices come and go, so the device is looked up by its
        // instance id and not by index_.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    int index() const { return index_; }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class SdlPadTest : public SdlInputTest {
  protected:
    // Steps one frame so that the backend has handled the plug-in event before the test goes on.
    // The test body owns the pad, which is therefore unplugged before the fixture shuts SDL down.
    std::unique_ptr<VirtualDevice> Pad(Motors* motors = nullptr) {
        auto pad = std::make_unique<VirtualDevice>(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                   SDL_CONTROLLER_AXIS_MAX,
                                                   SDL_CONTROLLER_BUTTON_MAX, motors);
        Frame();
        return pad;
    }
};

TEST_F(SdlPadTest, SticksTriggersAndButtonsArriveBySdlName) {
    auto pad = Pad();
    EXPECT_TRUE(sdl().padConnected());
    EXPECT_FALSE(sdl().wheelConnected());

    // 2500 / 32767 is about 0.08 of full travel.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 2500);
    Frame();
    EXPECT_EQ(input_.GetAxis("leftx"), 0.0f) << "inside the dead zone";

    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // This is 0.55 of full travel but reads as 0.5: the range beyond the dead zone is stretched to
    // cover 0 to 1. A dead zone of 0.1 gives (0.55 - 0.1) / 0.9 = 0.5.
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTY, 18022);
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    pad->Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    Frame();
    EXPECT_FLOAT_EQ(input_.GetAxis("leftx"), -1.0f);
    EXPECT_NEAR(input_.GetAxis("righty"), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(input_.GetAxis("righttrigger"), 1.0f);
    EXPECT_EQ(input_.GetAxis("lefttrigger"), 0.0f) << "a trigger at rest";
    EXPECT_TRUE(input_.GetButtonDown("a"));
    EXPECT_TRUE(input_.GetButton("leftshoulder"));
    EXPECT_EQ(input_.GetAxis("wheel"), 0.0f) << "a pad's raw joystick is no wheel";

    pad->Button(SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_TRUE(input_.GetButtonUp("a"));
}

TEST_F(SdlPadTest, UnpluggingThePadReleasesWhatItHeld) {
    auto pad = Pad();
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad->Button(SDL_CONTROLLER_BUTTON_START, true);
    Frame();
    ASSERT_TRUE(input_.GetButton("start"));

    pad->Unplug();
    // The removal comes through SDL's queue, so it takes a frame to arrive.
    Frame();
    EXPECT_FALSE(sdl().padConnected());
    EXPECT_FALSE(input_.GetButton("start"));
    EXPECT_EQ(input_.GetAxis("leftx"), 0.0f);
}

TEST_F(SdlPadTest, LeftStickTiltsTheDevice) {
    auto pad = Pad();
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Frame();
    // Frame pumps events last, so the stick only arrives at the end of the first frame and the
    // tilt follows in the second. Unlike the tilt keys, the stick gets to full tilt without 0.3 s
    // of easing.
    Frame();
    EXPECT_EQ(input_.acceleration(), glm::vec3(-TiltEaser::kMaximumTilt, 0, -1));
}

TEST_F(SdlPadTest, ThePadLastTouchedTakesTheControlsAndTheRumble) {
    // Declared before the pads, which hold pointers to them and so have to be destroyed first.
    Motors firstMotors;
    Motors secondMotors;
    auto first = Pad(&firstMotors);
    auto second = Pad(&secondMotors);

    sdl().Rumble(1.0f, 0.0f, 0.1);
    EXPECT_TRUE(firstMotors.last) << "the first pad plugged in is active until another is used";
    EXPECT_FALSE(secondMotors.last);

    first->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frame();
    // Any real use hands over the controls. The first pad's stick is still pushed fully right, yet
    // its axis drops to zero, because only the active pad counts.
    second->Button(SDL_CONTROLLER_BUTTON_B, true);
    Frame();
    EXPECT_TRUE(input_.GetButton("b"));
    EXPECT_EQ(input_.GetAxis("leftx"), 0.0f) << "the idle pad let go";

    // About 0.05 of full travel.
    first->Axis(SDL_CONTROLLER_AXIS_LEFTY, 1500);
    Frame();
    EXPECT_TRUE(input_.GetButton("b")) << "a twitch inside the dead zone takes nothing over";

    sdl().Rumble(0.5f, 2.0f, 0.25);
    ASSERT_TRUE(secondMotors.last);
    // Strengths map onto 0 to 65535: half is 32767.5, expected as 32768, and 2.0 is clamped to the
    // maximum.
    EXPECT_EQ(*secondMotors.last, (std::array<Uint16, 2>{32768, 65535}));

    // The first pad's stick has been held right since before the handover, and no new movement of
    // it is sent.
    second->Unplug();
    Frame();
    EXPECT_FALSE(input_.GetButton("b"));
    EXPECT_FLOAT_EQ(input_.GetAxis("leftx"), 1.0f) << "the remaining pad takes over as it is held";
}

TEST_F(SdlPadTest, SteeringWheelGivesWheelAndPedals) {
    VirtualDevice wheel(SDL_JOYSTICK_TYPE_WHEEL, 3, 4);
    Frame();
    EXPECT_TRUE(sdl().wheelConnected());
    EXPECT_FALSE(sdl().padConnected());

    // Axis 0 steers, axis 1 is the throttle and axis 2 the brake. Steering at -16384 / 32768 reads
    // as -0.5, while a half-pressed brake loses the pedal dead zone and is rescaled.
    wheel.Axis(0, -16384);
    wheel.Axis(1, 32767);
    wheel.Axis(2, 16384);
    Frame();
    EXPECT_NEAR(input_.GetAxis("wheel"), -0.5f, 1e-3f);
    EXPECT_NEAR(input_.GetAxis("throttle"), 1.0f, 1e-3f);
    EXPECT_NEAR(input_.GetAxis("brake"), (0.5f - kPedalDeadZone) / (1 - kPedalDeadZone), 1e-3f);
    EXPECT_EQ(input_.GetAxis("leftx"), 0.0f);

    wheel.Unplug();
    Frame();
    EXPECT_FALSE(sdl().wheelConnected());
    EXPECT_EQ(input_.GetAxis("wheel"), 0.0f);
    EXPECT_EQ(input_.GetAxis("throttle"), 0.0f);
}

TEST_F(SdlPadTest, OpensWithoutAMappingFile) {
    // The content folder is empty here, so a missing mapping file has to count as success.
    EXPECT_TRUE(sdl().Open().ok());
}

TEST_F(SdlPadTest, MappingFileInTheContentFolderMakesAJoystickAPad) {
    VirtualDevice stick(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2);
    // 32 hex digits and the terminating zero.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(stick.index()), guid, sizeof guid);
    // The line is keyed by this stick's GUID and the running platform. It puts "a" on button 1 and
    // "b" on button 0, so that pressing button 1 below tells this layout from one in plain order.
    Write("gamecontrollerdb.txt", std::string("# a comment line\n") + guid +
                                      ",Haul Test Pad,a:b1,b:b0,leftx:a0,lefty:a1,"
                                      "platform:" +
                                      SDL_GetPlatform() + ",\n");
    const Status opened = sdl().Open();
    ASSERT_TRUE(opened.ok()) << opened.message();
    Frame();
    EXPECT_TRUE(sdl().padConnected());
    EXPECT_FALSE(sdl().wheelConnected());
    EXPECT_STREQ(SDL_GameControllerNameForIndex(stick.index()), "Haul Test Pad");

    stick.Button(1, true);
    Frame();
    EXPECT_TRUE(input_.GetButton("a")) << "the file's button layout applies";
}

// Events from a controller this backend did not open (a fake instance id) still count.
TEST_F(SdlInputTest, ControllerEventsNormaliseWithoutADevice) {
    SDL_Event axis{};
    axis.caxis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 4242;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    axis.caxis.value = 32767;
    // Send skips SDL's queue, so the result can be read without stepping a frame.
    Send(axis);
    SDL_Event button{};
    button.cbutton.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 4242;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    button.cbutton.state = SDL_PRESSED;
    Send(button);
    EXPECT_FLOAT_EQ(input_.GetAxis("lefttrigger"), 1.0f);
    EXPECT_TRUE(input_.GetButton("y"));
    sdl().Rumble(1.0f, 1.0f, 1.0);  // nothing to shake, nothing to fail

    // Removal of the same id has to let go of what its events set, even though no device was
    // opened for it.
    SDL_Event removed{};
    removed.cdevice.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4242;
    Send(removed);
    EXPECT_FALSE(input_.GetButton("y"));
    EXPECT_EQ(input_.GetAxis("lefttrigger"), 0.0f);
}

}  // namespace
}  // namespace lh::test
