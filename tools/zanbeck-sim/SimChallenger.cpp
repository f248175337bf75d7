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
    model = ZBOpponentModel();
    return true;
}

void SimChallenger::observeMessage(int32_t code, const rapidjson::Value& message) {
    const int them = ZBGameInfo::otherOf(myIndex);
    ZBOpponentMemory* memory = ZBOpponentMemory::getCurrent();
    if (code == kServerCodeChooseFirst) {
        const rapidjson::Value* players = zbjson::findMember(message, "players");
        if (!players || !players->IsArray()) return;
        for (const rapidjson::Value& player : players->GetArray()) {
            int32_t index = -1;
            std::string name;
            if (zbjson::readInt(player, "index", index) && index != myIndex &&
                zbjson::readString(player, "name", name))
                key = memoryKey(name);
        }
        ZBOpponentModel kept;
        if (memory && memory->load(key, kept)) model = kept;
    } else if (code == kServerCodeDrawCard) {
        int32_t stackCard = -1, opponentCard = -1;
        zbjson::readInt(message, "stack_card", stackCard);
        zbjson::readInt(message, myIndex == 0 ? "player2" : "player1", opponentCard);
        count.onDeal(stackCard, opponentCard);
        model.forgetMatch();
    } else if (code == kServerCodeTurn) {
        int32_t bettor = -1, coin = 0;
        zbjson::readInt(message, "bet_player", bettor);
        zbjson::readInt(message, "bet_coin", coin);
        if (bettor != them) return;
        const int call = ZBBetLimits::getMinBetCoin(gameInfo, them);
        model.observe(ZBOpponentModel::situationOf(call), ZBOpponentModel::moveOf(coin, call));
    } else if (code == kServerCodeMatchResult) {
        int32_t folder = kNoUser, action = 0, cards[2] = {-1, -1};
        zbjson::readInt(message, "fold_user", folder);
        zbjson::readInt(message, "action", action);
        zbjson::readInt(message, "player1", cards[0]);
        zbjson::readInt(message, "player2", cards[1]);
        if (action == kActionFold && folder == them) {
            const int call = ZBBetLimits::getMinBetCoin(gameInfo, them);
            model.observe(ZBOpponentModel::situationOf(call), ZBOpponentModel::kFold);
        }
        count.see(cards[0]);
        count.see(cards[1]);
        const int32_t mine = cards[myIndex == 0 ? 0 : 1];
        if (mine < 0 || mine >= ZBCardRank::kDeckSize) {
            model.forgetMatch();
            return;
        }
        model.learn(ZBCardRank::getCardNum(mine));
        if (memory) memory->save(key, model);
    }
}

ZBBetPlanner::RankOdds SimChallenger::ownCardOdds() const {
    ZBBetPlanner::RankOdds odds{};
    float total = 0;
    for (int rank = 0; rank < ZBCardCount::kRanks; ++rank) {
        odds[rank] = float(count.unseen(rank)) * model.likelihoodOfMatch(rank);
        total += odds[rank];
    }
    if (total <= 0) {
        for (int rank = 0; rank < ZBCardCount::kRanks; ++rank) {
            odds[rank] = float(count.unseen(rank));
            total += odds[rank];
        }
    }
    for (float& o : odds) o = total > 0 ? o / total : 0;
    return odds;
}

int SimChallenger::calcBetAction(int& amount) {
    const int opponentCard = gameInfo.cardOf(ZBGameInfo::otherOf(myIndex));
    if (opponentCard < 0 || opponentCard >= ZBCardRank::kDeckSize) return kDecisionCall;
    const ZBBetPlanner::Spot spot = ZBBetPlanner::spotOf(gameInfo, myIndex);
    const ZBBetPlanner::Worth worth(kDrift, spot.myChips);
    const ZBBetPlanner::Values values = ZBBetPlanner::evaluate(spot, ownCardOdds(), model, worth);
    const auto best = std::max_element(values.bets.begin(), values.bets.end());
    if (values.fold > *best) return kDecisionFold;
    const int index = int(best - values.bets.begin());
    if (index == 0) return kDecisionCall;
    amount = spot.minimum + index;
    return kDecisionRaise;
}

}  // namespace zbsim
