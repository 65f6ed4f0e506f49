// The demo program's resident memory: the peak of the headless demo tour (content/demo/tour.script,
// as scripts/run plays it), and a long run that goes on leafing, the child's way: into the
// magazine, every spread forward and back, home again, over and over, its resident memory
// sampled four times a second. A run whose memory grows while it does the same things again
// holds on to something it should have let go.
//
//   tour_memory --magazine build-rel/magazine [--cycles N] [--reps N] [--rows]
//
// The long run is N rounds (default 120, about a minute; 300 for several). Its figure is the
// growth from the samples of its second quarter (the caches filled, every screen met once) to
// those of its last, per minute and in all: flat is what it should be. Each run is a process of
// its own with data folders of its own; the peak is its own high-water mark (VmHWM) as it exits.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace fs = std::filesystem;

namespace {

fs::path sourceDir() {
    const char* dir = std::getenv("MAGAZINE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

double mib(long kib) { return static_cast<double>(kib) / 1024.0; }

// The long run's script: the intro skipped, then `cycles` rounds of the magazine and home.
std::string leafingScript(int cycles) {
    std::string s =
        "wait-scene VideoPlayer 10\nwait 1\nclick-object SkipButton\nwait-scene Interface 10\nwait 1\n";
    for (int i = 0; i < cycles; ++i) {
        s += "click-object Revista\nwait-scene Revista 10\nwait 0.5\n";
        for (int page = 0; page < 6; ++page) s += "click-object NextPage\nwait 0.3\n";
        for (int page = 0; page < 6; ++page) s += "click-object PrevPage\nwait 0.3\n";
        s += "click-object Interface\nwait-scene Interface 10\nwait 0.5\n";
    }
    return s + "quit\n";
}

// Seconds between two samples of the long run's resident memory.
constexpr double kSampleEvery = 0.25;

struct Sample {
    double at;  // seconds since the start
    long residentKiB;
};

}  // namespace

int main(int argc, char** argv) {
    std::string magazine;
    int cycles = 120, reps = 3;
    bool rows = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rows") rows = true;
        else if (a == "--magazine" && i + 1 < argc) magazine = argv[++i];
        else if (a == "--cycles" && i + 1 < argc) cycles = std::max(4, std::atoi(argv[++i]));
        else if (a == "--reps" && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
        else {
            std::cerr << "usage: tour_memory --magazine PATH [--cycles N] [--reps N] [--rows]\n";
            return 2;
        }
    }
    if (magazine.empty() || !fs::exists(magazine)) {
        std::cerr << "tour_memory: no program at --magazine '" << magazine << "'\n";
        return 2;
    }
    const fs::path content = sourceDir() / "content/demo";
    const fs::path work = fs::temp_directory_path() / ("tour-memory-" + std::to_string(::getpid()));
    auto runScript = [&](const fs::path& script, const std::function<void(pid_t)>& sample, double every = 1) {
        fs::remove_all(work / "data");
        fs::create_directories(work / "shots");
        return bench::runChild({magazine, "--headless", "--content", content.string(), "--data-dir",
                                (work / "data").string(), "--script", script.string(), "--screenshots",
                                (work / "shots").string(), "--log-level", "error"},
                               sample, every);
    };

    // The tour: the largest peak of the repetitions, and the split at the exit of that run.
    bench::Memory tour;
    for (int rep = 0; rep < reps; ++rep) {
        bench::ChildRun run = runScript(content / "tour.script", {});
        if (run.status != 0) {
            std::cerr << "tour_memory: the tour failed (exit " << run.status << ")\n";
            fs::remove_all(work);
            return 1;
        }
        if (run.memory.peakKiB > tour.peakKiB) tour = run.memory;
    }

    // The long run.
    std::ofstream(work / "leafing.script") << leafingScript(cycles);
    std::vector<Sample> samples;
    const double start = bench::secondsNow();
    bench::ChildRun longRun = runScript(
        work / "leafing.script",
        [&](pid_t pid) { samples.push_back({bench::secondsNow() - start, bench::residentSize(pid).residentKiB}); },
        kSampleEvery);
    fs::remove_all(work);
    if (longRun.status != 0) {
        std::cerr << "tour_memory: the long run failed (exit " << longRun.status << ")\n";
        return 1;
    }
    if (samples.size() < 8) {
        std::cerr << "tour_memory: the long run took " << longRun.seconds
                  << " s: too short to sample; give more --cycles\n";
        return 1;
    }
    const std::size_t quarter = samples.size() / 4;
    auto meanOf = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i].residentKiB);
        return sum / static_cast<double>(to - from);
    };
    const double early = meanOf(quarter, 2 * quarter), late = meanOf(samples.size() - quarter, samples.size());
    const double minutes = (samples[samples.size() - quarter / 2 - 1].at - samples[quarter + quarter / 2].at) / 60.0;
    const double growthKiB = late - early;
    const double perMinute = minutes > 0 ? growthKiB / minutes : 0;
    // Flat: less than 2 % of the early level from the second quarter to the last.
    const bool flat = growthKiB < 0.02 * early;
    long highest = 0;
    for (const Sample& s : samples) highest = std::max(highest, s.residentKiB);

    if (rows) {
        std::printf("| demo tour, headless, peak resident memory (VmHWM; at the exit own %.1f MiB, libraries %.1f MiB) | %.1f MiB | — | — | — | — |\n",
                    mib(tour.ownKiB), mib(tour.libraryKiB), mib(tour.peakKiB));
        std::printf("| long run, %d rounds of leafing (%.0f s, %zu samples): resident memory, second quarter → last | %.1f → %.1f MiB (%+.2f MiB a minute; peak %.1f MiB) | — | %+.1f %% | flat (< 2 %%) | %s |\n",
                    cycles, longRun.seconds, samples.size(), early / 1024.0, late / 1024.0, perMinute / 1024.0,
                    mib(longRun.memory.peakKiB), 100.0 * growthKiB / early, flat ? "yes" : "**no**");
        return 0;
    }
    std::printf("demo tour: peak %.1f MiB (own pages at the exit %.1f MiB, libraries' pages %.1f MiB), %d runs\n",
                mib(tour.peakKiB), mib(tour.ownKiB), mib(tour.libraryKiB), reps);
    std::printf("long run: %d rounds in %.1f s; resident %.1f MiB in the second quarter, %.1f MiB in the last "
                "(%+.1f %%, %+.2f MiB a minute), highest sample %.1f MiB, peak %.1f MiB: %s\n",
                cycles, longRun.seconds, early / 1024.0, late / 1024.0, 100.0 * growthKiB / early,
                perMinute / 1024.0, mib(highest), mib(longRun.memory.peakKiB), flat ? "flat" : "GROWS");
    std::printf("samples (s: MiB):");
    for (std::size_t i = 0; i < samples.size(); i += std::max<std::size_t>(1, samples.size() / 24))
        std::printf(" %.0f: %.1f", samples[i].at, mib(samples[i].residentKiB));
    std::printf("\n");
    return flat ? 0 : 3;
}
