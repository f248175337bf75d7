// Complete headless games per second of the simulator, side by side with
// the floor: the bare RapidJSON parse and compact write of every text those
// same games exchange (each command, reply and message once). Then one
// betting decision of each card-counting strategy, in the middle of a game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "SimGame.h"
#include "engine/Director.h"
#include "game/ZBCardType.h"
#include "game/ZBGameTypes.h"
#include "game/ZBJson.h"
#include "player/ZBAIExpert.h"
#include "player/ZBAINormal.h"

namespace {
constexpr int kGamesPerRun = 20;
constexpr long kSeed = 7;
constexpr double kGoal = 3.0;  // the simulator may cost at most this many floors
// Each side runs this often, the repetitions of both sides interleaved, and
// the medians of their CPU times are compared, so a burst of load from
// elsewhere on the machine does not decide the ratio.
constexpr int kRepetitions = 5;

struct Matchup {
    const char* name;
    zbsim::Strategy first, second;
};
const Matchup kMatchups[] = {
    {"normal_vs_basic", zbsim::Strategy::kNormal, zbsim::Strategy::kBasic},
    {"normal_vs_normal", zbsim::Strategy::kNormal, zbsim::Strategy::kNormal}};

// Plays the run's games from the same seed every time, so each iteration
// and the recording are the same games.
void playRun(const Matchup& m, const zbsim::SimGame::Listener& listener) {
    srand48(kSeed);
    for (int game = 0; game < kGamesPerRun; ++game) {
        // Seats alternate as in the simulator.
        if (game % 2 == 0) {
            zbsim::SimGame::play(m.first, m.second, zbsim::Clock::kJump, listener);
        } else {
            zbsim::SimGame::play(m.second, m.first, zbsim::Clock::kJump, listener);
        }
    }
}

// Every text of a run once: a message sent to both players counts once.
std::vector<std::string> recordRun(const Matchup& m) {
    std::vector<std::string> texts;
    std::string lastToUser0;
    playRun(m, [&](int user, zbsim::TextKind kind, const std::string& text) {
        if (kind == zbsim::TextKind::kMessage) {
            if (user == 0) {
                lastToUser0 = text;
            } else if (text == lastToUser0) {
                return;
            }
        }
        texts.push_back(text);
    });
    return texts;
}

void simulatorGames(benchmark::State& state, const Matchup& m) {
    for (auto _ : state) playRun(m, {});
    state.counters["games/s"] =
        benchmark::Counter(double(kGamesPerRun), benchmark::Counter::kIsIterationInvariantRate);
}

void jsonFloor(benchmark::State& state, const Matchup& m) {
    const std::vector<std::string> texts = recordRun(m);
    engine::Director::getInstance()->reset();
    size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            rapidjson::Document document;
            document.Parse(text.data(), text.size());
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            document.Accept(writer);
            bytes += buffer.GetSize();
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["games/s"] =
        benchmark::Counter(double(kGamesPerRun), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["texts"] = double(texts.size());
}

// The messages user 0 received in a seeded expert-against-normal game, up to
// the first deal after kDecisionAfter matches where it bets first.
constexpr int kDecisionAfter = 20;
std::vector<std::string> recordMidGame() {
    std::vector<std::string> texts;
    int deals = 0;
    bool stopped = false;
    srand48(kSeed);
    zbsim::SimGame::play(zbsim::Strategy::kExpert, zbsim::Strategy::kNormal, zbsim::Clock::kJump,
                         [&](int user, zbsim::TextKind kind, const std::string& text) {
                             if (stopped || user != 0 || kind != zbsim::TextKind::kMessage) return;
                             texts.push_back(text);
                             if (zbjson::intMemberOf(text, "server_code") != kServerCodeDrawCard)
                                 return;
                             // A joker shown would spare normal its count.
                             stopped = ++deals > kDecisionAfter &&
                                       zbjson::intMemberOf(text, "betting_player") == 0 &&
                                       zbjson::intMemberOf(text, "player2") > kCardJokerRed;
                         });
    return texts;
}

// One decision of a player told that game: the cost of its thinking alone.
template <typename Player>
void decision(benchmark::State& state) {
    const std::vector<std::string> texts = recordMidGame();
    engine::Director::getInstance()->reset();
    Player* player = Player::create();
    player->retain();
    for (const std::string& text : texts) player->onReceiveFromRemote(text);
    int amount = 0;
    for (auto _ : state) benchmark::DoNotOptimize(player->calcBetAction(amount));
    player->release();
    engine::Director::getInstance()->reset();
}

// Prints as usual and keeps each benchmark's median CPU time per iteration
// for the summary lines.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, so piped summary lines start with the name.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                run.iterations > 0)
                perIteration[run.run_name.function_name] =
                    run.cpu_accumulated_time / double(run.iterations);
        }
    }
    std::map<std::string, double> perIteration;
};
}  // namespace

int main(int argc, char** argv) {
    for (const Matchup& m : kMatchups) {
        benchmark::RegisterBenchmark((std::string("simulator/") + m.name).c_str(), simulatorGames,
                                     m)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(kRepetitions)
            ->DisplayAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("floor/") + m.name).c_str(), jsonFloor, m)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(kRepetitions)
            ->DisplayAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("decision/normal", decision<ZBAINormal>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("decision/expert", decision<ZBAIExpert>)
        ->Unit(benchmark::kMicrosecond);
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    for (const Matchup& m : kMatchups) {
        const auto simulator = reporter.perIteration.find(std::string("simulator/") + m.name);
        const auto floor = reporter.perIteration.find(std::string("floor/") + m.name);
        if (simulator == reporter.perIteration.end() || floor == reporter.perIteration.end() ||
            floor->second <= 0)
            continue;
        std::printf("simulator %s: %.2fx the floor (goal <= %gx)\n", m.name,
                    simulator->second / floor->second, kGoal);
    }
    return 0;
}
