// The autoplay player at the end of a Bluetooth game: the other device may
// quit first, and its closed link shows the disconnect window before this
// side's end window has come.
#include <functional>

#include "AutoPlayer.h"
#include "ScreenControls.h"
#include "scenes/PlayTableTest.h"

namespace {

using zbtest::snapshot;

class AutoPlayerTest : public zbtest::PlayTableTest {
  protected:
    // Frames, the player stepping after each, for the seconds or until the
    // condition holds.
    void play(AutoPlayer& player, double seconds, const std::function<bool()>& until = nullptr) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !(until && until()); ++i) {
            frame();
            player.step(now());
        }
    }
};

TEST_F(AutoPlayerTest, TheResultIsTheEndWindowsEvenWhenTheOtherSideLeavesFirst) {
    AutoPlayer player(1, AutoPlayer::Game::BluetoothGuest);
    toTable(kMe);
    deal(snapshot(49, 49, 1, 1, 0, kMe));
    advance(1.1);
    ZBGameInfo after = snapshot(0, 100, 0, 0);
    after.action = 2;
    after.player1Card = kCardClubs2;
    after.player2Card = kCardHeartsAce;
    matchResult(after, kMe, kNoUser);
    finish(kMe);
    receive("{\"server_code\":7}");  // the host has already gone
    ASSERT_EQ(windows().size(), 1u);
    // The disconnect window is not pressed while the end window is to come.
    play(player, AutoPlayer::kEndPause + 1);
    EXPECT_FALSE(player.getResult().has_value());
    ASSERT_NE(ScreenControls::table(), nullptr);
    // Once it shows, its result is noted and its button leads to the title.
    play(player, 10, [] { return ScreenControls::table() == nullptr; });
    EXPECT_EQ(ScreenControls::table(), nullptr);
    ASSERT_TRUE(player.getResult().has_value());
    EXPECT_TRUE(player.getResult()->playerWon);
    EXPECT_EQ(player.describeResult().rfind("winner: player; chips: player ", 0), 0u);
}

}  // namespace
