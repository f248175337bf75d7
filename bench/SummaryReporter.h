// What every benchmark program of ours prints: Google Benchmark's table with
// no colour codes (so that a summary line, on a terminal, in a pipe or in a
// log, carries none), and at the end one line per comparison:
//   <name>: <ratio>x the floor in CPU time, <ratio>x in instructions (goal <= <goal>x)
// The time of each side is the least CPU time per iteration among its
// repetitions, which run interleaved with the other side's: load from
// elsewhere on a shared machine only ever adds time, so the least disturbed
// repetition is the fairest figure. The instructions of each side are
// counted by valgrind's cachegrind, which the program runs on itself: once
// with one iteration of that side and once with more, so that the
// difference is the instructions of the added iterations alone (no set-up,
// no start-up). They do not move with the machine's load.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace zbbench {

constexpr int kRepetitions = 7;  // of each benchmark, interleaved with the others'

// The program run under cachegrind by its parent: one benchmark, once, a
// given number of iterations, nothing printed.
struct CountRun {
    std::string name;  // empty: a normal run
    long iterations = 0;
};
inline CountRun& countRun() {
    static CountRun run;
    return run;
}
constexpr const char* kCountFlag = "--zbbench-count=";
constexpr const char* kIterationsFlag = "--zbbench-iterations=";

// Takes our own flags out of the command line before the benchmarks are
// registered (a count run registers them differently).
inline void takeCountFlags(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kCountFlag, std::strlen(kCountFlag)) == 0) {
            countRun().name = argv[i] + std::strlen(kCountFlag);
        } else if (std::strncmp(argv[i], kIterationsFlag, std::strlen(kIterationsFlag)) == 0) {
            countRun().iterations = std::atol(argv[i] + std::strlen(kIterationsFlag));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
}

// Registers the figure the summary reads: the least of the repetitions. In
// a count run: one run of the counted number of iterations.
inline benchmark::internal::Benchmark* withLeast(benchmark::internal::Benchmark* b) {
    if (!countRun().name.empty()) return b->Iterations(countRun().iterations)->Repetitions(1);
    return b->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true)
        ->ComputeStatistics("least", [](const std::vector<double>& v) {
            double least = v.empty() ? 0 : v.front();
            for (double x : v) least = x < least ? x : least;
            return least;
        });
}

// The instructions one iteration of a benchmark costs, counted by cachegrind
// as the difference between a run of 1 + extra iterations and a run of 1;
// 0 when valgrind is missing or the runs failed.
inline double instructionsPerIteration(const std::string& name, long extra) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0 || extra <= 0) return 0;
    self[length] = '\0';
    auto count = [&](long iterations) -> double {
        const std::string command =
            "valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null '" +
            std::string(self) + "' " + kCountFlag + name + " " + kIterationsFlag +
            std::to_string(iterations) + " 2>&1 >/dev/null";
        FILE* out = popen(command.c_str(), "r");
        if (!out) return -1;
        double refs = -1;
        char line[512];
        while (std::fgets(line, sizeof line, out)) {
            // "==PID== I   refs:      12,345,678"
            const char* at = std::strstr(line, "I   refs:");
            if (!at) continue;
            std::string digits;
            for (const char* c = at + 9; *c; ++c) {
                if (*c >= '0' && *c <= '9') digits += *c;
            }
            if (!digits.empty()) refs = std::strtod(digits.c_str(), nullptr);
        }
        return pclose(out) == 0 ? refs : -1;
    };
    const double one = count(1), more = count(1 + extra);
    if (one < 0 || more < 0 || more <= one) return 0;
    return (more - one) / double(extra);
}

// The instructions one iteration of a benchmark spends in the code of some
// source files, counted as instructionsPerIteration counts them all, but by
// callgrind, which tells each instruction's source file (the file it was
// written in, wherever the compiler made it in line). A file is named by its
// stem: "ZBTable" stands for ZBTable.cpp and ZBTable.h. 0 when valgrind is
// missing or the runs failed.
inline double instructionsInSources(const std::string& name, long extra,
                                    const std::vector<std::string>& stems) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0 || extra <= 0) return 0;
    self[length] = '\0';
    auto count = [&](long iterations) -> double {
        char profile[] = "/tmp/zbbench-callgrind-XXXXXX";
        const int fd = mkstemp(profile);
        if (fd < 0) return -1;
        close(fd);
        const std::string run =
            "valgrind --tool=callgrind --callgrind-out-file=" + std::string(profile) + " '" +
            std::string(self) + "' " + kCountFlag + name + " " + kIterationsFlag +
            std::to_string(iterations) + " >/dev/null 2>&1";
        double total = -1;
        if (std::system(run.c_str()) == 0) {
            // "  12,345 ( 1.23%)  /path/ZBTable.cpp:ZBTable::apply(...) [/path/program]"
            const std::string annotate =
                "callgrind_annotate --auto=no --inclusive=no "
                "--threshold=100 " +
                std::string(profile) + " 2>/dev/null";
            FILE* out = popen(annotate.c_str(), "r");
            if (out) {
                total = 0;
                char line[8192];
                while (std::fgets(line, sizeof line, out)) {
                    const char* file = std::strstr(line, "%)  ");
                    if (!file) continue;
                    file += 4;
                    const char* colon = std::strchr(file, ':');
                    if (!colon) continue;
                    std::string path(file, colon);
                    const size_t slash = path.rfind('/');
                    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
                    stem = stem.substr(0, stem.rfind('.'));
                    bool wanted = false;
                    for (const std::string& s : stems) wanted = wanted || s == stem;
                    if (!wanted) continue;
                    std::string digits;
                    for (const char* c = line; c < file && *c != '('; ++c) {
                        if (*c >= '0' && *c <= '9') digits += *c;
                    }
                    if (!digits.empty()) total += std::strtod(digits.c_str(), nullptr);
                }
                if (pclose(out) != 0) total = -1;
            }
        }
        std::remove(profile);
        return total;
    };
    const double one = count(1), more = count(1 + extra);
    if (one < 0 || more < 0 || more <= one) return 0;
    return (more - one) / double(extra);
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
    // missing. A goal of 0 is a figure reported without one. extra is the
    // number of iterations counted for the instructions: enough for a few
    // million instructions.
    void printRatio(const std::string& line, const std::string& judged, const std::string& floor,
                    double goal, long extra = 2) const {
        const double ours = least(judged), minimum = least(floor);
        if (ours <= 0 || minimum <= 0) return;
        const double oursCount = instructionsPerIteration(judged, extra);
        const double floorCount = instructionsPerIteration(floor, extra);
        counted_[judged] = oursCount;
        counted_[floor] = floorCount;
        std::string goalText = goal > 0 ? "goal <= " + number("%g", goal) + "x" : "no goal";
        std::string counted = "instructions not counted (valgrind missing)";
        if (oursCount > 0 && floorCount > 0) {
            counted = number("%.2f", oursCount / floorCount) + "x in instructions (" +
                      number("%.0f", oursCount) + " against " + number("%.0f", floorCount) +
                      " an iteration)";
        }
        std::fflush(stdout);
        std::printf("%s: %.2fx the floor in CPU time, %s (%s)\n", line.c_str(), ours / minimum,
                    counted.c_str(), goalText.c_str());
        std::fflush(stdout);
    }

    // The instructions per iteration a summary line counted, or 0.
    double counted(const std::string& name) const {
        auto it = counted_.find(name);
        return it == counted_.end() ? 0 : it->second;
    }

  private:
    static std::string number(const char* format, double value) {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }

    std::map<std::string, double> least_;
    mutable std::map<std::string, double> counted_;  // by the summary lines printed
};

// Prints nothing: a count run's output is cachegrind's alone.
class QuietReporter : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

// Runs the registered benchmarks, interleaved, with repetitions set on each
// registration; returns false when the command line had unknown arguments.
// A count run (see takeCountFlags) runs its one benchmark and ends the
// program there, so that it prints no summary and counts nothing more.
inline bool runInterleaved(int argc, char** argv, SummaryReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    const bool counting = !countRun().name.empty();
    std::string filter = "--benchmark_filter=^" + countRun().name + "(/|$)";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, counting ? &filter[0] : interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    if (counting) {
        QuietReporter quiet;
        const bool ran = benchmark::RunSpecifiedBenchmarks(&quiet) == 1;
        std::fflush(stdout);
        std::_Exit(ran ? 0 : 1);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    return true;
}

}  // namespace zbbench
