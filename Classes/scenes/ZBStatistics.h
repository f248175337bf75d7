// The player's record over many games, kept apart by opponent: games and
// matches won and lost, the longest run of games won, the biggest pot won.
// A value type; where it is kept between runs is a ZBStatisticsStore's
// business.
#pragma once

#include <map>
#include <string>

#include "game/ZBJson.h"

// The counts against one opponent.
struct ZBStatisticsTally {
    int gamesWon = 0, gamesLost = 0;
    int gamesAbandoned = 0;  // cut short: the other side went away mid-game
    int matchesWon = 0, matchesLost = 0, matchesDrawn = 0;
    int streak = 0;  // games won in a row, up to now
    int longestStreak = 0;
    int biggestPot = 0;  // chips of the largest pot the player took

    bool operator==(const ZBStatisticsTally& o) const;
    bool isEmpty() const { return *this == ZBStatisticsTally(); }
};

class ZBStatistics {
  public:
    // Opponent keys: the computer by level, and a player on another device.
    static constexpr const char* kComputerNormal = "computer-normal";
    static constexpr const char* kComputerExpert = "computer-expert";
    static constexpr const char* kBluetooth = "bluetooth";
    static constexpr const char* kComputerPrefix = "computer-";
    // Counts stop here instead of overflowing.
    static constexpr int kMaxCount = 1000000000;
    // A file naming more opponents, or longer keys, is not ours.
    static constexpr size_t kMaxOpponents = 16;
    static constexpr size_t kMaxKeyLength = 32;

    enum class Outcome { Won, Lost, Drawn };

    // The key of the computer at a level ("normal", "expert").
    static std::string computerAt(const std::string& level) { return kComputerPrefix + level; }
    // Whether a text can be an opponent key: 1 to kMaxKeyLength of a-z, 0-9, '-'.
    static bool isOpponentKey(const std::string& key);

    // pot: the chips the winner took (not read for a loss or a draw).
    void recordMatch(const std::string& opponent, Outcome outcome, int pot);
    void recordGame(const std::string& opponent, bool won);
    // A game that ended without a winner, its link lost: neither won nor
    // lost, and it leaves the streak as it was.
    void recordAbandoned(const std::string& opponent);

    // The tally against the opponent; all zero when none was kept.
    ZBStatisticsTally get(const std::string& opponent) const;
    const std::map<std::string, ZBStatisticsTally>& getTallies() const { return tallies_; }
    bool operator==(const ZBStatistics& o) const { return tallies_ == o.tallies_; }

    // The record as a compact JSON object, and back: false (out unchanged)
    // when the value is not such a record, with counts that cannot be.
    std::string toJson() const;
    static bool fromJson(const rapidjson::Value& value, ZBStatistics* out);

    // The statistics window's text in the current language: the computer's
    // levels in order, then Bluetooth games.
    std::string describe() const;

  private:
    std::map<std::string, ZBStatisticsTally> tallies_;
};
