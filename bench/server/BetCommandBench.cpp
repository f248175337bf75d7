// The cost of one accepted bet command through the server's intake, side by
// side with its floor: RapidJSON parsing the same text and writing the same
// reply. Ends with one summary line of the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/ZBJson.h"
#include "game/ZBMemoryServer.h"
#include "game/ZBRemoteCommand.h"

namespace {
constexpr double kGoal = 1.5;           // at most this many times the floor
constexpr int kBatch = 1000;            // commands between two clean-ups of pending steps
constexpr float kFrame = 1.0f / 60.0f;  // seconds per frame

class Sink : public ZBMemoryServerReceiver {
  public:
    void receiveFromServer(std::string message) override { benchmark::DoNotOptimize(message); }
};

void runFor(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine::Director::getInstance()->mainLoop(kFrame);
}

// A server in the middle of a dealt match, waiting for first's bet.
struct Table {
    Table() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->runWithScene(engine::Scene::create());
        director->mainLoop(kFrame);
        server = ZBMemoryServer::create();
        director->getRunningScene()->addChild(server);
        server->addCommand(ZBRemoteCommand::createCommandAddUser("A"), &players[0]);
        server->addCommand(ZBRemoteCommand::createCommandAddUser("B"), &players[1]);
        runFor(0.25);
        server->addCommand(ZBRemoteCommand::createCommandResultFirstChoose(0, 0), &players[0]);
        runFor(0.25);
        server->addCommand(ZBRemoteCommand::createCommandRequestCard(0), &players[0]);
        server->addCommand(ZBRemoteCommand::createCommandRequestCard(1), &players[1]);
        runFor(0.25);
        first = server->getGameInfo().bettingPlayer;
        command = ZBRemoteCommand::createCommandBetting(first, kBettingBet, 1);
    }
    ~Table() { engine::Director::getInstance()->reset(); }
    // Drops the bets waiting for their step, so every command meets the same
    // match, and frees what the pending steps held.
    void dropPendingSteps() {
        server->stopAllActions();
        engine::Director::getInstance()->mainLoop(0);
    }

    Sink players[2];
    ZBMemoryServer* server = nullptr;
    int first = 0;
    std::string command;
};

void BM_ServerBetCommand(benchmark::State& state) {
    Table table;
    int inBatch = 0;
    for (auto _ : state) {
        std::string reply = table.server->addCommand(table.command, &table.players[table.first]);
        benchmark::DoNotOptimize(reply);
        if (++inBatch == kBatch) {
            state.PauseTiming();
            table.dropPendingSteps();
            inBatch = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ServerBetCommand);

void BM_RapidJsonFloor(benchmark::State& state) {
    const std::string command = ZBRemoteCommand::createCommandBetting(0, kBettingBet, 1);
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(command.data(), command.size());
        benchmark::DoNotOptimize(document.IsObject());
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartObject();
        writer.Key("result_code");
        writer.Int(200);
        writer.EndObject();
        std::string reply(buffer.GetString(), buffer.GetSize());
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_RapidJsonFloor);

// Keeps the best per-iteration CPU time of every benchmark over its
// repetitions: the least disturbed run is the fairest on a shared machine.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedCPUTime();
            if (!best.count(name) || time < best[name]) best[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> best;
};
}  // namespace

int main(int argc, char** argv) {
    // Repeat both, interleaved, unless told otherwise on the command line.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, interleaving});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.best["BM_ServerBetCommand"];
    const double floor = reporter.best["BM_RapidJsonFloor"];
    if (ours > 0 && floor > 0) {
        std::printf("bet command through addCommand: %.2fx the floor (goal <= %.1fx)\n",
                    ours / floor, kGoal);
    }
    return 0;
}
