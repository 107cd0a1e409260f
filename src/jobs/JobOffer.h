#pragma once

#include <string>

namespace lh {

// One delivery offer of the job board (JobList::Job). Offers live in memory only and are
// replaced wholesale on every refresh.
struct JobOffer {
    std::string Name;  // catalogue name of the trailer the job needs
    int JobID = 0;     // 1-based place in this refresh's list; 0 is never an offer
    int RequiredLevel = 1;
    std::string From;
    std::string To;
    float Reward = 0;  // euros before parking bonus and damage deduction
    int Km = 0;
    std::string Load;
    std::string TrailerSprite;
};

}  // namespace lh
