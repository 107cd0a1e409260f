#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/kits/sky/SkyState.h"

namespace lh {

class SkyOutput;

// The scene's sky and its day-night clock. From the clock it works out where the sun and the
// moon stand and, with the weather, the light, fog and sky colours (SkyState); it only
// computes them, and its outputs take them into the scene.
class Sky : public Component {
  public:
    Sky();

    // Where the map lies: Central Europe.
    double latitude = 49.0;   // degrees, north positive
    double longitude = 11.0;  // degrees, east positive
    double utcOffset = 1.0;   // hours the clock's local time runs ahead of UTC

    // Real minutes one game day lasts while the clock runs: the default 45 makes the game
    // clock run 24 * 60 / 45 = 32 times faster than real time. 0 or less stops it.
    float dayLengthMinutes = 45;
    // Advances the clock by the scaled frame time, so it stands still while the game is paused,
    // and recomputes every frame.
    bool progressTime = true;

    // Set by the weather and picked up by the next recompute; SkyWeather says what they do.
    float brightness = SkyWeather{}.brightness;
    float fogginess = SkyWeather{}.fogginess;
    float coverage = SkyWeather{}.coverage;
    float attenuation = SkyWeather{}.attenuation;
    float sharpness = SkyWeather{}.sharpness;
    float cloudBrightness = SkyWeather{}.cloudBrightness;

    // The clock in ticks of 100 ns since 0001-01-01 00:00, local time. Setting or moving it
    // recomputes at once.
    std::int64_t ticks() const { return ticks_; }
    void SetTicks(std::int64_t ticks);
    // The settings' time button moves the clock on by an hour.
    void AddHours(float hours);
    // Game seconds per real second.
    double timeRate() const;

    // Sun, moon, light and colours from the clock and the weather, then every output.
    void Recompute();

    // Sky, fog and cloud colours unbounded for the post-processing to tone-map, or in 0..1.
    void SetHdr(bool hdr);
    bool hdr() const { return hdr_; }

    const SkyState& state() const { return state_; }
    float dayNightBlend() const { return state_.dayNightBlend; }
    bool isNight() const { return state_.isNight; }
    Color fogColor() const { return state_.fogColor; }

    // Outputs are not owned: each must outlive the sky or be removed first. A SkyOutput the
    // engine provides as a service is called too, after these.
    void AddOutput(SkyOutput& output);
    void RemoveOutput(SkyOutput& output);

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::int64_t ticks_;
    double pendingTicks_ = 0;  // the part of a tick the frames have not yet made whole
    bool hdr_ = false;
    SkyState state_;
    std::vector<SkyOutput*> outputs_;
};

}  // namespace lh
