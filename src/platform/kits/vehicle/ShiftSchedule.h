#pragma once

namespace lh {

struct CarSettings;

// When the automatic gearbox changes gear: up early at light throttle and late at full
// throttle, down when the engine labours, and never into a gear it would leave again at once.
class ShiftSchedule {
  public:
    explicit ShiftSchedule(const CarSettings& settings) : settings_(settings) {}

    // +1 to shift up, -1 down, 0 to stay; gear counts from 0 (first), shaftRpm is the engine
    // speed the wheels give in that gear, throttle 0..1.
    int Advise(int gear, float shaftRpm, float throttle) const;

  private:
    const CarSettings& settings_;
};

}  // namespace lh
