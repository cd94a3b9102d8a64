/*
 * MedianReporter takes the runs Google Benchmark hands it and keeps the median aggregate of each
 * benchmark by function name, along with a line for every run that failed. print_figures then
 * prints the given figures from a name-to-value map and returns a line for each one that is
 * missing or over budget. The caller joins both lists to decide the exit status.
 */
#include "figures.hpp"

#include <fmt/format.h>

#include <cstdio>

namespace bench {

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) {
            // A failed run is recorded and skipped, so it never leaves a median behind.
            errors.push_back(fmt::format("{}: {}", run.run_name.function_name, run.error_message));
            continue;
        }
        // Single repetitions and the other aggregates, such as mean and stddev, are ignored; a
        // later median under the same name overwrites the earlier one.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            // Time unit of the benchmarks is milliseconds.
            medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
}

std::optional<double> MedianReporter::median_ms(const std::string& benchmark) const {
    auto it = medians_.find(benchmark);
    if (it == medians_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> print_figures(const std::vector<Figure>& figures,
                                       const std::map<std::string, double>& values) {
    std::vector<std::string> misses;
    for (const Figure& f : figures) {
        auto it = values.find(f.name);
        if (it == values.end()) {
            misses.push_back(fmt::format("{}: not measured", f.name));
            continue;
        }
        // Six decimals for the smallest figures, so they never read as zero.
        std::printf(it->second < 0.01 ? "%s: %.6f %s\n" : "%s: %.4f %s\n", f.name.c_str(), it->second, f.unit.c_str());
        // A figure without a budget is only printed. A value exactly at its budget passes, because
        // the test is strictly greater.
        if (f.budget && it->second > *f.budget)
            misses.push_back(fmt::format("{}: {:.4f} {} is over its budget of {} {}", f.name, it->second, f.unit,
                                         *f.budget, f.unit));
    }
    // Flushes the figures before the caller writes its miss lines to stderr.
    std::fflush(stdout);
    return misses;
}

}  // namespace bench
