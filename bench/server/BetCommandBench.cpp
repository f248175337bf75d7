// The cost of one accepted bet command through the server's intake, side by
// side with its floor: the least any intake must do for the same result.
// Both are handed the same text as a string of their own, both parse in
// memory they reuse, and both clean up after themselves on the clock: the
// server's pending steps are stopped and freed every kBatch commands, as the
// floor's list of pending steps is emptied. Ends with one summary line.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FloorJson.h"
#include "SummaryReporter.h"
#include "engine/engine.h"
#include "game/ZBJson.h"
#include "game/ZBMemoryServer.h"
#include "game/ZBRemoteCommand.h"

namespace {
constexpr double kGoal = 1.3;                  // at most this many times the floor
constexpr int kBatch = 1000;                   // commands between two clean-ups of pending steps
constexpr float kFrame = 1.0f / 60.0f;         // seconds per frame
constexpr float kBetDelay = 0.1f;              // seconds from a bet to its step
constexpr long kCountedCommands = 2 * kBatch;  // iterations whose instructions are counted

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
    // Stops and frees the bets' pending steps, so every command meets the
    // same match.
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
    // What is measured must be an accepted bet: answered 200, its step pending.
    const std::string reply = table.server->addCommand(table.command, &table.players[table.first]);
    if (reply != "{\"result_code\":200}" || table.server->getNumberOfRunningActions() != 1) {
        state.SkipWithError("the bet command was not accepted");
        return;
    }
    table.dropPendingSteps();
    int inBatch = 0;
    for (auto _ : state) {
        std::string answer = table.server->addCommand(table.command, &table.players[table.first]);
        benchmark::DoNotOptimize(answer);
        if (++inBatch == kBatch) {
            table.dropPendingSteps();
            inBatch = 0;
        }
    }
}

// The floor: bare RapidJSON. The text is read where it lies (it is the
// intake's own) by RapidJSON's SAX reader, with the checks the server makes,
// keeping the command's name and its parameters and building no document;
// the bet is noted as a step due 0.1 s later; the reply is handed back.
class FloorIntake {
  public:
    FloorIntake() { pending_.reserve(kBatch); }

    std::string take(std::string text, int sender) {
        zbbench::CommandReader command;
        command.values[zbbench::CommandReader::kUserIndex] = -1;
        if (!zbbench::readInPlace(reader_, text, command) ||
            command.command != zbbench::CommandReader::kBet)
            return std::string();
        const int32_t user = command.values[zbbench::CommandReader::kUserIndex];
        if (user != sender) return std::string();
        pending_.push_back(Step{user, command.values[zbbench::CommandReader::kCoin], kBetDelay});
        return reply_;
    }
    void dropPendingSteps() { pending_.clear(); }
    size_t pendingCount() const { return pending_.size(); }

  private:
    struct Step {
        int user, coin;
        float delay;
    };

    rapidjson::Reader reader_;
    std::vector<Step> pending_;
    const std::string reply_ = "{\"result_code\":200}";
};

void BM_IntakeFloor(benchmark::State& state) {
    const std::string command = ZBRemoteCommand::createCommandBetting(0, kBettingBet, 1);
    FloorIntake intake;
    if (intake.take(command, 0) != "{\"result_code\":200}" || intake.pendingCount() != 1) {
        state.SkipWithError("the floor did not take the bet");
        return;
    }
    intake.dropPendingSteps();
    int inBatch = 0;
    for (auto _ : state) {
        std::string answer = intake.take(command, 0);
        benchmark::DoNotOptimize(answer);
        if (++inBatch == kBatch) {
            intake.dropPendingSteps();
            inBatch = 0;
        }
    }
}
}  // namespace

int main(int argc, char** argv) {
    zbbench::takeCountFlags(argc, argv);
    zbbench::withLeast(benchmark::RegisterBenchmark("BM_ServerBetCommand", BM_ServerBetCommand));
    zbbench::withLeast(benchmark::RegisterBenchmark("BM_IntakeFloor", BM_IntakeFloor));
    zbbench::SummaryReporter reporter;
    if (!zbbench::runInterleaved(argc, argv, reporter)) return 1;
    reporter.printRatio("bet command through addCommand", "BM_ServerBetCommand", "BM_IntakeFloor",
                        kGoal, kCountedCommands);
    return 0;
}
