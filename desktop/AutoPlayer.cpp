#include "AutoPlayer.h"

#include <cstdio>

#include "100VEK/VEKMenuItem.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBText.h"
#include "scenes/ZBWindowLayer.h"

AutoPlayer::AutoPlayer(unsigned seed) : random(seed) {}

double AutoPlayer::pauseBefore(Control control) {
    switch (control) {
        case Control::SingleGame:
            return kStartPause;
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

std::optional<AutoPlayer::Control> AutoPlayer::decide() {
    using S = ScreenControls;
    if (!S::table()) {
        // On the title: one game, then done.
        if (result) {
            done = true;
            return std::nullopt;
        }
        if (!started && S::isReachable(Control::SingleGame)) return Control::SingleGame;
        return std::nullopt;
    }
    if (S::isReachable(Control::WindowButton)) return Control::WindowButton;

    if (const auto panel = S::panel()) {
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
    const std::optional<Control> wanted = decide();
    if (wanted != planned) {
        planned = wanted;
        if (wanted) plannedAt = gameTime + pauseBefore(*wanted);
    }
    if (!planned || gameTime + engine::Action::TIME_EPSILON < plannedAt) return;
    const Control control = *planned;
    planned.reset();
    if (control == Control::WindowButton) noteResult();
    if (!ScreenControls::press(control)) return;
    if (control == Control::SingleGame) started = true;
}

void AutoPlayer::noteResult() {
    const ZBPlayLayer* table = ScreenControls::table();
    const ZBWindowLayer* window = ScreenControls::window();
    if (!table || !window) return;
    result = Result{window->getTitleLabel()->getString() == ZBText::getWin(), table->getMyCoin(),
                    table->getFriendCoin()};
}

std::string AutoPlayer::describeResult() const {
    if (!result) return "no result";
    char line[128];
    std::snprintf(line, sizeof(line), "winner: %s; chips: player %d, computer %d",
                  result->playerWon ? "player" : "computer", result->playerChips,
                  result->computerChips);
    return line;
}
