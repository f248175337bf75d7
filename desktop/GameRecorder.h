// The desktop's record store: every game the player plays is recorded into a
// file of its own in the state folder's "games/" (GameRecord's format),
// appended and flushed text by text, and the folder keeps only the last
// kMaxGames games within kMaxFolderBytes, the oldest going first. A run the
// player does not play records only into the one file it was given.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameRecord.h"
#include "scenes/ZBGameRecordStore.h"

class GameRecorder : public ZBGameRecordStore {
  public:
    static constexpr const char* kFolderName = "games";
    static constexpr const char* kSuffix = ".jsonl";
    static constexpr size_t kMaxGames = 200;
    static constexpr uint64_t kMaxFolderBytes = 20 * 1024 * 1024;

    struct Settings {
        std::string version;          // the program's
        std::optional<int64_t> seed;  // the run's, when it was given
        // Where the run records: true for the games folder (the player's own
        // games), false for file only (a run nobody plays), or for nothing
        // when file is empty.
        bool inFolder = true;
        std::string file;
        // Replays a record; what choosing a game in the statistics window
        // does. None: games cannot be replayed from there.
        std::function<bool(const std::string& path)> replay;
    };

    explicit GameRecorder(Settings settings);

    std::unique_ptr<ZBGameControllerListener> beginGame(const Game& game) override;
    std::vector<Entry> listGames(size_t max) override;
    bool replayGame(size_t index) override;

    // Called as each frame has been run: a text that comes before the next
    // frame is marked as coming between frames.
    void frameDone();

    // "$XDG_STATE_HOME/zanbeck/games"; empty without a state folder.
    static std::string folder();
    // The records in the folder, the newest first.
    static std::vector<std::string> records(const std::string& folder);
    // Removes the oldest records until at most maxGames are left holding at
    // most maxBytes together; never keep.
    static void prune(const std::string& folder, size_t maxGames, uint64_t maxBytes,
                      const std::string& keep = "");

  private:
    Settings settings_;
    unsigned long frameDone_ = ~0ul;  // the director's frame count then
    int games_ = 0;                   // recorded in this run
};
