// The sounds the table asks for at each event of a match, recorded by a test
// sink instead of being heard.
#include <map>
#include <vector>

#include "PlayTableTest.h"
#include "scenes/ZBSound.h"
#include "support/SoundSink.h"

namespace {

using zbtest::snapshot;

using Counts = std::map<ZBSoundEffect, int>;
constexpr ZBSoundEffect kDeal = ZBSoundEffect::Deal, kCoin = ZBSoundEffect::Coin,
                        kFlip = ZBSoundEffect::Flip, kTurn = ZBSoundEffect::MyTurn,
                        kWin = ZBSoundEffect::Win, kLose = ZBSoundEffect::Lose;

class PlaySoundTest : public zbtest::PlayTableTest {
  protected:
    void SetUp() override {
        services.sound = &sound;
        PlayTableTest::SetUp();
    }
    // A match the player bets first in and wins at the showdown: antes, his
    // bet of 3, the opponent's call of 3, then the result.
    void playMatch() {
        toTable(kMe);
        sink.take();
        ZBGameInfo info = snapshot(49, 49, 1, 1, 0, kMe);
        deal(info);
        advance(1.8);
        // The antes, the deal, the opponent's card turned up, the buttons.
        EXPECT_EQ(sink.take(), (Counts{{kCoin, 2}, {kDeal, 1}, {kFlip, 1}, {kTurn, 1}}));

        tapBet();
        tapStepUp();
        tapStepUp();
        tapOk();
        advance(1);
        EXPECT_EQ(sink.take(), (Counts{{kCoin, 3}}));

        info.player2Chip -= 3;
        info.player2Bet += 3;
        info.player1Chip -= 3;
        info.player1Bet += 3;
        info.bettingPlayer = kThem;
        turn(info, kThem, 3);
        advance(1);
        EXPECT_EQ(sink.take(), (Counts{{kCoin, 3}}));

        ZBGameInfo result = info;
        result.player1Card = kCardClubs2;
        result.player2Card = kCardClubsAce;
        result.player1Chip = 45;
        result.player2Chip = 55;
        result.action = 2;
        matchResult(result, kMe, kNoUser);
        advance(3);
        // The player's card turns over, the pot of 8 comes to him.
        EXPECT_EQ(sink.take(), (Counts{{kFlip, 1}, {kCoin, 8}}));
    }

    zbtest::SoundSink sink;
    ZBSound sound{sink};
};

TEST_F(PlaySoundTest, EachEventOfAMatchAsksForItsSound) {
    offer(0);
    tap(engine::Vec2(340, 960));  // the player picks the left card
    EXPECT_EQ(sink.take(), (Counts{{kFlip, 1}}));
    chooseResult(kMe, 0, kMe);
    advance(1);
    EXPECT_EQ(sink.take(), (Counts{{kFlip, 1}}));  // the other card
    restart();
    playMatch();
}

TEST_F(PlaySoundTest, TheEndWindowSoundsTheWinOrTheLoss) {
    for (int winner : {kMe, kThem}) {
        SCOPED_TRACE(winner == kMe ? "won" : "lost");
        if (winner == kThem) restart();
        toTable(kMe);
        deal(snapshot(49, 49, 1, 1, 0, kThem));
        advance(1.8);
        ZBGameInfo result = snapshot(winner == kMe ? 0 : 100, winner == kMe ? 100 : 0, 0, 0);
        result.action = 2;
        matchResult(result, winner, kNoUser);
        finish(winner);
        sink.take();
        advance(8);
        const Counts heard = sink.take();
        EXPECT_EQ(heard.count(winner == kMe ? kWin : kLose), 1u);
        EXPECT_EQ(heard.count(winner == kMe ? kLose : kWin), 0u);
    }
}

TEST_F(PlaySoundTest, MutedTableAsksForNothing) {
    sound.setMuted(true);
    toTable(kMe);
    deal(snapshot(49, 49, 1, 1, 0, kMe));
    advance(1.8);
    EXPECT_TRUE(sink.played.empty());
    sound.setMuted(false);
    tapBet();
    tapOk();
    advance(1);
    EXPECT_EQ(sink.take(), (Counts{{kCoin, 1}}));
}

}  // namespace
