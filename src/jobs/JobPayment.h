#pragma once

namespace lh {

// What a delivered job pays, every amount in euros rounded to whole cents.
struct JobPayment {
    float reward = 0;
    float park = 0;    // bonus for parking by hand
    float damage = 0;  // deduction for cargo damage, 0 or negative
    float total = 0;   // never below 0, so a payment cannot make the balance drop
    float rewardXp = 0;
    float parkXp = 0;
    float damageXp = 0;
    float totalXp = 0;
};

inline constexpr float kParkingBonus = 100;

// reward from the job, cargoCondition 1 intact .. 0 destroyed (below 0 counts as 0, and a
// value that is not a number as destroyed); no parking bonus when the job was auto-parked.
JobPayment ComputePayment(float reward, float cargoCondition, bool isAutoPark);

// Level and experience within it after a job's experience is credited.
struct LevelProgress {
    int level = 1;
    int xp = 0;
    int levelsRaised = 0;
};

// Whole experience points of gained are added; every level gained by one job is measured
// with the threshold of the level held before it. A level below 1 counts as 1.
LevelProgress AddExperience(int level, int xp, float gained);

}  // namespace lh
