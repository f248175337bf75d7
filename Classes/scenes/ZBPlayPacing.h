// The pace of the play table: how long each step of a match waits for the
// one before, and which reactions wait for the table to catch up. A link may
// hand over a deal and the texts that follow it in one frame, or a fold while
// the opponent's last bet is still flying in; those reactions wait here, in
// order, until the deal's cards have left the stack or the last bet coin has
// landed. The bet and fold buttons wait until the dealt cards are down.
#pragma once

#include <functional>
#include <vector>

#include "scenes/ZBMatchAnimations.h"

class ZBPlayPacing {
  public:
    // Seconds.
    static constexpr float kRevealOtherDelay = 0.3f;  // the other choose-first card
    static constexpr float kChooseShowTime = 2.0f;    // both choose-first cards face up
    static constexpr float kTableDelay = 0.5f;        // their fade to the stack
    static constexpr float kAnteToDealDelay = 1.0f;
    static constexpr float kRevealMyCardDelay = 1.0f;  // after the result
    static constexpr float kWinnerDelay = 1.0f;        // after the reveal
    static constexpr double kClearAfterTakeDelay = 2.0;
    // After the last match the end window waits until the cards have slid
    // off and the table is still, so that nothing moves over or under it.
    static constexpr float kEndWindowDelay = ZBMatchAnimations::kClearSlideTime + 0.3f;

    // From a confirmed bet of coins chips to its command: its coins have
    // landed by then.
    static float betCommandDelay(int coins);
    // From the winner's mark to the cleared table, for a pot of pot chips:
    // its coins have left by then.
    static float takeTime(int pot);

    // --- a deal and what follows it ----------------------------------------
    // A deal has arrived; until dealShown, reactions wait.
    void dealArrived() { dealPending = true; }
    // Runs show now, or keeps it for dealShown; true when kept.
    bool afterDeal(std::function<void()> show);
    // The deal's cards have left the stack: the reactions kept run, in order.
    void dealShown();

    // --- bet coins in flight --------------------------------------------------
    void betCoinsLaunched(int count) { betCoinsInFlight += count; }
    void betCoinLanded();
    // Keeps show until the last bet coin in flight has landed; true when
    // kept (false: none is in flight, the caller goes on).
    bool afterBetCoins(std::function<void()> show);

    // --- the controls ------------------------------------------------------------
    // A new deal starts to move; the controls come up when it has landed if
    // controlsDue. The number of the deal, for dealLanded.
    int dealStarted(bool controlsDue);
    // True when deal is still the latest and the controls are due.
    bool dealLanded(int deal);
    // The player's turn came: true when the controls may come up now;
    // otherwise they come up when the deal lands.
    bool turnCame();

  private:
    bool dealPending = false;
    std::vector<std::function<void()>> waitingForDeal;
    int betCoinsInFlight = 0;
    std::function<void()> waitingForBetCoins;
    bool landed = true;
    bool controlsDue = false;
    int dealsStarted = 0;
};
