// Complete headless games of the simulator, side by side with their floor:
// the JSON work those same games really need, and no more. Every text is
// written once by its sender; every receiver parses what it receives (a
// command by the server, a message by each player it goes to), and nothing
// parses the replies, which the players throw away. The floor writes and
// parses in memory it reuses, and parses a text where it lies when the
// reader is its last one. The simulator is measured on both of its clocks:
// jumping from step to step, and in frames of 1/60 s as a screen would run
// (the same games). Then one betting decision of each card-counting
// strategy, in the middle of a game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FloorJson.h"
#include "SimGame.h"
#include "SummaryReporter.h"
#include "engine/Director.h"
#include "game/ZBCardType.h"
#include "game/ZBGameTypes.h"
#include "game/ZBJson.h"
#include "player/ZBAIExpert.h"
#include "player/ZBAINormal.h"

namespace {
constexpr int kGamesPerRun = 20;
constexpr long kSeed = 7;
constexpr double kGoal = 1.5;  // the simulator on its jumping clock, at most this many floors

struct Matchup {
    const char* name;
    zbsim::Strategy first, second;
};
const Matchup kMatchups[] = {
    {"normal_vs_basic", zbsim::Strategy::kNormal, zbsim::Strategy::kBasic},
    {"normal_vs_normal", zbsim::Strategy::kNormal, zbsim::Strategy::kNormal}};

// Plays the run's games from the same seed every time, so each iteration
// and the recording are the same games.
void playRun(const Matchup& m, zbsim::Clock clock, const zbsim::SimGame::Listener& listener) {
    srand48(kSeed);
    for (int game = 0; game < kGamesPerRun; ++game) {
        // Seats alternate as in the simulator.
        if (game % 2 == 0) {
            zbsim::SimGame::play(m.first, m.second, clock, listener);
        } else {
            zbsim::SimGame::play(m.second, m.first, clock, listener);
        }
    }
}

// The JSON work of one run, from a recording of its texts.
class RunFloor {
  public:
    explicit RunFloor(const Matchup& m) {
        size_t lastToUser0 = kNone;  // step of the last message to user 0
        playRun(m, zbsim::Clock::kJump, [&](int user, zbsim::TextKind kind, const std::string& t) {
            recorded_.push_back(t);
            const int text = int(recorded_.size()) - 1;
            // The empty reply (to a command out of turn) is no work.
            if (t.empty()) return;
            if (kind != zbsim::TextKind::kMessage) {
                // A command is parsed by the server; a reply by no one.
                const Parse parse =
                    kind == zbsim::TextKind::kCommand ? Parse::kInPlace : Parse::kNone;
                steps_.push_back(Step{text, true, parse, kSent});
                return;
            }
            if (user == 1 && lastToUser0 != kNone &&
                t == recorded_[size_t(steps_[lastToUser0].text)]) {
                // The same message to both players: written once, read from
                // the shared text by user 0 and where it lies by user 1.
                steps_[lastToUser0].parse = Parse::kShared;
                steps_.push_back(Step{text, false, Parse::kInPlace, kMessages});
                lastToUser0 = kNone;
                return;
            }
            steps_.push_back(Step{text, true, Parse::kInPlace, kMessages});
            lastToUser0 = user == 0 ? steps_.size() - 1 : kNone;
        });
        engine::Director::getInstance()->reset();
        // What the senders do to write each text.
        for (const std::string& text : recorded_) {
            rapidjson::Document value;
            value.Parse(text.data(), text.size());
            firstCall_.push_back(script_.add(value));
        }
        firstCall_.push_back(script_.size());
    }

    // Writes and parses the run's texts; returns the bytes written. With
    // `check`, false unless every text read is the one recorded.
    size_t run(bool check = false) {
        size_t bytes = 0;
        // Messages in flight and commands and replies made meanwhile each
        // have a buffer of their own, as they do in the game.
        const rapidjson::StringBuffer* written[2] = {nullptr, nullptr};
        for (const Step& step : steps_) {
            zbbench::FloorJson& json = json_[step.channel];
            const size_t t = size_t(step.text);
            if (step.write)
                written[step.channel] = &json.write(script_, firstCall_[t], firstCall_[t + 1]);
            const rapidjson::StringBuffer& text = *written[step.channel];
            bytes += text.GetSize();
            if (check && recorded_[size_t(step.text)] != text.GetString()) return 0;
            // The buffer is the floor's own: its last reader parses it where it lies.
            if (step.parse == Parse::kShared) {
                benchmark::DoNotOptimize(json.parse(text.GetString(), text.GetSize()).IsObject());
            } else if (step.parse == Parse::kInPlace) {
                char* own = const_cast<char*>(text.GetString());
                benchmark::DoNotOptimize(json.parseInPlace(own, text.GetSize()).IsObject());
            }
        }
        return bytes;
    }

    const std::vector<std::string>& recorded() const { return recorded_; }
    size_t textCount() const { return steps_.size(); }

  private:
    static constexpr size_t kNone = ~size_t(0);
    static constexpr int kSent = 0, kMessages = 1;  // buffers: commands and replies, messages
    enum class Parse { kNone, kShared, kInPlace };
    struct Step {
        int text;    // into recorded_
        bool write;  // by its sender (a message's second delivery is the same text)
        Parse parse;
        int channel;
    };

    std::vector<std::string> recorded_;
    std::vector<Step> steps_;
    zbbench::FloorJson::Script script_;
    std::vector<size_t> firstCall_;  // of each recorded text in script_, and the end
    zbbench::FloorJson json_[2];
};

void simulatorGames(benchmark::State& state, const Matchup& m, zbsim::Clock clock) {
    for (auto _ : state) playRun(m, clock, {});
    state.counters["games/s"] =
        benchmark::Counter(double(kGamesPerRun), benchmark::Counter::kIsIterationInvariantRate);
}

void jsonFloor(benchmark::State& state, const Matchup& m) {
    RunFloor floor(m);
    // The frame clock must play the very same games, text for text (but for
    // the time stamps, which follow the wall clock).
    std::vector<std::string> framed;
    playRun(m, zbsim::Clock::kFrames,
            [&](int, zbsim::TextKind, const std::string& t) { framed.push_back(t); });
    engine::Director::getInstance()->reset();
    if (framed.size() != floor.recorded().size()) {
        state.SkipWithError("the two clocks played different games");
        return;
    }
    if (floor.run(true) == 0) {
        state.SkipWithError("the floor did not read the texts of the game");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) bytes += floor.run();
    benchmark::DoNotOptimize(bytes);
    state.counters["games/s"] =
        benchmark::Counter(double(kGamesPerRun), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["texts"] = double(floor.textCount());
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

std::string judged(const Matchup& m, zbsim::Clock clock) {
    return std::string(clock == zbsim::Clock::kJump ? "simulator/" : "simulator_frames/") + m.name;
}
}  // namespace

int main(int argc, char** argv) {
    zbbench::takeCountFlags(argc, argv);
    for (const Matchup& m : kMatchups) {
        for (zbsim::Clock clock : {zbsim::Clock::kJump, zbsim::Clock::kFrames}) {
            zbbench::withLeast(
                benchmark::RegisterBenchmark(judged(m, clock).c_str(), simulatorGames, m, clock)
                    ->Unit(benchmark::kMillisecond));
        }
        zbbench::withLeast(
            benchmark::RegisterBenchmark((std::string("floor/") + m.name).c_str(), jsonFloor, m)
                ->Unit(benchmark::kMillisecond));
    }
    benchmark::RegisterBenchmark("decision/normal", decision<ZBAINormal>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("decision/expert", decision<ZBAIExpert>)
        ->Unit(benchmark::kMicrosecond);
    zbbench::SummaryReporter reporter;
    if (!zbbench::runInterleaved(argc, argv, reporter)) return 1;
    for (const Matchup& m : kMatchups) {
        const std::string floor = std::string("floor/") + m.name;
        reporter.printRatio(std::string("simulator ") + m.name + " (jumping clock)",
                            judged(m, zbsim::Clock::kJump), floor, kGoal);
        reporter.printRatio(
            std::string("simulator ") + m.name + " (frame clock, 60 steps a second)",
            judged(m, zbsim::Clock::kFrames), floor, 0);
    }
    return 0;
}
