#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lh::bench {

// Console output plus closing lines that compare benchmarks with each other, using each
// one's median when --benchmark_repetitions gives one and its only run otherwise.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Ratio {
        std::string label;
        std::string numerator;
        std::string denominator;
    };

    // Colours only when writing to a terminal.
    RatioReporter(std::vector<Ratio> ratios, std::vector<std::string> absolutes);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    // Real time per iteration in microseconds, or a negative value when it did not run.
    double Micros(const std::string& name) const;

    std::vector<Ratio> ratios_;
    std::vector<std::string> absolutes_;
    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
};

}  // namespace lh::bench
