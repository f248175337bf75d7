// What recording costs a game: one whole seeded game against the computer
// on the table, played by the built-in player through the headless clock
// (no drawing), with its record written text by text into a file, beside
// the same game with recording off. The goal: at most 5 % more.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AutoPlayer.h"
#include "GameRecorder.h"
#include "SummaryReporter.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "scenes/ZBTopLayer.h"

namespace {
constexpr double kGoal = 1.05;
constexpr unsigned kSeed = 15;
constexpr double kGameLimit = 3600;  // seconds of game time, far beyond the game
std::string recordFile;

void playGame(benchmark::State& state, bool recorded) {
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        GameRecorder recorder({"bench", kSeed, false, recorded ? recordFile : "", {}});
        ZBServices services;
        services.records = &recorder;
        srand48(kSeed);
        director->runWithScene(ZBTopLayer::createScene(services));
        AutoPlayer player(kSeed);
        const double start = director->getTotalTime();
        while (!player.isDone() && director->getTotalTime() - start < kGameLimit) {
            director->mainLoop(float(engine::Application::HEADLESS_STEP));
            recorder.frameDone();
            player.step(director->getTotalTime());
        }
        if (!player.isDone()) state.SkipWithError("the game did not end");
    }
}

void gameRecorded(benchmark::State& state) {
    playGame(state, true);
}
void gameUnrecorded(benchmark::State& state) {
    playGame(state, false);
}
}  // namespace

int main(int argc, char** argv) {
    zbbench::takeCountFlags(argc, argv);
    const char* base = std::getenv("TMPDIR");
    recordFile = std::string(base && *base ? base : "/tmp") + "/zanbeck-bench-record-" +
                 std::to_string(::getpid()) + ".jsonl";
    for (auto* b : {benchmark::RegisterBenchmark("game_recorded", gameRecorded),
                    benchmark::RegisterBenchmark("game_unrecorded", gameUnrecorded)})
        zbbench::withLeast(b->Unit(benchmark::kMillisecond));
    zbbench::SummaryReporter reporter;
    const bool ran = zbbench::runInterleaved(argc, argv, reporter);
    reporter.printRatio("game_record", "game_recorded", "game_unrecorded", kGoal, 1);
    engine::Director::getInstance()->reset();
    std::remove(recordFile.c_str());
    return ran ? 0 : 1;
}
