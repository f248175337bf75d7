#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "ScriptedTable.h"
#include "SimGame.h"
#include "game/ZBBetLimits.h"
#include "game/ZBMemoryServer.h"
#include "player/ZBAINormal.h"
#include "player/ZBGameController.h"
#include "remote/ZBLocalGame.h"
#include "remote/ZBRemoteAI.h"
#include "support/EngineTest.h"
#include "support/TextHash.h"

using zbsim::Clock;
using zbsim::ScriptedTable;
using zbsim::SimGame;
using zbsim::Strategy;
using zbsim::TextKind;

namespace {
constexpr int32_t kAllChips = 100;  // two stacks of 50

int32_t chipsOnTable(const ZBGameInfo& i) {
    // Bets and the carried pot belong to nobody for the moment but have to be counted, or the
    // total would drop after a draw: 49 + 49 + 2.
    return i.player1Chip + i.player2Chip + i.player1Bet + i.player2Bet + i.carriedChip;
}

// The sum alone would not notice a player in debt: -5 and 105 also make 100.
bool noneNegative(const ZBGameInfo& i) {
    return i.player1Chip >= 0 && i.player2Chip >= 0 && i.player1Bet >= 0 && i.player2Bet >= 0 &&
           i.carriedChip >= 0;
}

// A hash of every message each player received, with the game time of its
// arrival in hundredths of a second: any change to the rules, the timing or
// the order of random draws changes it.
class MessageHash {
  public:
    void add(int userIndex, long centiseconds, const std::string& message) {
        // The spaces keep the numbers apart; without them times and users such as 12 and 3 or 1
        // and 23 would give the same text.
        hash.add(std::to_string(centiseconds) + ' ' + std::to_string(userIndex) + ' ' +
                 zbtest::masked(message));
    }
    uint64_t value() const { return hash.value(); }

  private:
    zbtest::TextHash hash;
};

using HeadlessGameTest = zbtest::EngineTest;

TEST_F(HeadlessGameTest, ComputerAgainstComputerPlaysToTheEnd) {
    struct Case {
        Strategy first, second;
        long seed;
    };
    const Case cases[] = {
        {Strategy::kNormal, Strategy::kNormal, 3}, {Strategy::kNormal, Strategy::kBasic, 4},
        {Strategy::kBasic, Strategy::kNormal, 5},  {Strategy::kExpert, Strategy::kNormal, 6},
        {Strategy::kBasic, Strategy::kExpert, 7},  {Strategy::kExpert, Strategy::kExpert, 8}};
    for (const Case& c : cases) {
        srand48(c.seed);
        std::string lastResult;
        int finishes = 0;
        ZBGameInfo table;  // as the last message to all showed it
        const zbsim::GameResult result = SimGame::play(
            c.first, c.second, Clock::kJump, [&](int user, TextKind kind, const std::string& text) {
                if (kind == TextKind::kReply) {
                    EXPECT_EQ(text.find("\"result_code\":0"), std::string::npos) << text;
                    return;
                }
                if (kind == TextKind::kCommand) {
                    // The server drops a bet outside the limits: every
                    // player must keep to them.
                    if (zbtest::commandName(text) != "bet" ||
                        zbtest::commandParam(text, "action") != kBettingBet)
                        return;
                    const int32_t coin = zbtest::commandParam(text, "coin");
                    EXPECT_GE(coin, ZBBetLimits::getMinBetCoin(table, user)) << text;
                    EXPECT_LE(coin, ZBBetLimits::getMaxBetCoin(table, user)) << text;
                    return;
                }
                if (user != 0) return;
                const int32_t code = zbjson::intMemberOf(text, "server_code");
                if (code == kServerCodeDrawCard || code == kServerCodeMatchResult ||
                    code == kServerCodeTurn) {
                    table = zbtest::snapshotOf(text);
                    EXPECT_EQ(chipsOnTable(table), kAllChips) << text;
                    EXPECT_TRUE(noneNegative(table)) << text;
                }
                if (code == 3) lastResult = text;
                if (code == 5) ++finishes;
            });
        ASSERT_TRUE(result.winner == 0 || result.winner == 1) << "seed " << c.seed;
        EXPECT_EQ(finishes, 1);
        EXPECT_GT(result.matches, 0);
        const ZBGameInfo last = zbtest::snapshotOf(lastResult);
        EXPECT_EQ(result.winner == 0 ? last.player2Chip : last.player1Chip, 0);
        EXPECT_EQ(result.winner == 0 ? last.player1Chip : last.player2Chip, kAllChips);
    }
    EXPECT_EQ(director()->getRunningScene(), nullptr) << "the game leaves the stage";
}

// A seeded game's message hash and result.
struct SeededGame {
    uint64_t hash;
    zbsim::GameResult result;
};
SeededGame playSeeded(Strategy first, Strategy second, long seed, Clock clock) {
    engine::Director* director = engine::Director::getInstance();
    // Set before anything of the game exists, so that draws made while it is being set up repeat
    // as well.
    srand48(seed);
    MessageHash hash;
    // The director's time runs on from one game to the next, so arrivals are measured from the
    // start of this one.
    const double start = director->getTotalTime();
    const zbsim::GameResult result =
        SimGame::play(first, second, clock, [&](int user, TextKind kind, const std::string& text) {
            // Rounding lets two clocks agree that differ by a trace: 2.9999 and 3.0001 seconds
            // both become 300.
            const long now = std::lround((director->getTotalTime() - start) * 100);
            if (kind == TextKind::kMessage) hash.add(user, now, text);
        });
    return {hash.value(), result};
}

TEST_F(HeadlessGameTest, SeededGameIsTheSameOnEitherClockAndMatchesItsRecord) {
    // Recorded from a seeded game; changes only when the game itself does.
    constexpr uint64_t kGoldenHash = 0x5281915d4f969f49ULL;
    constexpr long kSeed = 22;  // 33 matches, the last one an ace fold
    const SeededGame jump = playSeeded(Strategy::kNormal, Strategy::kNormal, kSeed, Clock::kJump);
    const SeededGame frames =
        playSeeded(Strategy::kNormal, Strategy::kNormal, kSeed, Clock::kFrames);
    EXPECT_EQ(jump.hash, frames.hash);
    // A stack of 54 cards lasts 27 matches, so match 28 is the first after a new shuffle.
    EXPECT_GT(jump.result.matches, 27) << "the game should reach a second stack";
    EXPECT_EQ(jump.result.matches, frames.result.matches);
    // The length of the whole game may differ a little between the clocks, while the arrivals in
    // the hash must agree to the rounded hundredth.
    EXPECT_NEAR(jump.result.seconds, frames.result.seconds, 0.05);
    // Checked after the two clocks are compared: if those agree and this fails, the game itself
    // has changed. The hash is printed in hexadecimal, the form of the constant.
    EXPECT_EQ(jump.hash, kGoldenHash) << std::hex << jump.hash;
}

TEST_F(HeadlessGameTest, SeededExpertGameRepeatsExactly) {
    constexpr long kSeed = 10;
    const SeededGame first = playSeeded(Strategy::kExpert, Strategy::kNormal, kSeed, Clock::kJump);
    const SeededGame again =
        playSeeded(Strategy::kExpert, Strategy::kNormal, kSeed, Clock::kFrames);
    EXPECT_EQ(first.hash, again.hash);
    EXPECT_EQ(first.result.matches, again.result.matches);
    EXPECT_EQ(first.result.winner, again.result.winner);
    EXPECT_GT(first.result.matches, 27) << "the game should reach a second stack";
    const SeededGame other =
        playSeeded(Strategy::kExpert, Strategy::kNormal, kSeed + 1, Clock::kJump);
    EXPECT_NE(first.hash, other.hash) << "its choices come from the seeded generator";
}

// The screen's part in a game, scripted: picks the joker, asks for every
// deal after a pause, and on its turn calls, raises now and then and folds
// sometimes, always within the controller's limits; every snapshot it is
// shown keeps the chips whole and never shows the player's own card early.
ScriptedTable* scriptedTable(ZBRemote* remote, float pickDelay) {
    constexpr float kPause = 1.0f;  // seconds the screen takes to show an event
    ScriptedTable::Script script{pickDelay, kPause, [](int joker) { return joker; },
                                 [](ZBGameController& controller, int move) {
                                     const int minimum = controller.getMinBetCoin();
                                     const int maximum = controller.getMaxBetCoin();
                                     const int decision = move + 1;
                                     // Decisions 6, 13, 20 and so on fold, but only when there is
                                     // something to call. This is tested before the raise because
                                     // 13 also leaves 1 when divided by 3.
                                     if (decision % 7 == 6 && minimum > 0) {
                                         controller.gameBetting(kBettingFold, 0);
                                     } else if (decision % 3 == 1 && maximum > minimum) {
                                         // Adds a third of the room above the call, rounded up:
                                         // limits of 1 and 48 give 1 + 49 / 3 = 17. With the room
                                         // at least 1, the step is at least 1 and never more than
                                         // the room, so the bet is a true raise within the
                                         // maximum.
                                         controller.gameBetting(
                                             kBettingBet, minimum + (maximum - minimum + 2) / 3);
                                     } else {
                                         // The plain call, which may be a bet of 0 when the bets
                                         // are level. A fold or raise that is not possible ends
                                         // here as well.
                                         controller.gameBetting(kBettingBet, minimum);
                                     }
                                 }};
    ScriptedTable* table = ScriptedTable::create(remote, std::move(script));
    // The function is kept in the table it points to, so the table is there whenever a snapshot
    // calls it.
    table->onSnapshot = [table](ScriptedTable::Shown what, const ZBGameInfo& info) {
        EXPECT_EQ(chipsOnTable(info), kAllChips);
        EXPECT_TRUE(noneNegative(info));
        // Only the deal is checked for the hidden card, because a match result opens both.
        if (what == ScriptedTable::Shown::kDeal) {
            const int myIndex = table->getController()->getMyIndex();
            EXPECT_EQ(myIndex == 0 ? info.player1Card : info.player2Card, -1) << "own card shown";
        }
    };
    return table;
}

TEST_F(HeadlessGameTest, ScriptedPlayerWithAControllerPlaysTheComputerToTheEnd) {
    struct Case {
        const char* situation;
        float pickDelay;
        int picker;  // who the choose-first result names
        long seed;
    };
    // Seeds of games long enough to reach a second stack; the player wins one.
    const Case cases[] = {{"the player picks first", 1.0f, 1, 1},
                          {"the computer picks first; the late pick is refused", 5.0f, 0, 8}};
    for (const Case& c : cases) {
        srand48(c.seed);
        engine::Scene* scene = engine::Scene::create();
        ZBLocalGame game;
        ZBMemoryServer* server = game.getServer();
        game.seat(ZBAINormal::create());
        ScriptedTable* table = scriptedTable(game.connect(), c.pickDelay);
        game.addTo(scene);
        scene->addChild(table);
        director()->runWithScene(scene);
        frame();
        ASSERT_TRUE(table->getController()) << "the table starts its controller on stage";
        for (int i = 0; i < 3'000'000 && table->getController()->getGameState() != kGameStateFinish;
             ++i)
            frame();
        ASSERT_EQ(table->getController()->getGameState(), kGameStateFinish) << c.situation;
        const int results = table->results;
        advance(10);  // the computer still asks for a card; nothing is dealt
        EXPECT_EQ(table->results, results);
        EXPECT_EQ(server->getUsers().size(), 2u);

        EXPECT_EQ(table->getController()->getMyIndex(), 1);
        EXPECT_EQ(table->names, "Player/CPU");
        EXPECT_EQ(table->offers, 1);
        EXPECT_EQ(table->chooseResults, 1);
        EXPECT_EQ(table->picker, c.picker) << c.situation;
        EXPECT_EQ(table->deals, table->results);
        EXPECT_GT(table->results, 0);
        const int winner = table->getController()->getWinUser();
        ASSERT_TRUE(winner == 0 || winner == 1);
        EXPECT_EQ(winner == 0 ? table->last.player2Chip : table->last.player1Chip, 0);
        EXPECT_EQ(table->last.carriedChip, 0);
        EXPECT_FALSE(table->disconnected) << "no link to lose in a local game";

        director()->replaceScene(engine::Scene::create());
        frame();
    }
}
}  // namespace
