#include "SimChallenger.h"

#include <algorithm>

#include "game/ZBBetLimits.h"
#include "game/ZBCardType.h"
#include "game/ZBJson.h"
#include "player/ZBOpponentMemory.h"

namespace zbsim {

SimChallenger* SimChallenger::create() {
    return engine::createAutoreleased<SimChallenger>();
}

bool SimChallenger::init() {
    if (!ZBAIBasic::init()) return false;
    count.reset();
    for (ZBOpponentModel& m : models) m = ZBOpponentModel();
    return true;
}

void SimChallenger::observeMessage(int32_t code, const ZBServerMessage& message) {
    const int them = ZBGameInfo::otherOf(myIndex);
    ZBOpponentMemory* memory = ZBOpponentMemory::getCurrent();
    if (code == kServerCodeChooseFirst) {
        if (!message.hasPlayers()) return;
        for (const ZBServerMessage::Player& player : message.getPlayers()) {
            const std::string& name = player.name;
            if (player.hasIndex && player.index != myIndex && player.hasName) opponentName = name;
        }
        for (int n = 0; n < kMoveNumbers; ++n) {
            ZBOpponentModel kept;
            if (memory && memory->load(memoryKey(opponentName, n), kept)) models[n] = kept;
        }
    } else if (code == kServerCodeDrawCard) {
        int32_t stackCard = -1, opponentCard = -1;
        message.get(ZBServerMessage::kStackCard, stackCard);
        message.get(myIndex == 0 ? ZBServerMessage::kPlayer2 : ZBServerMessage::kPlayer1,
                    opponentCard);
        count.onDeal(stackCard, opponentCard);
        for (ZBOpponentModel& m : models) m.forgetMatch();
        theirMoves = 0;
    } else if (code == kServerCodeTurn) {
        int32_t bettor = -1, coin = 0;
        message.get(ZBServerMessage::kBetPlayer, bettor);
        message.get(ZBServerMessage::kBetCoin, coin);
        if (bettor != them) return;
        const int call = ZBBetLimits::getMinBetCoin(gameInfo, them);
        models[std::min(theirMoves++, kMoveNumbers - 1)].observe(
            ZBOpponentModel::situationOf(call), ZBOpponentModel::moveOf(coin, call));
    } else if (code == kServerCodeMatchResult) {
        const ZBServerMessage::MatchEnd end = message.getMatchEnd();
        const int32_t folder = end.folder, action = end.action;
        const int32_t* cards = end.cards;
        if (action == kActionFold && folder == them) {
            const int call = ZBBetLimits::getMinBetCoin(gameInfo, them);
            models[std::min(theirMoves, kMoveNumbers - 1)].observe(
                ZBOpponentModel::situationOf(call), ZBOpponentModel::kFold);
        }
        count.see(cards[0]);
        count.see(cards[1]);
        const int32_t mine = cards[myIndex == 0 ? 0 : 1];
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
    return count.ownCardOdds(fit);
}

int SimChallenger::calcBetAction(int& amount) {
    const int opponentCard = gameInfo.cardOf(ZBGameInfo::otherOf(myIndex));
    if (opponentCard < 0 || opponentCard >= ZBCardRank::kDeckSize) return kDecisionCall;
    const ZBBetPlanner::Spot spot = ZBBetPlanner::spotOf(gameInfo, myIndex);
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
