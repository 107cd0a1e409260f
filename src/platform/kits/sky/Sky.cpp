/*
 * Keeps the game clock and turns each change of it into a fresh SkyState. Setting the clock,
 * switching the output range and the running frame update all end in Recompute, which fills in the
 * directions and weather, lets LightSky derive the colours, and then hands the state to the
 * outputs. The public weather and map values are plain fields, so a change to them shows only
 * after the next Recompute.
 */
#include "platform/kits/sky/Sky.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/kits/sky/ClockTicks.h"
#include "platform/kits/sky/Ephemeris.h"
#include "platform/kits/sky/SkyLighting.h"
#include "platform/kits/sky/SkyOutput.h"

namespace lh {

namespace {

// A bright summer noon until the game sets the clock.
std::int64_t DefaultTicks() {
    return TicksFromCalendar({.year = 2000, .month = 6, .day = 21, .hour = 12}).value();
}

}  // namespace

// Sets only the clock; state_ keeps its defaults until the first Recompute.
Sky::Sky() : ticks_(DefaultTicks()) {}

void Sky::SetTicks(std::int64_t ticks) {
    ticks_ = ClampClockTicks(ticks);
    // The leftover fraction belongs to the old time, so it is dropped.
    pendingTicks_ = 0;
    Recompute();
}

void Sky::AddHours(float hours) {
    SetTicks(lh::AddHours(ticks_, hours));
}

double Sky::timeRate() const {
    return dayLengthMinutes > 0 ? 24.0 * 60.0 / dayLengthMinutes : 0.0;
}

void Sky::SetHdr(bool hdr) {
    hdr_ = hdr;
    Recompute();
}

void Sky::Recompute() {
    state_.ticks = ticks_;
    state_.hour = HourOfDay(ticks_);
    // The clock runs in local time but the ephemeris wants UTC: with an offset of 1, noon becomes
    // 11:00.
    const auto offset = static_cast<std::int64_t>(std::llround(utcOffset * kTicksPerHour));
    const double days = DaysSinceJ2000(ticks_ - offset);
    state_.sunDirection =
        glm::vec3(HorizonDirection(SunEquatorial(days), days, latitude, longitude));
    state_.moonDirection =
        glm::vec3(HorizonDirection(MoonEquatorial(days), days, latitude, longitude));
    state_.moonPhase = static_cast<float>(MoonPhase(days));
    state_.moonIllumination = static_cast<float>(MoonIllumination(state_.moonPhase));
    state_.weather = {.brightness = brightness,
                      .fogginess = fogginess,
                      .coverage = coverage,
                      .attenuation = attenuation,
                      .sharpness = sharpness,
                      .cloudBrightness = cloudBrightness};
    state_.hdr = hdr_;
    // Reads the directions, moon illumination, weather and hdr flag, so those must be filled in
    // first.
    LightSky(state_);

    // A copy, so that an output may remove itself while it is being called.
    const std::vector<SkyOutput*> outputs = outputs_;
    for (SkyOutput* output : outputs)
        output->ApplySky(state_);
    // The sky can recompute with no engine running, and a service that is also a registered output
    // is not called twice.
    SkyOutput* service = Engine::HasCurrent() ? engine().Get<SkyOutput>() : nullptr;
    if (service && std::find(outputs.begin(), outputs.end(), service) == outputs.end()) {
        service->ApplySky(state_);
    }
}

void Sky::AddOutput(SkyOutput& output) {
    if (std::find(outputs_.begin(), outputs_.end(), &output) == outputs_.end())
        outputs_.push_back(&output);
}

void Sky::RemoveOutput(SkyOutput& output) {
    std::erase(outputs_, &output);
}

void Sky::Awake() {
    Recompute();
}

void Sky::Update() {
    if (!progressTime) return;
    pendingTicks_ +=
        engine().clock().DeltaTime() * timeRate() * static_cast<double>(kTicksPerSecond);
    // Whole ticks move the clock and the rest waits: at rate 32, a frame of 1/60 s yields
    // 5,333,333.33 ticks, and the 0.33 carries over.
    const double whole = std::floor(pendingTicks_);
    pendingTicks_ -= whole;
    ticks_ = ClampClockTicks(ticks_ + static_cast<std::int64_t>(whole));
    Recompute();
}

void Sky::Fields(FieldReader& fields) {
    // The clock is not among the fields, and hdr_ is passed directly, without the recompute SetHdr
    // makes.
    fields("latitude", latitude)("longitude", longitude)("utcOffset", utcOffset)(
        "dayLengthMinutes", dayLengthMinutes)("progressTime", progressTime)("hdr", hdr_)(
        "brightness", brightness)("fogginess", fogginess)("coverage", coverage)(
        "attenuation", attenuation)("sharpness", sharpness)("cloudBrightness", cloudBrightness);
}

}  // namespace lh
