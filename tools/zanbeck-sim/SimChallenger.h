// A challenger built to beat whatever it plays against by studying it: it
// counts the cards perfectly, tabulates its opponent's moves by the
// opponent's situation and the rank the opponent saw (its own card, shown
// when the match ends), reads from that table during a match which card
// the opponent's bets say it holds itself, predicts from it how the
// opponent answers each bet, values every outcome by the chance of winning
// the whole game, and always makes the single best move. What it learnt is
// kept in the installed ZBOpponentMemory under its own key, so it goes on
// learning from game to game.
#pragma once

#include <string>

#include "player/ZBAIBasic.h"
#include "player/ZBBetPlanner.h"
#include "player/ZBCardCount.h"
#include "player/ZBOpponentModel.h"

namespace zbsim {

class SimChallenger : public ZBAIBasic {
  public:
    // Its memory key for an opponent of that name.
    static std::string memoryKey(const std::string& opponentName) {
        return "challenger:" + opponentName;
    }
    // The edge the whole-game valuation assumes, as the expert's.
    static constexpr double kDrift = 0.12;

    static SimChallenger* create();
    bool init() override;
    int calcBetAction(int& amount) override;
    const ZBOpponentModel& getModel() const { return model; }

  protected:
    SimChallenger() = default;
    friend SimChallenger* engine::createAutoreleased<SimChallenger>();
    void observeMessage(int32_t code, const rapidjson::Value& message) override;

  private:
    ZBBetPlanner::RankOdds ownCardOdds() const;

    ZBCardCount count;
    ZBOpponentModel model;
    std::string key = memoryKey("");
};

}  // namespace zbsim
