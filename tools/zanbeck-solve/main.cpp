// zanbeck-solve: computes the expert's strategy table (an approximate
// equilibrium of a match's betting) and judges a table by the exact best
// response to it.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Solve.h"

namespace {
const char* kUsage =
    "usage: zanbeck-solve [--out FILE] [--iterations N] [--deals N] [--jobs N] [--seed N]\n"
    "       zanbeck-solve --check FILE [--jobs N]\n"
    "Computes the expert's strategy table by CFR+ over every config of a match\n"
    "and writes it to FILE (default expert-strategy.bin), then prints the exact\n"
    "best response's gain against it in chips per match. --check only judges FILE.\n"
    "  --iterations N  CFR+ iterations per config (default 1500)\n"
    "  --deals N       deals drawn for the deal model (default 4000000)\n"
    "  --jobs N        threads, at most 4 (default 4)\n"
    "  --seed N        seed of the deal model's generator (default 26)\n";

bool number(const char* text, long minimum, long maximum, long& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || !*text || *end || v < minimum || v > maximum) return false;
    out = v;
    return true;
}

bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temporary = path + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) return false;
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

void report(const ZBStrategyTable& table, int jobs) {
    const std::vector<zbsolve::Exploitability> all = zbsolve::exploitability(table, jobs);
    std::printf("best response against the table, chips per match (seats alternating)\n");
    std::printf("%6s %6s %12s %12s %10s %12s\n", "pot", "room", "first seat", "second seat", "gain",
                "table 1st");
    double worst = 0;
    for (const zbsolve::Exploitability& e : all) {
        std::printf("%6d %6d %12.4f %12.4f %10.4f %12.4f\n", e.config.pot, e.config.room,
                    e.firstSeat, e.secondSeat, e.gain(), e.selfPlay);
        if (e.gain() > worst) worst = e.gain();
    }
    for (const zbsolve::Exploitability& e : all)
        if (e.config.pot == 2 && e.config.room == 49)
            std::printf("opening of a game (antes, 49 chips each): %.4f chips per match\n",
                        e.gain());
    std::printf("largest gain over all configs: %.4f chips per match\n", worst);
}
}  // namespace

int main(int argc, char** argv) {
    zbsolve::SolveOptions options;
    std::string out = "expert-strategy.bin", check;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const char* value = i + 1 < argc ? argv[++i] : "";
        long n = 0;
        bool ok = true;
        if (arg == "--out") {
            out = value;
            ok = !out.empty();
        } else if (arg == "--check") {
            check = value;
            ok = !check.empty();
        } else if (arg == "--iterations") {
            ok = number(value, 1, 1000000, n);
            options.iterations = int(n);
        } else if (arg == "--deals") {
            ok = number(value, 1000, 100000000, n);
            options.deals = n;
        } else if (arg == "--jobs") {
            ok = number(value, 1, zbsolve::SolveOptions::kMaxJobs, n);
            options.jobs = int(n);
        } else if (arg == "--seed") {
            ok = number(value, 0, 0x7fffffffL, n);
            options.seed = uint64_t(n);
        } else {
            std::fprintf(stderr, "zanbeck-solve: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "zanbeck-solve: bad value for %s: '%s'\n%s", arg.c_str(), value,
                         kUsage);
            return 2;
        }
    }

    ZBStrategyTable table;
    if (!check.empty()) {
        std::vector<uint8_t> bytes;
        if (!readFile(check, bytes) || !table.load(bytes.data(), bytes.size())) {
            std::fprintf(stderr, "zanbeck-solve: %s is not a strategy table\n", check.c_str());
            return 1;
        }
    } else {
        const auto start = std::chrono::steady_clock::now();
        table = zbsolve::solveTable(options);
        const std::vector<uint8_t> bytes = table.save();
        if (!writeFile(out, bytes)) {
            std::fprintf(stderr, "zanbeck-solve: cannot write %s\n", out.c_str());
            return 1;
        }
        std::printf(
            "wrote %s: %zu bytes, %d configs, %d iterations each, %.1f s\n", out.c_str(),
            bytes.size(), table.configCount(), options.iterations,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    report(table, options.jobs);
    return 0;
}
