// Complete headless games of the simulator, side by side with their floor:
// the JSON work those same games really need, and no more. Every text is
// written once by its sender; every receiver parses what it receives (a
// command by the server, a message by each player it goes to), and nothing
// parses the replies, which the players throw away. The floor writes and
// parses in memory it reuses, and parses a text where it lies when the
// reader is its last one. The simulator is measured on both of its clocks:
// jumping from step to step, and in frames of 1/60 s as a screen would run
// (the same games). Then one betting decision of each card-counting
// strategy, in the middle of a game: normal; the expert meeting that
// opponent for the first time, meeting one it may not stray against (the
// table alone) and one it has a large budget against (nearly every decision
// is then its opponent model's best move); and the expert as it was before
// it played a solved table.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "FloorJson.h"
#include "FormerExpert.h"
#include "SimGame.h"
#include "SimMemory.h"
#include "SummaryReporter.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "game/ZBCardType.h"
#include "game/ZBGameTypes.h"
#include "game/ZBJson.h"
#include "player/ZBAIExpert.h"
#include "player/ZBAINormal.h"

namespace {
constexpr int kGamesPerRun = 20;
constexpr long kSeed = 7;
constexpr double kGoal = 1.3;  // the simulator on its jumping clock, at most this many floors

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

// What the computer player reads of a message (the code, the state, whose
// turn, the first player, the cards, chips and bets, the action, its index).
struct MessageReader {
    enum Slot {
        kServerCode,
        kState,
        kAction,
        kPlayer1,
        kPlayer2,
        kStackCard,
        kUserIndex,
        kPlayer1Bet,
        kPlayer2Bet,
        kFirstPlayer,
        kPlayer1Chip,
        kPlayer2Chip,
        kCarriedChip,
        kBettingPlayer,
        kSlots
    };
    static int pick(const char* key, size_t length, std::initializer_list<const char*> keys,
                    int first) {
        int slot = first;
        for (const char* k : keys) {
            if (std::memcmp(key, k, length) == 0) return slot;
            ++slot;
        }
        return -1;
    }
    int slotOf(int depth, const char* key, size_t length) const {
        if (depth != 1) return -1;
        switch (length) {
            case 5:
                return pick(key, 5, {"state"}, kState);
            case 6:
                return pick(key, 6, {"action"}, kAction);
            case 7:
                return pick(key, 7, {"player1", "player2"}, kPlayer1);
            case 10:
                return pick(key, 10, {"stack_card", "user_index"}, kStackCard);
            case 11:
                if (std::memcmp(key, "server_code", 11) == 0) return kServerCode;
                return pick(key, 11, {"player1_bet", "player2_bet"}, kPlayer1Bet);
            case 12:
                return pick(key, 12,
                            {"first_player", "player1_chip", "player2_chip", "carried_chip"},
                            kFirstPlayer);
            case 14:
                return pick(key, 14, {"betting_player"}, kBettingPlayer);
            default:
                return -1;
        }
    }
    void integer(int slot, int32_t value) { values[slot] = value; }
    void string(int, const char*, size_t) {}
    int32_t values[kSlots] = {};
};

// The least work of one run, from a recording of its texts: each text
// written once by its sender with RapidJSON's writer, stamped with a clock
// read; a command made a string of its own and read by the server where it
// lies, its reply made a string and handed to a reply callback; a message
// made a string, copied for each receiver when it goes to both (moved to its
// one receiver otherwise) and read by each where its copy lies; and each
// delayed step of the game one entry in a queue of one-shot timers, run
// when due.
class RunFloor {
  public:
    explicit RunFloor(const Matchup& m) {
        size_t lastToUser0 = kNone;  // step of the last message to user 0
        unsigned long stepsBefore = engine::Scheduler::getDelayedStepsRun();
        playRun(m, zbsim::Clock::kJump, [&](int user, zbsim::TextKind kind, const std::string& t) {
            recorded_.push_back(t);
            const int text = int(recorded_.size()) - 1;
            // The delayed steps that ran since the last text.
            const unsigned long steps = engine::Scheduler::getDelayedStepsRun();
            const int delayed = int(steps - stepsBefore);
            stepsBefore = steps;
            delayedSteps_ += delayed;
            if (kind == zbsim::TextKind::kCommand) {
                steps_.push_back(Step{text, Deliver::kCommand, delayed});
                return;
            }
            if (kind == zbsim::TextKind::kReply) {
                steps_.push_back(Step{text, Deliver::kReply, delayed});
                return;
            }
            if (user == 1 && lastToUser0 != kNone &&
                t == recorded_[size_t(steps_[lastToUser0].text)]) {
                // The same message to both players: written once, a copy each.
                steps_[lastToUser0].deliver = Deliver::kFirstOfTwo;
                steps_.push_back(Step{text, Deliver::kSecondOfTwo, delayed});
                lastToUser0 = kNone;
                return;
            }
            steps_.push_back(Step{text, Deliver::kToOne, delayed});
            lastToUser0 = user == 0 ? steps_.size() - 1 : kNone;
        });
        engine::Director::getInstance()->reset();
        // What the senders do to write each text.
        for (const std::string& text : recorded_) firstCall_.push_back(script_.add(text));
        firstCall_.push_back(script_.size());
        timers_.reserve(16);
    }

    // Writes, hands over and reads the run's texts; returns the bytes read.
    // With `check`, 0 unless every text read is the one recorded.
    size_t run(bool check = false) {
        size_t bytes = 0;
        std::string shared;  // a message to both, between its two deliveries
        for (const Step& step : steps_) {
            for (int i = 0; i < step.delayed; ++i) runTimer();
            const size_t t = size_t(step.text);
            if (step.deliver == Deliver::kSecondOfTwo) {
                std::string own = shared;
                bytes += read(own, check, t, messages_);
                continue;
            }
            std::string text = write(t);
            switch (step.deliver) {
                case Deliver::kCommand:
                    bytes += read(text, check, t, commands_);
                    break;
                case Deliver::kReply: {
                    // Nobody reads a reply; the player's callback takes it.
                    std::function<void(std::string)> callback = [&bytes](std::string reply) {
                        bytes += reply.size();
                    };
                    if (check && text != recorded_[t]) return 0;
                    callback(std::move(text));
                    break;
                }
                case Deliver::kFirstOfTwo: {
                    shared = std::move(text);
                    std::string own = shared;
                    bytes += read(own, check, t, messages_);
                    break;
                }
                default:
                    bytes += read(text, check, t, messages_);
                    break;
            }
        }
        benchmark::DoNotOptimize(fired_);
        return bytes;
    }

    const std::vector<std::string>& recorded() const { return recorded_; }
    size_t textCount() const { return steps_.size(); }
    int delayedSteps() const { return delayedSteps_; }

  private:
    static constexpr size_t kNone = ~size_t(0);
    enum class Deliver { kCommand, kReply, kToOne, kFirstOfTwo, kSecondOfTwo };
    struct Step {
        int text;  // into recorded_
        Deliver deliver;
        int delayed;  // delayed steps that ran before this text
    };
    struct Timer {
        double due;
        std::function<void()> fn;
        bool operator<(const Timer& o) const { return due > o.due; }  // soonest first
    };

    // One delayed step: put in the queue and run from it.
    void runTimer() {
        timers_.push_back(Timer{now_ + kStepDelay, [this] { ++fired_; }});
        std::push_heap(timers_.begin(), timers_.end());
        std::pop_heap(timers_.begin(), timers_.end());
        Timer due = std::move(timers_.back());
        timers_.pop_back();
        now_ = due.due;
        due.fn();
    }

    // The text made by its sender: written, stamped, made a string.
    std::string write(size_t t) {
        for (size_t call = firstCall_[t]; call < firstCall_[t + 1]; ++call) {
            if (script_.isStamp(call)) {
                timespec clock{};
                clock_gettime(CLOCK_REALTIME, &clock);
                benchmark::DoNotOptimize(clock.tv_sec);
            }
        }
        const rapidjson::StringBuffer& text =
            writer_.write(script_, firstCall_[t], firstCall_[t + 1]);
        return std::string(text.GetString(), text.GetSize());
    }

    template <typename Reader>
    size_t read(std::string& own, bool check, size_t t, Reader& reader) {
        if (check && own != recorded_[t]) return 0;
        const size_t size = own.size();
        if (!zbbench::readInPlace(parser_, own, reader)) return 0;
        return size;
    }

    static constexpr double kStepDelay = 0.1;  // seconds; any delay is the same work
    std::vector<std::string> recorded_;
    std::vector<Step> steps_;
    zbbench::Script script_;
    std::vector<size_t> firstCall_;  // of each recorded text in script_, and the end
    zbbench::FloorWriter writer_;
    rapidjson::Reader parser_;
    zbbench::CommandReader commands_;
    MessageReader messages_;
    std::vector<Timer> timers_;
    double now_ = 0;
    long fired_ = 0;
    int delayedSteps_ = 0;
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
    const size_t checked = floor.run(true);
    if (checked == 0 || checked != floor.run()) {
        state.SkipWithError("the floor did not read the texts of the game");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) bytes += floor.run();
    benchmark::DoNotOptimize(bytes);
    state.counters["games/s"] =
        benchmark::Counter(double(kGamesPerRun), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["texts"] = double(floor.textCount());
    state.counters["delayed"] = double(floor.delayedSteps());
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

// What the expert knows of its opponent when the game begins: nothing; an
// opponent it has learnt much of and whose budget is spent (it plays the
// table alone); or one it has learnt much of and won much from.
enum class Known { kNothing, kNoBudget, kBigBudget };

// The model the memory hands an expert whose game's offer names "CPU".
ZBOpponentModel wellKnownOpponent(float budget) {
    ZBOpponentModel model;
    for (int match = 0; match < 5000; ++match) {
        model.observe(match % ZBOpponentModel::kSituations, match % ZBOpponentModel::kMoves);
        model.learn(match % ZBOpponentModel::kRanks);
    }
    model.addToBudget(budget);
    return model;
}

// One decision of a player told that game: the cost of its thinking alone.
template <typename Player, Known kKnown = Known::kNothing>
void decision(benchmark::State& state) {
    const std::vector<std::string> texts = recordMidGame();
    engine::Director::getInstance()->reset();
    zbsim::SimMemory memory;
    constexpr float kBudget = 1.0e4f;  // chips, far more than any game moves
    if (kKnown != Known::kNothing)
        memory.save("CPU", wellKnownOpponent(kKnown == Known::kBigBudget ? kBudget : -kBudget));
    Player* player = Player::create();
    player->setOpponentMemory(&memory);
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
    const std::pair<const char*, void (*)(benchmark::State&)> decisions[] = {
        {"decision/normal", decision<ZBAINormal>},
        {"decision/expert", decision<ZBAIExpert>},
        {"decision/expert_table", decision<ZBAIExpert, Known::kNoBudget>},
        {"decision/expert_exploiting", decision<ZBAIExpert, Known::kBigBudget>},
        {"decision/former_expert", decision<FormerExpert>}};
    for (const auto& [name, run] : decisions)
        zbbench::withLeast(benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMicrosecond));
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
    // The rules and the decisions, work of their own beside the floor: what
    // the simulator spends in the table's rules, the computer players'
    // thinking and the random numbers they draw.
    const std::vector<std::string> kRulesAndDecisions = {
        "ZBTable",         "ZBBetLimits",  "ZBCardType",  "ZBGameInfo",
        "ZBGameTypes",     "ZBAIBasic",    "ZBAINormal",  "ZBAIExpert",
        "ZBCardCount",     "ZBBetPlanner", "ZBMatchTree", "ZBOpponentModel",
        "ZBStrategyTable", "lrand48",      "nrand48_r",   "drand48-iter"};
    for (const Matchup& m : kMatchups) {
        const std::string floor = std::string("floor/") + m.name;
        const double floorCount = reporter.counted(floor);
        const double rules =
            zbbench::instructionsInSources(judged(m, zbsim::Clock::kJump), 2, kRulesAndDecisions);
        if (floorCount <= 0 || rules <= 0) continue;
        std::printf(
            "rules and decisions %s (in the simulator, beside the floor): %.0f instructions an "
            "iteration, %.2f of the floor's\n",
            m.name, rules, rules / floorCount);
    }
    // The expert's decision beside the former expert's, which stands for
    // the floor here: the goal is to be no slower.
    constexpr long kDecisionsCounted = 500;  // a few million instructions
    reporter.printRatio("expert decision (the former expert's as the floor)", "decision/expert",
                        "decision/former_expert", 1, kDecisionsCounted);
    reporter.printRatio("expert decision, mostly straying (the former expert's as the floor)",
                        "decision/expert_exploiting", "decision/former_expert", 1,
                        kDecisionsCounted);
    // Decisions per second.
    const double normal = reporter.least("decision/normal");
    const double expert = reporter.least("decision/expert");
    const double tableOnly = reporter.least("decision/expert_table");
    const double exploiting = reporter.least("decision/expert_exploiting");
    const double former = reporter.least("decision/former_expert");
    if (normal > 0 && expert > 0 && tableOnly > 0 && exploiting > 0 && former > 0) {
        std::printf(
            "decisions per second: normal %.0f, expert %.0f (table alone %.0f, mostly "
            "straying %.0f), former expert %.0f\n",
            1 / normal, 1 / expert, 1 / tableOnly, 1 / exploiting, 1 / former);
        std::printf(
            "expert decision: %.2fx the former expert's (table alone %.2fx, mostly "
            "straying %.2fx; goal <= 1x); %.0fx a normal decision\n",
            expert / former, tableOnly / former, exploiting / former, expert / normal);
    }
    return 0;
}
