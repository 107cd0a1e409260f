#pragma once

namespace lh {

// The per-truck values behind the fuel gauge's consumption reading.
struct FuelTuning {
    float referenceSpeed = 130.0f;          // km/h
    float constantSpeedConsumption = 4.3f;  // burn at the reference speed
    float secondsPer100Km = 2769.0f;        // how long 100 km take at that speed
};

// The fuel burnt this frame, as a fraction of a full tank per km/h of speed: below 50 km/h
// the speed factor stays at its 50 km/h value while the division uses the real speed, so
// crawling burns more per kilometre than cruising, and a truck standing still burns nothing.
// speed in km/h, engine speed in rpm, throttle 0..1.
float FuelConsumption(const FuelTuning& tuning, float speed, float rpm, float throttle);

}  // namespace lh
