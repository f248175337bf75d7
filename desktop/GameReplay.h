// Plays a recorded game back on the play table the recorded side saw: the
// table's controller is fed the recorded server texts through a replay
// connection at their recorded game times (those that came within a frame
// from update(), those that came between two frames from afterFrame()), and
// the player's own recorded moves are made on the table as the player made
// them (a card picked, a fold, a bet confirmed on the bet panel), so that the
// cards, chips, status line and sounds come out as they did. The replay is a
// node of the play scene, after the table, and lives and dies with it.
#pragma once

#include <string>
#include <vector>

#include "GameRecord.h"
#include "engine/Node.h"
#include "scenes/ZBServices.h"

namespace engine {
class Scene;
}  // namespace engine
class ZBPlayLayer;
class ZBRemoteReplay;
namespace engine {
class TouchListener;
}  // namespace engine

class GameReplay : public engine::Node {
  public:
    // Seconds the end-of-record message waits after the last text of a game
    // cut short.
    static constexpr double kOverMessageDelay = 2.0;

    // A new scene with a new table replaying the record, and this replay on
    // it; null on failure. The table uses the platform's services (it
    // records nothing), and so does the title it leads back to.
    static engine::Scene* createScene(const GameRecord& record, GameReplay** replay = nullptr,
                                      const ZBServices& services = {});
    using engine::Node::init;
    bool init(const GameRecord& record);

    // On the stage the replay takes every touch meant for the table below
    // it: the recorded player's moves are the record's. A window on the
    // table (the end of the game, the cards) keeps its button.
    void onEnter() override;
    void onExit() override;
    ~GameReplay() override;
    // The texts that came within this frame.
    void update(float dt) override;
    // The texts that came between this frame and the next, and the player's
    // moves made then; call after every frame.
    void afterFrame();

    // Seconds of the game replayed so far.
    double getTime() const;
    // Every text delivered and every move made.
    bool isDelivered() const {
        return next_ >= record_.entries.size() && nextMove_ >= moves_.size();
    }
    // The replay has shown all it has: delivered, and the table is still or
    // shows its last window.
    bool isOver() const;
    // The time of the next text or move still to come; negative for none.
    double getNextTime() const;
    // The start of the match being replayed at time (a second before its
    // deal), or of the one before when time is within a second of it; 0
    // before the first.
    double getMatchStart(double time) const;
    // A window over the table listing every match's two cards; false before
    // the game is over.
    bool showCards();
    // While paused the table's windows take no touch either: the clock
    // stands still, and a scene changed now would wait for it.
    void setPaused(bool paused) { paused_ = paused; }

    // What the replayed controller sent, in order, and whether each matched
    // the record (its time stamps aside).
    const std::vector<std::string>& getSent() const { return sent_; }
    int getMismatches() const { return mismatches_; }
    const GameRecord& getRecord() const { return record_; }
    ZBPlayLayer* getTable() const { return table_; }

    // The record's texts with the wall-clock stamps ("device_time",
    // "server_time") taken out, for comparing two plays of one game.
    static std::string withoutStamps(const std::string& text);

  private:
    // A move of the player's own, made on the table at its time.
    struct Move {
        enum class Kind { Pick, Fold, Bet } kind;
        double time;
        int value;  // the position picked, or the chips bet
    };

    void deliverDue(bool betweenFrames);
    void makeMove(const Move& move);
    // The replayed controller sent a command.
    void onSent(const std::string& command);
    void showOver();
    // A message window is open on the table.
    bool hasWindow() const;

    GameRecord record_;
    GameRecord::Summary summary_;
    std::vector<Move> moves_;
    ZBPlayLayer* table_ = nullptr;      // the scene's, alive while this is
    ZBRemoteReplay* remote_ = nullptr;  // the table's
    size_t next_ = 0;                   // the next entry to deliver
    size_t nextMove_ = 0;
    size_t sentCount_ = 0;
    std::vector<std::string> sent_;
    int mismatches_ = 0;
    double zero_ = 0;  // game time when the replay began
    bool overShown_ = false;
    bool cardsShown_ = false;
    bool paused_ = false;
    engine::TouchListener* guard_ = nullptr;  // retained while on the stage
};
