#pragma once
// Runs the benchmarks of a program and prints each ratio of a measured benchmark to its
// baseline, both timed in the same run.

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
    std::string label;     // what the line says
    std::string measured;  // benchmark names as the report prints them
    std::string baseline;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : ratios) {
        auto a = reporter.times.find(r.measured);
        auto b = reporter.times.find(r.baseline);
        if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0)
            std::cout << r.label << ": " << a->second / b->second << std::endl;
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
