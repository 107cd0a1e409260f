/*
 * Finishes a delivery on screen: AutoPark ends the route, has JobCompletion pay the job, fills the
 * result panel and starts TimeStop. After a short wait TimeStop slows the clock and sets
 * startAnimate, which lets Update run the experience ring and counter from the values before the
 * payment to those after it. DoubleReward can add the total once more while the panel is open, and
 * Continue stops the animation, restores sound and time and resets the panel. The animation runs
 * on unscaled time, as the game clock is nearly stopped meanwhile.
 */
#include "jobs/JobFunctions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "drive/Init.h"
#include "drive/SceneLookup.h"
#include "jobs/JobCompletion.h"
#include "jobs/JobScene.h"
#include "menus/pause/MenuEnable.h"
#include "menus/pause/PauseAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/kits/sky/Sky.h"
#include "platform/kits/vehicle/VehicleSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "profile/RigTools.h"
#include "vehicle/controls/CameraMouseOrbit.h"
#include "vehicle/dashboard/DashboardInputs.h"

namespace lh {
namespace {

constexpr std::int64_t kTicksPerMinute = 600'000'000;

// The clamp on t keeps a long frame from overshooting the target.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

std::string ElapsedText(std::int64_t ticks) {
    // Negative spans count as zero. 1505 minutes give "1d 1h 5m": 1505 / 1440 is 1, 25 hours % 24
    // is 1, and 1505 % 60 is 5.
    const std::int64_t minutes = std::max<std::int64_t>(ticks, 0) / kTicksPerMinute;
    return fmt::format("{}d {}h {}m", minutes / (60 * 24), (minutes / 60) % 24, minutes % 60);
}

// Whole numbers are written without decimals.
std::string Count(float value) {
    return value == std::floor(value) ? fmt::format("{}", static_cast<long long>(value))
                                      : fmt::format("{}", value);
}

}  // namespace

void JobFunctions::Awake() {
    // Gives the first Update a starting point, so its frame time isn't counted from zero.
    lastRealTime = static_cast<float>(engine().clock().UnscaledTime());
}

// Looks the widgets up again for each finished job. Both may end up null: without the ring Update
// animates nothing, and without the text SetXpText does nothing.
void JobFunctions::FindWidgets() {
    GameObject* ringObject = gameObject().Find("Panel/Top/Logo/Ring");
    ring = ringObject ? ringObject->GetComponent<Image>() : nullptr;
    GameObject* counter = gameObject().Find("Panel/Top/XP");
    xpText = counter ? counter->GetComponent<Text>() : nullptr;
}

void JobFunctions::SetLevelText(int level) {
    SetTextAt(&gameObject(), "Panel/Top/Lvl", fmt::format("Lvl {}", level));
}

void JobFunctions::SetXpText(float shown, float of) {
    if (xpText) xpText->text = Count(shown) + " / " + Count(of);
}

// The steps depend on their order: old experience is read for the ring before the payment, and the
// panel texts come from the CompletedJob that Complete returns. Afterwards Prefs holds the new
// values.
void JobFunctions::AutoPark(bool isAutoPark) {
    if (Prefs::Job::JobID() == 0) return;
    World& world = engine().world();
    GameObject& panel = gameObject();

    FindWidgets();
    // Complete changes experience and level, so the ring's starting fill has to be taken before
    // it.
    if (ring)
        ring->SetFillAmount(static_cast<float>(Prefs::Xp()) /
                            static_cast<float>(Prefs::XpToLevelUp()));
    FinishJob(world);
    if (GameObject* spot =
            world.Find("Areas/DeliverAreas/" + Prefs::Job::To() + "/ParkSpot(Clone)")) {
        world.Destroy(*spot);
    }
    SetActive(BelowRoot(world, "UI", "Autopark"), false);

    // Varies the credited distance a little: a 300 km job with a drift of -4 is shown and counted
    // as 296 km.
    const int drift = engine().random().Range(-10, 10);
    Init* init = DrivingController(world);
    // The sky's clock gives the current game time; the time stored in Prefs stands in when there
    // is no sky.
    const std::int64_t now = init && init->sky ? init->sky->ticks() : Prefs::Time();
    const std::int64_t acceptedAt = Prefs::Job::Time();
    const auto done = JobCompletion::Complete(isAutoPark, drift);
    if (!done) return;
    const JobPayment& pay = done->payment;

    SetTextAt(&panel, "Panel/Content/Reward", RigTools::MoneyStr(pay.reward));
    // An automatic parking shows a dash for the parking money and, below, for its experience.
    SetTextAt(&panel, "Panel/Content/Park", isAutoPark ? "-" : RigTools::MoneyStr(pay.park));
    SetTextAt(&panel, "Panel/Content/Damage", RigTools::MoneyStr(pay.damage));
    SetTextAt(&panel, "Panel/Content/Total", RigTools::MoneyStr(pay.total));
    SetTextAt(&panel, "Panel/Content/RewardXP", RigTools::NumberStr(pay.rewardXp) + " XP");
    SetTextAt(&panel, "Panel/Content/ParkXP",
              isAutoPark ? "-" : RigTools::NumberStr(pay.parkXp) + " XP");
    SetTextAt(&panel, "Panel/Content/DamageXP", RigTools::NumberStr(pay.damageXp) + " XP");
    SetTextAt(&panel, "Panel/Content/TotalXP", RigTools::NumberStr(pay.totalXp) + " XP");
    SetTextAt(&panel, "Panel/Top/Dist/Text", fmt::format("{} KM", done->km));
    // A job saved without its acceptance time (0) has no elapsed time to show.
    SetTextAt(&panel, "Panel/Top/Time/Text", acceptedAt > 0 ? ElapsedText(now - acceptedAt) : "-");
    if (GameObject* dash = world.Find("UI/DashBoard/BottomBg/CurrentJob")) {
        if (Text* text = dash->GetComponent<Text>()) text->text = "";
    }
    // Kept for DoubleReward, which pays this same total a second time.
    totalRew = pay.total;

    // The animation's starting point is the state before the payment; xp and xp2lvl below are its
    // end point, read from Prefs after the payment.
    lvlBefore = done->levelBefore;
    xpBefore = done->xpBefore;
    xpToLevelUp = done->xpToLevelUpBefore;
    SetLevelText(lvlBefore);
    SetXpText(static_cast<float>(xpBefore), static_cast<float>(xpToLevelUp));
    if (done->after.levelsRaised >= 1) lvlRaised = done->after.levelsRaised;
    xp = static_cast<float>(Prefs::Xp());
    xp2lvl = static_cast<float>(Prefs::XpToLevelUp());

    panel.SetActive(true);
    GameObject* truck = init && init->truck ? init->truck.get() : world.FindWithTag("Player");
    SetActiveAt(truck, "Static", true);
    // Saved after Complete, so the payment is already in the profile at that moment.
    if (init) init->SaveGame();

    const std::string city = Prefs::CurrentCity();
    if (!city.empty()) {
        // Brings back the job zone of the current city, which JobList hides when a job is
        // accepted.
        SetActive(BelowRoot(world, "Map", "Cities/" + city + "/" + city + "Repair/Jobs"), true);
    }
    StartCoroutine(TimeStop());
    SetTextAt(&panel, "Panel/Double/Text", "Double reward");
    if (Button* twice = ButtonAt(&panel, "Panel/Double")) twice->interactable = true;
    engine().resources().ReleaseUnused();
}

Sequence JobFunctions::TimeStop() {
    co_await WaitForSeconds(0.35);
    World& world = engine().world();
    AudioSource& music = gameObject().GetComponent<AudioSource>()
                             ? *gameObject().GetComponent<AudioSource>()
                             : gameObject().AddComponent<AudioSource>();
    // The music source is handed to the mute call and unmuted explicitly before it plays.
    SetSceneAudioMuted(world, true, &music);
    GameObject* pause = BelowRoot(world, "UI", "Pause");
    const MenuEnable* pauseMode = pause ? pause->GetComponent<MenuEnable>() : nullptr;
    if (pauseMode && !pauseMode->song.empty()) {
        music.SetClip(pauseMode->song);
        music.SetLoop(true);
        music.SetVolume(0.5f);
        music.SetMute(false);
        music.Play();
    }
    engine().clock().SetTimeScale(0.02);
    // The physics step shrinks with the time scale: 0.02 of 0.02 s is 0.0004 s, so a step still
    // spans 0.02 s of real time.
    engine().clock().SetFixedDeltaTime(0.0004);
    // Set last, so the ring starts to move once the slowdown is in place.
    startAnimate = true;
}

void JobFunctions::Update() {
    const auto now = static_cast<float>(engine().clock().UnscaledTime());
    // Measured on every frame, also when idle, so the animation's first step isn't a jump over the
    // whole idle time.
    time = now - lastRealTime;
    lastRealTime = now;
    if (!startAnimate || !ring) return;

    // One pass of this branch per gained level: the ring fills up, the level number rises by one,
    // the ring empties and lvlRaised drops. At zero the part below takes over.
    if (lvlRaised != 0) {
        ring->SetFillAmount(Lerp(ring->fillAmount, 1.0f, time * 3.0f));
        // Each step covers a share of what is left, so the approach slows near the end. The
        // counter snaps to its limit at 0.93 and the level counts as full at 0.99 rather than at
        // exactly 1.
        if (ring->fillAmount >= 0.93f) {
            xpBefore = xpToLevelUp;
        } else {
            xpBefore = static_cast<int>(
                Lerp(static_cast<float>(xpBefore), static_cast<float>(xpToLevelUp), time * 4.0f));
        }
        SetXpText(static_cast<float>(xpBefore), static_cast<float>(xpToLevelUp));
        if (ring->fillAmount >= 0.99f) {
            ++lvlBefore;
            xpToLevelUp = RigTools::XpToLevelUp(lvlBefore);
            SetLevelText(lvlBefore);
            ring->SetFillAmount(0);
            --lvlRaised;
        }
        return;
    }
    // The end fill is the share of the new level: 250 of 1000 gives 0.25, and the animation stops
    // from 0.24 on.
    const float target = xp2lvl > 0 ? xp / xp2lvl : 0.0f;
    ring->SetFillAmount(Lerp(ring->fillAmount, target, time));
    xpBefore = static_cast<int>(Lerp(static_cast<float>(xpBefore), xp, time / 1.5f));
    SetXpText(static_cast<float>(xpBefore), xp2lvl);
    if (ring->fillAmount >= target - 0.01f) {
        // The running counter is cut to whole numbers and may stop short, so the exact value is
        // written at the end.
        SetXpText(xp, xp2lvl);
        startAnimate = false;
    }
}

void JobFunctions::Double() {
    AskForRewardedVideo(engine().world(), "Double", gameObject().Find("Panel/Double"));
}

void JobFunctions::DoubleReward() {
    // A late or repeated callback of the video must not pay a third time.
    if (doubled) return;
    // Adds in double and rounds to float once, as Complete does for the first payment.
    Prefs::SetMoney(static_cast<float>(static_cast<double>(Prefs::Money()) + totalRew));
    doubled = true;
    SetTextAt(&gameObject(), "Panel/Double/Text", "Doubled");
    if (Button* twice = ButtonAt(&gameObject(), "Panel/Double")) twice->interactable = false;
    SetTextAt(&gameObject(), "Panel/Content/Total", RigTools::MoneyStr(totalRew * 2.0f));
}

void JobFunctions::Continue() {
    World& world = engine().world();
    if (GameObject* trailer = world.FindWithTag("Trailer")) world.Destroy(*trailer);
    if (GameObject* camera = SceneLookup::FindWithTag(world, "MainCamera")) {
        if (auto* orbit = camera->GetComponent<CameraMouseOrbit>()) orbit->SetTrailer();
    }
    if (GameObject* dash = world.Find("UI/DashBoard")) {
        if (auto* inputs = dash->GetComponent<DashboardInputs>()) inputs->SetLabels();
    }
    engine().resources().ReleaseUnused();
    // Cancels a TimeStop that is still waiting, which would otherwise slow the game after the
    // panel has closed.
    StopAllCoroutines();
    startAnimate = false;
    // The pause mode's closing brings the sounds and the game's speed back.
    GameObject* pause = BelowRoot(world, "UI", "Pause");
    if (auto* pauseMode = pause ? pause->GetComponent<MenuEnable>() : nullptr) {
        pauseMode->Disabled();
    } else {
        SetSceneAudioMuted(world, false);
        // Without a pause menu the changes of TimeStop are undone here; the physics step comes
        // from the vehicle settings, or is 0.02 without them.
        const VehicleSettings* vehicle = engine().Get<VehicleSettings>();
        engine().clock().SetFixedDeltaTime(vehicle ? vehicle->fixedTimeStep : 0.02);
        engine().clock().SetTimeScale(1);
    }
    gameObject().SetActive(false);
    // Ready for the next job, whose reward may be doubled again.
    doubled = false;
}

void JobFunctions::ShowParkUi(const std::string& item) {
    GameObject* prompt = BelowRoot(engine().world(), "UI", "Autopark");
    if (!prompt) return;
    prompt->SetActive(true);
    // Exactly one of the three parts is asked to show; the button is what remains for other names.
    SetActiveAt(prompt, "Bg/Wrong", item == "wrong");
    SetActiveAt(prompt, "Bg/Button", item != "wrong" && item != "slider");
    SetActiveAt(prompt, "Bg/Slider", item == "slider");
}

}  // namespace lh
