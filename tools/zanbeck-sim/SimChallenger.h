// A challenger built to beat whatever it plays against by studying it: it
// counts the cards perfectly, tabulates its opponent's moves by the
// opponent's situation (the call it faced, and whether it was its first,
// second or a later move of the match) and the rank the opponent saw (its
// own card, shown when the match ends), reads from that table during a match which card
// the opponent's bets say it holds itself, predicts from it how the
// opponent answers each bet, values every outcome by the chance of winning
// the whole game, and always makes the single best move. What it learnt is
// kept in the ZBOpponentMemory it is given under its own key, so it goes on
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
    // Its memory key for an opponent of that name and the table of its
    // first, second or later moves.
    static constexpr int kMoveNumbers = 3;
    static std::string memoryKey(const std::string& opponentName, int moveNumber) {
        return "challenger:" + std::to_string(moveNumber) + ":" + opponentName;
    }
    // The edge the whole-game valuation assumes, as the expert's.
    static constexpr double kDrift = 0.12;

    static SimChallenger* create();
    bool init() override;
    int calcBetAction(int& amount) override;
    const ZBOpponentModel& getModel(int moveNumber) const { return models[moveNumber]; }

  protected:
    SimChallenger() = default;
    friend SimChallenger* engine::createAutoreleased<SimChallenger>();
    void observeMessage(const ZBTableMirror::Update& message) override;

  private:
    ZBBetPlanner::RankOdds ownCardOdds() const;

    ZBOpponentModel models[kMoveNumbers];
    int theirMoves = 0;  // in this match
    std::string opponentName;
};

}  // namespace zbsim
