// The status line says in words what each event of a match was, in English
// and in Korean, and the bet panel what the chosen amount does.
#include <functional>
#include <string>
#include <vector>

#include "PlayTableTest.h"
#include "scenes/ZBStatistics.h"
#include "scenes/ZBStatusLine.h"
#include "scenes/ZBTableText.h"

namespace {

using zbtest::snapshot;

// A step of a scripted match and what the table then says; panel is what
// the bet panel says about its amount (checked when given).
struct Said {
    const char* english;
    const char* korean;
};
struct Step {
    const char* name;
    std::function<void()> act;
    Said status;
    Said panel = {nullptr, nullptr};
};

class StatusLineTest : public zbtest::PlayTableTest {
  protected:
    std::string status() const { return layer->getStatusLine()->getString(); }
    std::string panel() const { return layer->getBetLayer()->getMeaningLabel()->getString(); }
    // Runs the steps in each language on a fresh table, from offer on.
    void play(const std::function<void()>& setUp, const std::vector<Step>& steps) {
        for (bool korean : {false, true}) {
            SCOPED_TRACE(korean ? "Korean" : "English");
            restart();
            ZBText::setLanguageType(korean ? ZBText::kLanguageKorean : 0);
            setUp();
            for (const Step& s : steps) {
                s.act();
                EXPECT_EQ(status(), korean ? s.status.korean : s.status.english) << s.name;
                if (s.panel.english) {
                    EXPECT_EQ(panel(), korean ? s.panel.korean : s.panel.english) << s.name;
                }
            }
        }
    }
    // Dealt: the player or the opponent (first) to bet, 49 chips each.
    void dealt(int first) {
        toTable(first);
        deal(snapshot(49, 49, 1, 1, 0, first));
        advance(1.8);
    }
    // A result with the player holding mine and the opponent theirs.
    void result(int winner, int folder, int mine, int theirs, int myChips, int friendChips,
                int carried = 0) {
        ZBGameInfo info = snapshot(friendChips, myChips, 0, 0, carried);
        info.player1Card = theirs;
        info.player2Card = mine;
        info.action = folder == kNoUser ? kActionShowdown : kActionFold;
        matchResult(info, winner, folder);
    }
};

TEST_F(StatusLineTest, EachStepOfAMatchIsSaid) {
    ZBGameInfo info;
    play([] {},
         {
             {"offer",
              [&] { offer(0); },
              {"Pick a card: the joker bets first", "카드를 고르세요: 조커가 먼저 베팅합니다"}},
             {"my pick",
              [&] {
                  tap(engine::Vec2(340, 960));  // the joker, on the left
                  chooseResult(kMe, 0, kMe);
              },
              {"You picked the joker \u00b7 You bet first", "나: 조커 선택 \u00b7 내가 먼저 베팅"}},
             {"deal",
              [&] {
                  advance(3);
                  info = snapshot(49, 49, 1, 1, 0, kMe);
                  deal(info);
                  advance(1.8);
              },
              {"Your turn: bet or fold", "내 차례: 베팅 또는 폴드"}},
             {"bet panel",
              [&] { tapBet(); },
              {"Your turn: bet or fold", "내 차례: 베팅 또는 폴드"},
              {"Raise by 1", "1칩 레이즈"}},
             {"two more",
              [&] {
                  tapStepUp();
                  tapStepUp();
              },
              {"Your turn: bet or fold", "내 차례: 베팅 또는 폴드"},
              {"Raise by 3", "3칩 레이즈"}},
             {"my raise", [&] { tapOk(); }, {"You raise by 3", "나: 3칩 레이즈"}},
             {"my raise heard back",
              [&] {
                  advance(1);
                  info = snapshot(49, 46, 1, 4, 0, kThem);
                  turn(info, kMe, 3);
              },
              {"You raise by 3 \u00b7 CPU is thinking\u2026",
               "나: 3칩 레이즈 \u00b7 CPU: 생각 중\u2026"}},
             {"opponent's raise",
              [&] {
                  info = snapshot(44, 46, 6, 4, 0, kMe);
                  turn(info, kThem, 5);
                  advance(1);
              },
              {"CPU raises by 2 \u00b7 Your turn", "CPU: 2칩 레이즈 \u00b7 내 차례"}},
             {"calling panel",
              [&] { tapBet(); },
              {"CPU raises by 2 \u00b7 Your turn", "CPU: 2칩 레이즈 \u00b7 내 차례"},
              {"Call", "콜"}},
             {"raise on it",
              [&] { tapStepUp(); },
              {"CPU raises by 2 \u00b7 Your turn", "CPU: 2칩 레이즈 \u00b7 내 차례"},
              {"Raise by 1", "1칩 레이즈"}},
             {"back to the call",
              [&] {
                  tap(engine::Vec2(80, 400));  // one less
                  tapOk();
                  advance(1);
                  info = snapshot(44, 44, 6, 6, 0, kThem);
                  info.action = kActionBetsLevel;
                  turn(info, kMe, 2);
              },
              {"You call \u00b7 Showdown", "나: 콜 \u00b7 카드 공개"}},
             {"showdown won",
              [&] {
                  result(kMe, kNoUser, kCardHeartsAce, kCardClubs2, 56, 44);
                  advance(2.05);
              },
              {"You win 12 chips", "승리: 칩 12개"}},
         });
}

// How matches end, and the end of the game: each is said as it shows.
TEST_F(StatusLineTest, EveryEndOfAMatchIsSaid) {
    struct Case {
        const char* name;
        int first;
        std::function<void()> end;
        double after;  // seconds from the end to the words
        Said said;
    };
    const Case cases[] = {
        {"showdown lost",
         kMe,
         [&] { result(kThem, kNoUser, kCardClubs2, kCardHeartsAce, 48, 52); },
         2.05,
         {"CPU wins 2 chips", "CPU 승리: 칩 2개"}},
        {"draw",
         kMe,
         [&] { result(kNoUser, kNoUser, kCardClubs2, kCardHearts2, 49, 49, 2); },
         1.05,
         {"A draw: the pot of 2 chips carries over", "무승부: 칩 2개는 다음 판으로"}},
        {"opponent folds, at once",
         kThem,
         [&] { result(kMe, kThem, kCardClubs2, kCardHearts2 + 3, 51, 49); },
         0,
         {"CPU folds", "CPU: 폴드"}},
        {"opponent folds",
         kThem,
         [&] { result(kMe, kThem, kCardClubs2, kCardHearts2 + 3, 51, 49); },
         2.05,
         {"CPU folds \u00b7 You win 2 chips", "CPU: 폴드 \u00b7 승리: 칩 2개"}},
        {"opponent folds an ace",
         kThem,
         [&] { result(kMe, kThem, kCardClubs2, kCardClubsAce, 61, 39); },
         2.05,
         {"CPU folds an ace \u00b7 You win 2 chips + 10 penalty",
          "CPU: 에이스 폴드 \u00b7 승리: 칩 2개 + 벌칙 10개"}},
        {"player folds the joker",
         kMe,
         [&] {
             tapFold();
             result(kMe, kMe, kCardJokerRed, kCardClubs2, 51, 49);
         },
         2.05,
         {"You fold the joker \u00b7 You win 2 chips", "나: 조커 폴드 \u00b7 승리: 칩 2개"}},
        {"opponent folds the joker",
         kThem,
         [&] { result(kThem, kThem, kCardClubs2, kCardJokerBlack, 49, 51); },
         2.05,
         {"CPU folds the joker \u00b7 CPU wins 2 chips", "CPU: 조커 폴드 \u00b7 CPU 승리: 칩 2개"}},
        {"game won",
         kMe,
         [&] {
             result(kMe, kNoUser, kCardClubsAce, kCardClubs2, 100, 0);
             finish(kMe);
         },
         5.0,
         {"You win the game!", "게임에서 이겼습니다!"}},
        {"game lost",
         kMe,
         [&] {
             result(kThem, kNoUser, kCardClubs2, kCardClubsAce, 0, 100);
             finish(kThem);
         },
         5.0,
         {"CPU wins the game", "CPU 게임 승리"}},
        {"connection lost",
         kMe,
         [&] { receive("{\"server_code\":7}"); },
         0,
         {"Connection lost", "연결이 끊겼습니다"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play([&] { dealt(c.first); }, {{c.name,
                                        [&] {
                                            c.end();
                                            advance(c.after);
                                        },
                                        c.said}});
    }
}

// The opponent's bets in words: a check, a call, a raise over the call, and
// all his chips; and what comes next.
TEST_F(StatusLineTest, TheOpponentsBetsAreSaid) {
    struct Case {
        const char* name;
        ZBGameInfo after;
        int coin;
        Said said;
    };
    ZBGameInfo level = snapshot(0, 0, 6, 6, 0, kMe);
    level.action = kActionBetsLevel;
    const Case cases[] = {
        {"opening bet",
         snapshot(46, 49, 4, 1, 0, kMe),
         3,
         {"CPU raises by 3 \u00b7 Your turn", "CPU: 3칩 레이즈 \u00b7 내 차례"}},
        {"all in",
         snapshot(0, 49, 50, 1, 0, kMe),
         49,
         {"CPU goes all in \u00b7 Your turn", "CPU: 올인 \u00b7 내 차례"}},
        {"check", level, 0, {"CPU checks \u00b7 Showdown", "CPU: 체크 \u00b7 카드 공개"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play([&] { dealt(kThem); }, {{c.name, [&] { turn(c.after, kThem, c.coin); }, c.said}});
    }
}

// In a Bluetooth game both players are called "Player": the line then says
// "your opponent" rather than the player's own name.
TEST_F(StatusLineTest, AnOpponentOfTheSameNameIsCalledTheOpponent) {
    const auto sameNames = [&] {
        receive(
            "{\"server_code\":0,\"players\":[{\"name\":\"Player\",\"index\":0},"
            "{\"name\":\"Player\",\"index\":1}],\"joker\":0,\"state\":1}");
        chooseResult(kThem, 0, kThem);
        advance(3.0);
        deal(snapshot(49, 49, 1, 1, 0, kThem));
        advance(1.8);
    };
    play(sameNames,
         {{"dealt", [] {}, {"Your opponent is thinking\u2026", "상대: 생각 중\u2026"}},
          {"raise",
           [&] { turn(snapshot(46, 49, 4, 1, 0, kMe), kThem, 3); },
           {"Your opponent raises by 3 \u00b7 Your turn", "상대: 3칩 레이즈 \u00b7 내 차례"}}});
}

// A line too wide for the table (a long name, a long result) is drawn
// smaller so that all of it shows; a short one at its own size.
TEST_F(StatusLineTest, ALongLineIsDrawnSmallerToFitTheTable) {
    ZBStatusLine* line = layer->getStatusLine();
    const auto drawnWidth = [line] {
        return line->getLabel()->getContentSize().width * line->getLabel()->getScale();
    };
    line->showWin(false, 80, 2);
    EXPECT_EQ(line->getLabel()->getScale(), 1);
    line->setOpponentName("A player with a very long Bluetooth device name");
    line->showFold(false, ZBStatusLine::Fold::Ace);
    line->showWin(false, 80, 2);
    EXPECT_LT(line->getLabel()->getScale(), 1);
    // Within the table's frame, which runs about 50 points in from each side.
    EXPECT_LE(drawnWidth(), 900.5f);
    EXPECT_GT(drawnWidth(), 850);
}

// A link gone quiet: the line says so over what happens meanwhile, then
// shows the latest of it once the link is back; a lost link wins.
TEST_F(StatusLineTest, ASilentLinkIsSaidUntilItIsBack) {
    ZBStatusLine* line = layer->getStatusLine();
    for (bool korean : {false, true}) {
        SCOPED_TRACE(korean);
        ZBText::setLanguageType(korean ? ZBText::kLanguageKorean : 0);
        EXPECT_EQ(ZBTableText::reconnecting(), korean ? "다시 연결하는 중…" : "Reconnecting…");
        line->showDeal(true);
        const std::string dealt = line->getString();
        line->showReconnecting(true);
        EXPECT_EQ(line->getString(), ZBTableText::reconnecting());
        line->showDraw(4);  // meanwhile
        EXPECT_EQ(line->getString(), ZBTableText::reconnecting());
        line->showReconnecting(false);
        EXPECT_NE(line->getString(), dealt);
        EXPECT_NE(line->getString(), ZBTableText::reconnecting());
        EXPECT_FALSE(line->getString().empty());
    }
    ZBText::setLanguageType(0);
    line->showReconnecting(true);
    line->showDisconnect();
    EXPECT_EQ(line->getString(), ZBTableText::connectionLost());
    line->showReconnecting(false);
    line->showReconnecting(true);
    EXPECT_EQ(line->getString(), ZBTableText::connectionLost());
}

}  // namespace

namespace {
// Against the computer the choose-first offer is a race against its
// thinking time: the line counts the seconds and a bar under the cards
// shrinks, until a card is picked.
class ChooseCountdownTest : public StatusLineTest {
  protected:
    ChooseCountdownTest() { opponent = ZBStatistics::kComputerNormal; }
    engine::Node* bar() const { return layer->getChildByTag(998); }
};
}  // namespace

TEST_F(ChooseCountdownTest, TheComputersPickIsCountedDownUntilACardIsPicked) {
    offer(0);
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(status(), "Pick a card: the joker bets first \u00b7 3 s, then CPU picks");
    advance(1.05);
    EXPECT_EQ(status(), "Pick a card: the joker bets first \u00b7 2 s, then CPU picks");
    EXPECT_NEAR(bar()->getScaleX(), 2.0 / 3, 0.03);
    advance(1);
    EXPECT_EQ(status(), "Pick a card: the joker bets first \u00b7 1 s, then CPU picks");
    tap(engine::Vec2(340, 960));  // the player picks in time: the countdown stops
    EXPECT_EQ(bar(), nullptr);
    chooseResult(kMe, 0, kMe);
    advance(1.5);
    EXPECT_EQ(status(), "You picked the joker \u00b7 You bet first");

    // The computer's pick ends it too, and on a table with another player
    // there is no race and no countdown.
    restart();
    offer(0);
    advance(3);
    chooseResult(kThem, 1, kMe);
    EXPECT_EQ(bar(), nullptr);
    opponent = ZBStatistics::kBluetooth;
    restart();
    offer(0);
    EXPECT_EQ(bar(), nullptr);
    EXPECT_EQ(status(), "Pick a card: the joker bets first");
}

// What a bet amount is called: a call with every chip left is all in, as
// the bet panel and the status line say.
TEST(BetKindTest, EachAmountIsNamedByWhatItDoes) {
    using K = ZBTableText::BetKind;
    const struct {
        int amount, call, chips;
        K kind;
    } cases[] = {
        {0, 0, 10, K::Check},  {3, 3, 10, K::Call}, {5, 3, 10, K::Raise},
        {10, 3, 10, K::AllIn}, {5, 5, 5, K::AllIn}, {4, 9, 4, K::AllIn},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZBTableText::kindOf(c.amount, c.call, c.chips), c.kind)
            << c.amount << " " << c.call << " " << c.chips;
}
