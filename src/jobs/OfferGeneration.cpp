/*
 * Builds the job board's offers by pairing each destination of a city with a trailer and a random
 * rate per kilometre. Trailers are drawn first, then the destinations are shuffled, and then one
 * pass joins the two lists and prices each trip. The two generators advance separately, so the
 * number of trailer redraws has no effect on the shuffle.
 */
#include "jobs/OfferGeneration.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Random.h"

namespace lh {
namespace {

constexpr int kRedraws = 11;

// Trailer indexes below allowed, avoiding repeats for as long as a few re-draws allow. The
// first index is drawn but serves no offer, as the board has always done.
std::vector<int> DrawTrailers(Random& draws, int allowed, std::size_t offers) {
    std::vector<int> picked;
    picked.reserve(offers + 1);
    for (std::size_t i = 0; i < offers + 1; ++i) {
        int index = draws.Range(0, allowed);
        // The redraw limit lets the loop end when there are too few trailers. With allowed at 1,
        // the second index is drawn 11 more times, stays 0 and is accepted as a repeat.
        for (int redraw = 0;
             redraw < kRedraws && std::find(picked.begin(), picked.end(), index) != picked.end();
             ++redraw) {
            index = draws.Range(0, allowed);
        }
        picked.push_back(index);
    }
    return picked;
}

}  // namespace

// At 10 a kilometre, 300 km and trailer level 5 the base is 3000 and the raise 3000 * 0.1, giving
// 3300.
float OfferReward(float ratePerKm, int km, int trailerLevel) {
    const float base = ratePerKm * static_cast<float>(km);
    return base + base * (static_cast<float>(trailerLevel) / 50.0f);
}

std::vector<JobOffer> GenerateOffers(Random& draws, Random& shuffle,
                                     std::vector<SetCity::Job>& destinations,
                                     const std::vector<TruckList::Truck>& trailers, int level,
                                     std::string_view from) {
    std::vector<JobOffer> offers;
    if (trailers.empty()) return offers;
    // The count serves as an upper bound for indexes, which is right only while the catalogue is
    // sorted by level.
    const int allowed = static_cast<int>(std::count_if(
        trailers.begin(), trailers.end(), [level](const auto& t) { return t.Level <= level; }));
    const std::vector<int> picked = DrawTrailers(draws, allowed, destinations.size());

    // Swaps from the end down: with three entries, slot 2 trades with one of 0 to 2, then slot 1
    // with 0 or 1. The caller's table keeps the new order.
    for (std::size_t k = destinations.size(); k >= 2; --k) {
        const auto j = static_cast<std::size_t>(shuffle.Range(0, static_cast<int>(k)));
        std::swap(destinations[j], destinations[k - 1]);
    }

    offers.reserve(destinations.size());
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        const SetCity::Job& destination = destinations[i];
        // The + 1 skips the unused first draw, which is why DrawTrailers returns one index more
        // than there are offers.
        const TruckList::Truck& trailer = trailers[static_cast<std::size_t>(picked[i + 1])];
        const float rate = draws.Range(8.0f, 12.1f);
        JobOffer offer;
        offer.JobID = static_cast<int>(i) + 1;
        offer.From = std::string(from);
        offer.To = destination.City;
        offer.Km = destination.Km;
        offer.Reward = OfferReward(rate, destination.Km, trailer.Level);
        offer.RequiredLevel = trailer.Level;
        offer.Name = trailer.Name;
        offer.TrailerSprite = trailer.Image;
        offers.push_back(std::move(offer));
    }
    return offers;
}

}  // namespace lh
