#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A figure the benchmark prints, "NAME: VALUE UNIT", with the budget it must stay within.
struct Figure {
    std::string name;
    std::string unit;
    std::optional<double> budget;
};

// Keeps the median CPU time (milliseconds per iteration) of every benchmark's repetitions
// and prints nothing itself.
class MedianReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;

    std::optional<double> median_ms(const std::string& benchmark) const;
    std::vector<std::string> errors;

private:
    std::map<std::string, double> medians_;
};

// Prints one line per figure in the given order; returns the lines of the figures over
// their budget or without a value.
std::vector<std::string> print_figures(const std::vector<Figure>& figures, const std::map<std::string, double>& values);

}  // namespace bench
