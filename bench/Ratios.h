#pragma once
// Runs the benchmarks of a program, each five times unless the command line says otherwise, and
// prints one table row per comparison: the measured benchmark and its baseline (both timed in
// the same run, min / median of the repetitions), their ratio (of the minimums: the figure least
// disturbed by other work on a shared machine), the target and whether it is met. scripts/bench
// gathers the rows of every program under one header.
//
// Rows are markdown table rows, on standard output; Google Benchmark's own report goes to
// standard error, so a failing or skipped benchmark still says why.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
    std::string label;     // what the row says
    std::string measured;  // benchmark names as the report prints them
    std::string baseline;  // empty: an absolute target only
    double maxRatio = 0;   // target: measured / baseline at most this (0: none)
    double maxSeconds = 0;  // target: measured at most this many seconds (0: none)
    bool medianToo = false;  // the ratio of the medians must meet maxRatio as well (no slow mode)
};

// Seconds as a short text in the unit that suits them.
inline std::string duration(double seconds) {
    char text[32];
    if (seconds >= 1) std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.3g ms", seconds * 1e3);
    else if (seconds >= 1e-6) std::snprintf(text, sizeof text, "%.3g µs", seconds * 1e6);
    else std::snprintf(text, sizeof text, "%.3g ns", seconds * 1e9);
    return text;
}

inline std::string number(double value, const char* format = "%.2f") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The minimum and median of a set of timings.
struct Spread {
    double min = 0, median = 0;
    static Spread of(std::vector<double> values) {
        Spread s;
        if (values.empty()) return s;
        std::sort(values.begin(), values.end());
        s.min = values.front();
        s.median = values.size() % 2 ? values[values.size() / 2]
                                     : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
        return s;
    }
    std::string text() const { return duration(min) + " / " + duration(median); }
};

inline void printRow(const std::string& bench, const std::string& measured, const std::string& baseline,
                     const std::string& ratio, const std::string& target, bool met) {
    std::cout << "| " << bench << " | " << measured << " | " << baseline << " | " << ratio << " | " << target << " | "
              << (met ? "yes" : "**no**") << " |" << std::endl;
}

// Keeps each repetition's time per iteration, in seconds, by benchmark name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) { SetOutputStream(&std::cerr); SetErrorStream(&std::cerr); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()].push_back(r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit));
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times;
};

inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    bool given = false;
    for (int i = 1; i < argc; ++i) given = given || std::string(argv[i]).starts_with("--benchmark_repetitions");
    if (!given) args.insert(args.begin() + 1, repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : ratios) {
        auto a = reporter.times.find(r.measured);
        if (a == reporter.times.end()) continue;
        Spread measured = Spread::of(a->second);
        std::string baselineText = "—", ratioText = "—";
        std::string target;
        bool met = true;
        if (!r.baseline.empty()) {
            auto b = reporter.times.find(r.baseline);
            if (b == reporter.times.end()) continue;
            Spread baseline = Spread::of(b->second);
            double ratio = baseline.min > 0 ? measured.min / baseline.min : INFINITY;
            baselineText = baseline.text();
            ratioText = number(ratio) + "×";
            if (r.maxRatio > 0) {
                target = "≤ " + number(r.maxRatio, "%g") + "×";
                met = met && ratio <= r.maxRatio;
            }
            if (r.medianToo) {
                double medians = baseline.median > 0 ? measured.median / baseline.median : INFINITY;
                ratioText += " (medians " + number(medians) + "×)";
                target += " (medians too)";
                met = met && medians <= r.maxRatio;
            }
        }
        if (r.maxSeconds > 0) {
            target += (target.empty() ? "" : ", ") + std::string("≤ ") + duration(r.maxSeconds);
            met = met && measured.min <= r.maxSeconds;
        }
        printRow(r.label, measured.text(), baselineText, ratioText, target.empty() ? "—" : target, met);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
