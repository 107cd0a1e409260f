/*
 * Sorts a private copy of the samples once, then reads the median and the 99th percentile from it
 * by rank.
 */
#include "Percentiles.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lh {
namespace {

double Rank(const std::vector<double>& sorted, double fraction) {
    const auto n = static_cast<double>(sorted.size());
    // Ranks count from 1: ten samples at 0.99 give 9.9, rounded up to 10, so index 9.
    const auto rank = static_cast<std::size_t>(std::max(1.0, std::ceil(fraction * n)));
    return sorted[std::min(rank, sorted.size()) - 1];
}

}  // namespace

Percentiles PercentilesOf(std::vector<double> samples) {
    Percentiles result;
    if (samples.empty()) return result;
    std::sort(samples.begin(), samples.end());
    result.median = Rank(samples, 0.5);
    result.p99 = Rank(samples, 0.99);
    result.worst = samples.back();
    result.mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    return result;
}

}  // namespace lh
