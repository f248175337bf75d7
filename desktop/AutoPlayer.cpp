#include "AutoPlayer.h"

#include <cstdio>

#include "100VEK/VEKMenuItem.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "player/ZBGameController.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBText.h"
#include "scenes/ZBWindowLayer.h"

AutoPlayer::AutoPlayer(unsigned seed, Game game, int games)
    : random(seed), game(game), games(games) {}

double AutoPlayer::pauseBefore(Control control) {
    switch (control) {
        case Control::SingleGame:
        case Control::BluetoothGame:
            return kStartPause;
        case Control::LobbyHost:
        case Control::LobbyGuest:
        case Control::LobbyStart:
        case Control::HostRow1:
            return kLobbyPause;
        case Control::PanelUp:
        case Control::PanelDown:
            return kStepPause;
        case Control::PanelOk:
            return kConfirmPause;
        case Control::WindowButton:
            return kEndPause;
        default:
            return kDecidePause;
    }
}

std::optional<AutoPlayer::Control> AutoPlayer::decideInLobby() const {
    using S = ScreenControls;
    if (game == Game::BluetoothHost) {
        // Start once the guest is in the room.
        if (S::isReachable(Control::LobbyStart))
            return S::roomRows() >= 2 ? std::optional<Control>(Control::LobbyStart) : std::nullopt;
        if (S::isReachable(Control::LobbyHost)) return Control::LobbyHost;
        return std::nullopt;
    }
    // A listed host is joined first, even if the guest button can still be pressed.
    if (S::isReachable(Control::HostRow1)) return Control::HostRow1;
    if (S::isReachable(Control::LobbyGuest)) return Control::LobbyGuest;
    return std::nullopt;  // in the room: the host starts
}

std::optional<AutoPlayer::Control> AutoPlayer::decide() {
    using S = ScreenControls;
    if (S::lobby()) return game == Game::Single ? std::nullopt : decideInLobby();
    if (!S::table()) {
        // Back on the title after a game: count it, then start the next. A
        // game cut short (the other device went away) ends the run: there is
        // no result to give, and nobody to play the next one with.
        if (started && onTable) {
            // Both flags are needed: started is set while the title is still up, so without
            // onTable the game would count as over before its table appeared.
            started = onTable = false;
            done = !result || ++gamesPlayed >= games;
        }
        const Control start = game == Game::Single ? Control::SingleGame : Control::BluetoothGame;
        if (!done && !started && S::isReachable(start)) return start;
        return std::nullopt;
    }
    if (started) onTable = true;
    if (S::isReachable(Control::WindowButton)) {
        // The other device may quit first and its link close before this
        // side's end window shows: wait for it rather than leave on the
        // disconnect window.
        const ZBGameController* controller = S::table()->getController();
        if (!result && controller && controller->getGameState() == kGameStateFinish)
            return std::nullopt;
        return Control::WindowButton;
    }

    if (const auto panel = S::panel()) {
        // Drawn once per panel, since a new draw each frame would move the target while the taps
        // approach it. With a target of 3 and an amount of 1, if each tap adds 1, PanelUp is
        // pressed twice and then PanelOk, taking at least 0.1 + 0.1 + 0.5 = 0.7 s.
        if (!betTarget) {
            const bool call = std::bernoulli_distribution(kCallChance)(random);
            betTarget = call ? panel->min
                             : std::uniform_int_distribution<int>(panel->min, panel->max)(random);
        }
        if (panel->amount < *betTarget) return Control::PanelUp;
        if (panel->amount > *betTarget) return Control::PanelDown;
        return Control::PanelOk;
    }
    betTarget.reset();

    if (S::isReachable(Control::ChooseLeft) && S::isReachable(Control::ChooseRight)) {
        if (!cardChoice) {
            cardChoice = std::bernoulli_distribution(0.5)(random) ? Control::ChooseLeft
                                                                  : Control::ChooseRight;
        }
        return cardChoice;
    }
    cardChoice.reset();

    if (S::isReachable(Control::Bet) && S::isReachable(Control::Fold)) {
        if (!turnChoice) {
            turnChoice =
                std::bernoulli_distribution(kFoldChance)(random) ? Control::Fold : Control::Bet;
        }
        return turnChoice;
    }
    turnChoice.reset();
    return std::nullopt;
}

void AutoPlayer::step(double gameTime) {
    if (done) return;
    // Must come before decide(), which reads result to tell whether the end window may be closed.
    noteResult();
    const std::optional<Control> wanted = decide();
    // The same wish keeps its running deadline; a different one starts a new pause, and none
    // cancels the tap.
    if (wanted != planned) {
        planned = wanted;
        if (wanted) plannedAt = gameTime + pauseBefore(*wanted);
    }
    // The tolerance lets a tap go on its due frame when summed frame times fall a hair short.
    if (!planned || gameTime + engine::Action::TIME_EPSILON < plannedAt) return;
    const Control control = *planned;
    // Cleared even if the press fails, so the next tap, on the same control or another, waits out
    // a full pause.
    planned.reset();
    if (!ScreenControls::press(control)) return;
    if (control == Control::SingleGame || control == Control::BluetoothGame) {
        started = true;
        // A result left from the last game would make noteResult() return early and miss this
        // one's.
        result.reset();
    }
}

void AutoPlayer::noteResult() {
    if (!result) result = readResult(ScreenControls::table());
}

std::optional<AutoPlayer::Result> AutoPlayer::readResult(const ZBPlayLayer* table) {
    if (!table) return std::nullopt;
    for (const engine::Node* child : table->getChildren()) {
        auto* window = dynamic_cast<const ZBWindowLayer*>(child);
        if (!window || !window->isVisible()) continue;
        const std::string& title = window->getTitleLabel()->getString();
        if (title != ZBText::getWin() && title != ZBText::getLose()) continue;
        return Result{title == ZBText::getWin(), table->getMyCoin(), table->getFriendCoin()};
    }
    return std::nullopt;
}

std::string AutoPlayer::describeResult() const {
    return describe(result, game == Game::Single);
}

std::string AutoPlayer::describe(const std::optional<Result>& result, bool computer) {
    if (!result) return "no result";
    const char* opponent = computer ? "computer" : "opponent";
    char line[128];
    std::snprintf(line, sizeof(line), "winner: %s; chips: player %d, %s %d",
                  result->playerWon ? "player" : opponent, result->playerChips, opponent,
                  result->opponentChips);
    return line;
}
