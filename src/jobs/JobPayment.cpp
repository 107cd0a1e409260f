/*
 * Works out what a delivered job pays and what it does to the player's level. ComputePayment first
 * forces its inputs into range, then derives money and experience from the same unrounded figures.
 * AddExperience turns gained points into levels and a remainder. Neither keeps state, so equal
 * arguments give equal results.
 */
#include "jobs/JobPayment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "profile/RigTools.h"

namespace lh {
namespace {

float Cents(double euros) {
    return static_cast<float>(std::round(euros * 100.0) / 100.0);
}

}  // namespace

JobPayment ComputePayment(float reward, float cargoCondition, bool isAutoPark) {
    const double r = std::isfinite(reward) ? std::max(0.0, static_cast<double>(reward)) : 0.0;
    const double condition = std::isnan(cargoCondition)
                                 ? 0.0
                                 : std::clamp(static_cast<double>(cargoCondition), 0.0, 1.0);
    const double park = isAutoPark ? 0.0 : kParkingBonus;
    // At most a fifth of the reward is lost, which keeps the total from going negative: 1000 at
    // condition 0.5 gives -(200) * 0.5 = -100. Intact cargo is split off because the product would
    // be negative zero.
    const double damage = condition >= 1.0 ? 0.0 : -(r / 5.0) * (1.0 - condition);

    JobPayment payment;
    payment.reward = Cents(r);
    payment.park = static_cast<float>(park);
    payment.damage = Cents(damage);
    payment.total = Cents(park + r + damage);
    payment.rewardXp = static_cast<float>(r / 6.0);
    payment.parkXp = static_cast<float>(park);
    payment.damageXp = static_cast<float>(damage / 3.0);
    payment.totalXp = static_cast<float>(park + r / 6.0 + damage / 3.0);
    return payment;
}

LevelProgress AddExperience(int level, int xp, float gained) {
    const int before = std::max(level, 1);
    const std::int64_t threshold = RigTools::XpToLevelUp(before);
    const double whole = std::isfinite(gained) ? std::trunc(static_cast<double>(gained)) : 0.0;
    // The clamp comes before the cast, as converting an oversized double to an integer is
    // undefined. Negative gains count as 0.
    const std::int64_t points =
        static_cast<std::int64_t>(std::clamp(whole, 0.0, 1e12)) + std::max(xp, 0);
    const std::int64_t raised = points / threshold;

    LevelProgress progress;
    // Capped so that adding the old level can't overflow an int.
    progress.levelsRaised =
        static_cast<int>(std::min<std::int64_t>(raised, std::numeric_limits<int>::max() - before));
    progress.level = before + progress.levelsRaised;
    progress.xp = static_cast<int>(points % threshold);
    return progress;
}

}  // namespace lh
