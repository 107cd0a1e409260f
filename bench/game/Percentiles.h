#pragma once

#include <vector>

namespace lh {

// The middle, the 99th percentile and the worst of a run's samples (frame times, triangle
// counts); all zero for no samples.
struct Percentiles {
    double median = 0;
    double p99 = 0;
    double worst = 0;
    double mean = 0;
};

// Nearest-rank percentiles: the 99th is a value that was measured, at or above 99 % of them.
Percentiles PercentilesOf(std::vector<double> samples);

}  // namespace lh
