// What every benchmark program of ours prints: Google Benchmark's table with
// no colour codes (so that a summary line, on a terminal, in a pipe or in a
// log, carries none), and at the end one line per comparison:
//   <name>: <ratio>x the floor (goal <= <goal>x)
// where both sides' figure is the least CPU time per iteration among their
// repetitions, which run interleaved with the other side's. Load from
// elsewhere on a shared machine only ever adds time, so the least disturbed
// repetition is the fairest figure of each side.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zbbench {

constexpr int kRepetitions = 7;  // of each benchmark, interleaved with the others'

// Registers the figure the summary reads: the least of the repetitions.
inline benchmark::internal::Benchmark* withLeast(benchmark::internal::Benchmark* b) {
    return b->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true)
        ->ComputeStatistics("least", [](const std::vector<double>& v) {
            double least = v.empty() ? 0 : v.front();
            for (double x : v) least = x < least ? x : least;
            return least;
        });
}

class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "least" &&
                run.iterations > 0)
                least_[run.run_name.function_name] =
                    run.cpu_accumulated_time / double(run.iterations);
        }
    }

    // Seconds of CPU per iteration, or 0 when the benchmark did not run.
    double least(const std::string& name) const {
        auto it = least_.find(name);
        return it == least_.end() ? 0 : it->second;
    }

    // The summary line of one comparison; nothing when either side is
    // missing. A goal of 0 is a figure reported without one.
    void printRatio(const std::string& line, const std::string& judged, const std::string& floor,
                    double goal) const {
        const double ours = least(judged), minimum = least(floor);
        if (ours <= 0 || minimum <= 0) return;
        std::fflush(stdout);
        if (goal > 0) {
            std::printf("%s: %.2fx the floor (goal <= %gx)\n", line.c_str(), ours / minimum, goal);
        } else {
            std::printf("%s: %.2fx the floor (no goal)\n", line.c_str(), ours / minimum);
        }
    }

  private:
    std::map<std::string, double> least_;
};

// Runs the registered benchmarks, interleaved, with repetitions set on each
// registration; returns false when the command line had unknown arguments.
inline bool runInterleaved(int argc, char** argv, SummaryReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    return true;
}

}  // namespace zbbench
