// The desktop's side of watching a recorded game: puts a GameReplay on the
// stage, runs it after every frame, and gives it its keys (and on-screen
// buttons in a window): pause, the next move, back to the start of the
// match, faster, and every match's cards once the game is over. Faster and
// going back run frames of the replay without drawing them.
#pragma once

#include <string>

#include "GameRecord.h"
#include "scenes/ZBServices.h"

namespace engine {
struct KeyPress;
}  // namespace engine
class GameReplay;

class ReplaySession {
  public:
    // The speeds Faster goes through, over and over.
    static constexpr int kSpeeds[] = {1, 2, 4, 8};
    // The key table: what each key does, for --help.
    static const char* describeKeys();

    ReplaySession() = default;
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Reads the record at path and shows its replay in place of the running
    // scene; false, with one stderr line saying why, when it cannot.
    bool start(const std::string& path);
    // The same for a record read already.
    bool start(const GameRecord& record);
    // With controls on screen (a window) or without (headless pictures).
    void setButtons(bool shown) { buttons_ = shown; }
    // The platform's services, for the replayed table and the title after
    // it; not owned, they must outlive the replays.
    void setServices(const ZBServices& services) { services_ = services; }

    // After every frame.
    void afterFrame();
    // True when the key was the replay's (a key of the table itself does
    // nothing during a replay and is taken too).
    bool handleKey(const engine::KeyPress& key);

    // A replay is on the stage.
    bool isRunning() const;
    // The replay on the stage has shown all it has.
    bool isOver() const;
    GameReplay* getReplay() const { return replay_; }

    void togglePause();
    void nextMove();
    void backToMatchStart();
    void faster();
    bool showCards();
    bool isPaused() const { return paused_; }
    int getSpeed() const { return kSpeeds[speed_]; }

  private:
    // Runs undrawn frames of dt until the replay reaches time.
    void runTo(double time, double dt);
    void setReplay(GameReplay* replay);
    void addButtons();

    GameRecord record_;
    GameReplay* replay_ = nullptr;  // retained
    bool buttons_ = false;
    ZBServices services_;
    bool paused_ = false;
    size_t speed_ = 0;
    double target_ = -1;  // a time to run to, or none
    // The last drawn frame's step, and the game time after it.
    static constexpr double kMaxStep = 0.25;  // seconds, as the window loop cuts a stall
    double lastStep_ = 1.0 / 60.0;
    double seen_ = 0;
};
