#pragma once

#include <optional>
#include <string>

#include "jobs/JobPayment.h"

namespace lh {

class World;

// A delivered job as the result panel shows it.
struct CompletedJob {
    JobPayment payment;
    int km = 0;  // driven distance credited to the statistics
    int levelBefore = 1;
    int xpBefore = 0;
    int xpToLevelUpBefore = 1000;
    LevelProgress after;
};

// Pays the current job into the profile. The stores commit each key on its own, so the new
// balance, level, experience and statistics are first written as one record; only then are
// the keys set, to absolute values. If the game dies half way, RecoverInterrupted finishes the
// same writes at the next start: a job is paid exactly once, never twice and never lost.
class JobCompletion {
  public:
    JobCompletion() = delete;

    // Nothing when there is no current job. kmDrift is added to the job's kilometres.
    static std::optional<CompletedJob> Complete(bool isAutoPark, int kmDrift);
    // Finishes a payment that was cut short; false when there was none.
    static bool RecoverInterrupted();

    // The pending record, for tests: "" when no payment is under way.
    static std::string PendingRecord();
};

// Ends the current route on the driving-scene controller: the measuring stops, the progress
// (also the saved one) is forgotten and the route object goes.
void FinishJob(World& world);

}  // namespace lh
