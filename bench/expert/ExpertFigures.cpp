// The expert's figures, all from seeded runs: the exact best response's gain
// against its table in chips per match (over the abstract game the table
// solves), and whole games, seats alternating, with each side's win rate and
// its 95 % interval: the learning challenger against the expert, the expert
// against normal and basic remembering its opponent from game to game, and
// against normal meeting it afresh every game. Also the table's size and
// how long reading it takes (once, at the first expert's creation).
// Decisions per second are in bench_player.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "SimGame.h"
#include "SimMemory.h"
#include "SimStats.h"
#include "Solve.h"
#include "engine/Director.h"
#include "game/ZBGameTypes.h"
#include "game/ZBJson.h"
#include "player/ZBStrategyTable.h"

namespace {
constexpr long kGames = 1000;
constexpr long kSeed = 1;
constexpr int kJobs = 4;

// Side A's wins in games against side B, seats alternating; with remember,
// the experts keep what they learnt from one game to the next. Every deal
// user 0 is told is shown to onDeal.
zbsim::Share play(zbsim::Strategy a, zbsim::Strategy b, bool remember,
                  const zbsim::SimGame::Listener& onDeal = {}) {
    srand48(kSeed);
    long wins = 0;
    zbsim::SimMemory memory;
    for (long game = 0; game < kGames; ++game) {
        if (!remember) memory = zbsim::SimMemory();
        const int sideAUser = int(game % 2);
        const zbsim::GameResult r =
            sideAUser == 0 ? zbsim::SimGame::play(a, b, zbsim::Clock::kJump, onDeal, &memory)
                           : zbsim::SimGame::play(b, a, zbsim::Clock::kJump, onDeal, &memory);
        if (r.winner == sideAUser) ++wins;
    }
    engine::Director::getInstance()->reset();
    return zbsim::Share::of(wins, kGames);
}

void printShare(const char* line, const zbsim::Share& s) {
    std::printf("%s: %.2f %% (95 %% CI %.2f %% to %.2f %%) of %ld games\n", line, 100 * s.value,
                100 * s.low, 100 * s.high, kGames);
}
}  // namespace

int main() {
    const ZBStrategyTable& table = ZBStrategyTable::shipped();
    if (table.empty()) {
        std::fprintf(stderr, "bench_expert: the shipped table does not load\n");
        return 1;
    }
    const std::vector<uint8_t> bytes = table.save();
    constexpr int kLoads = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLoads; ++i) {
        ZBStrategyTable loaded;
        if (!loaded.load(bytes.data(), bytes.size())) return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kLoads;
    std::printf("strategy table: %zu bytes in the program, read in %.1f ms\n", bytes.size(),
                1000 * seconds);
    // How often the expert meets each config in its games against the
    // challenger, to weigh the best response's gain by.
    std::map<int, long> met;
    long deals = 0;
    const zbsim::Share challenger =
        play(zbsim::Strategy::kChallenger, zbsim::Strategy::kExpert, true,
             [&](int user, zbsim::TextKind kind, const std::string& text) {
                 if (user != 0 || kind != zbsim::TextKind::kMessage ||
                     zbjson::intMemberOf(text, "server_code") != kServerCodeDrawCard)
                     return;
                 const int pot = zbjson::intMemberOf(text, "player1_bet", 0) +
                                 zbjson::intMemberOf(text, "player2_bet", 0) +
                                 zbjson::intMemberOf(text, "carried_chip", 0);
                 const int room = std::min(zbjson::intMemberOf(text, "player1_chip", 0),
                                           zbjson::intMemberOf(text, "player2_chip", 0));
                 ++met[table.configFor(pot, room)];
                 ++deals;
             });

    const std::vector<zbsolve::Exploitability> gains = zbsolve::exploitability(table, kJobs);
    double weighted = 0, largest = 0, opening = 0;
    for (size_t c = 0; c < gains.size(); ++c) {
        weighted += gains[c].gain() * double(met[int(c)]) / double(deals);
        largest = std::max(largest, gains[c].gain());
        if (gains[c].config.pot == 2 && gains[c].config.room == 49) opening = gains[c].gain();
    }
    std::printf("exact best response against the table, chips per match (seats alternating):\n");
    std::printf("  %.4f at a game's opening, %.4f over the matches met in play, %.4f at most\n",
                opening, weighted, largest);
    printShare("learning challenger against the expert", challenger);
    printShare("expert against normal, remembering it",
               play(zbsim::Strategy::kExpert, zbsim::Strategy::kNormal, true));
    printShare("expert against basic, remembering it",
               play(zbsim::Strategy::kExpert, zbsim::Strategy::kBasic, true));
    printShare("expert against normal, every game its first",
               play(zbsim::Strategy::kExpert, zbsim::Strategy::kNormal, false));
    return 0;
}
