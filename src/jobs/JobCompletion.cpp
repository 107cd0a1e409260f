/*
 * Turns the current job into money, experience and statistics so that an interruption between two
 * writes can be repaired. Complete works out the final values first, stores them as one text
 * record, applies them to Prefs and then empties the record. RecoverInterrupted replays a record
 * that was left behind. Both go through Apply, which sets absolute values, so running it twice
 * gives the same profile as running it once.
 */
#include "jobs/JobCompletion.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "drive/Init.h"
#include "drive/navigation/RouteNavigator.h"
#include "jobs/JobScene.h"
#include "platform/core/Engine.h"
#include "profile/Prefs.h"

namespace lh {
namespace {

// Obscured store key of the payment under way.
constexpr std::string_view kPendingKey = "jpcmx34pndg2";

// Final values of the profile, not increments. Encode and Decode must keep the same field order.
struct Targets {
    float money = 0;
    int level = 1;
    int xp = 0;
    int competedJobs = 0;
    int distanceDriven = 0;
    float moneyEarnt = 0;
};

ObscuredStore* Store() {
    return Engine::HasCurrent() ? Engine::Current().Stores().obscured : nullptr;
}

// The default float format is the shortest text that reads back to the same float, so a replay
// sets exactly the amounts first computed.
std::string Encode(const Targets& t) {
    return fmt::format("{};{};{};{};{};{}", t.money, t.level, t.xp, t.competedJobs,
                       t.distanceDriven, t.moneyEarnt);
}

template <class T>
bool Parse(std::string_view text, T& out) {
    // The number must fill the whole text: "12" is accepted, "12x" and an empty part are not.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<Targets> Decode(std::string_view record) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t semicolon = record.find(';', start);
        parts.push_back(record.substr(start, semicolon - start));
        if (semicolon == std::string_view::npos) break;
        start = semicolon + 1;
    }
    Targets t;
    // A record with too few or too many parts, or one bad number, is rejected whole, so no
    // half-read values reach Apply.
    if (parts.size() != 6 || !Parse(parts[0], t.money) || !Parse(parts[1], t.level) ||
        !Parse(parts[2], t.xp) || !Parse(parts[3], t.competedJobs) ||
        !Parse(parts[4], t.distanceDriven) || !Parse(parts[5], t.moneyEarnt)) {
        return std::nullopt;
    }
    return t;
}

void Apply(const Targets& t) {
    // Clearing the job ID makes a second Complete return nothing.
    Prefs::Job::SetJobID(0);
    Prefs::SetIsTrailerContacted(false);
    Prefs::SetMoney(t.money);
    Prefs::SetLevel(t.level);
    Prefs::SetXp(t.xp);
    Prefs::SetCompetedJobs(t.competedJobs);
    Prefs::SetDistanceDriven(t.distanceDriven);
    Prefs::SetMoneyEarnt(t.moneyEarnt);
    Prefs::SetTrailerDamage(1);
}

// Adds in 64 bits and clamps: the largest int plus 1 stays the largest int instead of overflowing.
int AddClamped(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

std::optional<CompletedJob> JobCompletion::Complete(bool isAutoPark, int kmDrift) {
    ObscuredStore* store = Store();
    if (!store || Prefs::Job::JobID() == 0) return std::nullopt;

    CompletedJob job;
    // Payment and the "before" values must be read here, since Apply overwrites level, experience
    // and trailer damage.
    job.payment = ComputePayment(Prefs::Job::Reward(), Prefs::TrailerDamage(), isAutoPark);
    // The drift can't push the distance below zero: 5 km with a drift of -8 gives 0.
    job.km = std::max(0, AddClamped(Prefs::Job::Km(), kmDrift));
    job.levelBefore = Prefs::Level();
    job.xpBefore = Prefs::Xp();
    job.xpToLevelUpBefore = Prefs::XpToLevelUp();
    job.after = AddExperience(job.levelBefore, job.xpBefore, job.payment.totalXp);

    Targets targets;
    targets.money = static_cast<float>(static_cast<double>(Prefs::Money()) + job.payment.total);
    targets.level = job.after.level;
    targets.xp = job.after.xp;
    targets.competedJobs = AddClamped(Prefs::CompetedJobs(), 1);
    targets.distanceDriven = AddClamped(Prefs::DistanceDriven(), job.km);
    targets.moneyEarnt =
        static_cast<float>(static_cast<double>(Prefs::MoneyEarnt()) + job.payment.total);

    // The order matters: record, apply, clear. Clearing before Apply would leave nothing to replay
    // after a stop half way.
    store->SetString(kPendingKey, Encode(targets));
    Apply(targets);
    store->SetString(kPendingKey, "");
    return job;
}

bool JobCompletion::RecoverInterrupted() {
    ObscuredStore* store = Store();
    if (!store) return false;
    const std::string record = store->GetString(kPendingKey, "");
    if (record.empty()) return false;
    // An undecodable record changes nothing in the profile, but it is still cleared and reported
    // as true.
    if (const auto targets = Decode(record)) Apply(*targets);
    store->SetString(kPendingKey, "");
    return true;
}

std::string JobCompletion::PendingRecord() {
    ObscuredStore* store = Store();
    return store ? store->GetString(kPendingKey, "") : std::string();
}

void FinishJob(World& world) {
    // The stored percentage is cleared before the controller lookup, so it goes even when there is
    // no driving controller.
    Prefs::SetNavPercentage("");
    Init* init = DrivingController(world);
    if (!init) return;
    init->savedPercentage.clear();
    if (auto* route = init->GetComponent<RouteNavigator>()) route->EndRoute();
}

}  // namespace lh
