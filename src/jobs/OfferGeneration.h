#pragma once

#include <string_view>
#include <vector>

#include "jobs/JobOffer.h"
#include "jobs/SetCity.h"
#include "menus/TruckList.h"

namespace lh {

class Random;

// Euros for a trip: r euros a kilometre, raised by 2 % per level of the trailer.
float OfferReward(float ratePerKm, int km, int trailerLevel);

// One offer per destination of a city, each with a trailer the player's level allows (the
// catalogue is ascending by level, so those are its first entries). draws picks trailers
// and rates; shuffle, a generator of its own, reorders the destination table in place.
// With no trailer allowed every offer uses the catalogue's first trailer; with fewer
// allowed trailers than destinations trailers repeat. An empty catalogue gives no offers.
std::vector<JobOffer> GenerateOffers(Random& draws, Random& shuffle,
                                     std::vector<SetCity::Job>& destinations,
                                     const std::vector<TruckList::Truck>& trailers, int level,
                                     std::string_view from);

}  // namespace lh
