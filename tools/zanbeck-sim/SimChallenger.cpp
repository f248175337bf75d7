#include "SimChallenger.h"

#include <algorithm>

#include "game/ZBCardType.h"
#include "game/ZBJson.h"
#include "player/ZBOpponentMemory.h"

namespace zbsim {

SimChallenger* SimChallenger::create() {
    return engine::createAutoreleased<SimChallenger>();
}

bool SimChallenger::init() {
    if (!ZBAIBasic::init()) return false;
    for (ZBOpponentModel& m : models) m = ZBOpponentModel();
    return true;
}

void SimChallenger::observeMessage(const ZBTableMirror::Update& message) {
    const int them = ZBGameInfo::otherOf(getMyIndex());
    ZBOpponentMemory* memory = getOpponentMemory();
    if (message.code == kServerCodeChooseFirst) {
        if (!message.hasPlayers) return;
        if (message.namesOpponent) opponentName = message.opponentName;
        for (int n = 0; n < kMoveNumbers; ++n) {
            ZBOpponentModel kept;
            if (memory && memory->load(memoryKey(opponentName, n), kept)) models[n] = kept;
        }
    } else if (message.code == kServerCodeDrawCard) {
        for (ZBOpponentModel& m : models) m.forgetMatch();
        theirMoves = 0;
    } else if (message.code == kServerCodeTurn) {
        if (message.bettor != them) return;
        // The table still shows what the opponent bet on.
        const int call = getMirror().minBetOf(them);
        models[std::min(theirMoves++, kMoveNumbers - 1)].observe(
            ZBOpponentModel::situationOf(call), ZBOpponentModel::moveOf(message.coin, call));
    } else if (message.code == kServerCodeMatchResult) {
        if (message.info.action == kActionFold && message.folder == them) {
            const int call = getMirror().minBetOf(them);
            models[std::min(theirMoves, kMoveNumbers - 1)].observe(
                ZBOpponentModel::situationOf(call), ZBOpponentModel::kFold);
        }
        const int32_t mine = message.info.cardOf(getMyIndex());
        for (int n = 0; n < kMoveNumbers; ++n) {
            if (mine < 0 || mine >= ZBCardRank::kDeckSize) {
                models[n].forgetMatch();
                continue;
            }
            models[n].learn(ZBCardRank::getCardNum(mine));
            if (memory) memory->save(memoryKey(opponentName, n), models[n]);
        }
    }
}

ZBBetPlanner::RankOdds SimChallenger::ownCardOdds() const {
    // Each move number's table is a witness of its own: their likelihoods multiply.
    ZBCardCount::RankOdds fit{};
    for (int rank = 0; rank < ZBCardCount::kRanks; ++rank) {
        fit[rank] = 1;
        for (const ZBOpponentModel& m : models) fit[rank] *= m.likelihoodOfMatch(rank);
    }
    return getCardCount().ownCardOdds(fit);
}

int SimChallenger::calcBetAction(int& amount) {
    const int opponentCard = getGameInfo().cardOf(ZBGameInfo::otherOf(getMyIndex()));
    if (opponentCard < 0 || opponentCard >= ZBCardRank::kDeckSize) return kDecisionCall;
    const ZBBetPlanner::Spot spot = ZBBetPlanner::spotOf(getGameInfo(), getMyIndex());
    const ZBBetPlanner::Worth worth(kDrift, spot.myChips);
    // Its answer to a bet is the opponent's next move.
    const ZBOpponentModel& answers = models[std::min(theirMoves, kMoveNumbers - 1)];
    const ZBBetPlanner::Values values = ZBBetPlanner::evaluate(spot, ownCardOdds(), answers, worth);
    const auto best = std::max_element(values.bets.begin(), values.bets.end());
    if (values.fold > *best) return kDecisionFold;
    const int index = int(best - values.bets.begin());
    if (index == 0) return kDecisionCall;
    amount = spot.minimum + index;
    return kDecisionRaise;
}

}  // namespace zbsim
