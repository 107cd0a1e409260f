/*
 * Notes the time of each finished run while passing the runs on to the console, then prints the
 * comparisons after the normal output. ReportRuns files medians apart from other runs, and
 * Finalize fetches both through Micros. A closing line whose benchmark has no figure, for instance
 * because a filter left it out, is dropped.
 */
#include "RatioReporter.h"

#include <unistd.h>

#include <cstdio>
#include <ostream>

namespace lh::bench {

RatioReporter::RatioReporter(std::vector<Ratio> ratios, std::vector<std::string> absolutes)
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular),
      ratios_(std::move(ratios)),
      absolutes_(std::move(absolutes)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        // The adjusted time is in the run's own unit and the multiplier is units per second: 12 us
        // gives 12 / 1e6 = 0.000012 s, kept below as 12 microseconds.
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") {
                medians_[name] = seconds * 1e6;
            }
        } else {
            singles_[name] = seconds * 1e6;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::Micros(const std::string& name) const {
    if (const auto median = medians_.find(name); median != medians_.end()) {
        return median->second;
    }
    if (const auto single = singles_.find(name); single != singles_.end()) {
        return single->second;
    }
    return -1.0;
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    char line[256];
    for (const Ratio& ratio : ratios_) {
        const double numerator = Micros(ratio.numerator);
        const double denominator = Micros(ratio.denominator);
        // A zero denominator is skipped as well as a missing one, so the division below is always
        // defined.
        if (numerator < 0 || denominator <= 0) {
            continue;
        }
        std::snprintf(line, sizeof line, "%s: %.3f us / %.3f us = %.2fx\n", ratio.label.c_str(),
                      numerator, denominator, numerator / denominator);
        out << line;
    }
    for (const std::string& name : absolutes_) {
        const double micros = Micros(name);
        if (micros < 0) {
            continue;
        }
        std::snprintf(line, sizeof line, "%s: %.3f us\n", name.c_str(), micros);
        out << line;
    }
}

}  // namespace lh::bench
