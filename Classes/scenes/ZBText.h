// Every text the game's own screens show, in Korean or English, chosen by the
// device language stored once at start-up (the one language of VekLanguage).
#pragma once

#include <cstdint>
#include <string>

#include "platform/VekLanguage.h"

class ZBText {
  public:
    // The platform's language code for Korean; every other code is English.
    static constexpr int32_t kLanguageKorean = VekLanguage::kKorean;

    ZBText() = delete;

    static void setLanguageType(int32_t languageCode) { VekLanguage::set(languageCode); }
    static int32_t getLanguageType() { return VekLanguage::get(); }

    static std::string getTitle();
    static std::string getSingleGame();
    static std::string getBluetoothGame();
    static std::string getGameRules();
    static std::string getGameRule1();
    static std::string getGameRule2();
    static std::string getGameRule3();
    static std::string getGameRule4();
    static std::string getGameRule5();
    static std::string getGameRule6();
    // The six rules in order, an empty line between two: the message of
    // every rules window.
    static std::string getGameRuleText();
    static std::string getClose();
    static std::string getBet();
    static std::string getFold();
    static std::string getDisconnect();
    static std::string getWin();
    static std::string getLose();
    static std::string getNewCards();

    // The statistics window (ZBStatistics::describe).
    static std::string getStatistics();
    // level: "normal", "expert", or another level's own name.
    static std::string getStatisticsComputer(const std::string& level);
    // The title's choice of the computer's level ("normal" or "expert").
    static std::string getComputerLevel(const std::string& level);
    static std::string getStatisticsBluetooth();
    static std::string getStatisticsNone();
    static std::string getStatisticsGames(int won, int lost);
    // Games that ended with the link lost, neither won nor lost.
    static std::string getStatisticsAbandoned(int games);
    static std::string getStatisticsMatches(int won, int lost, int drawn);
    static std::string getStatisticsStreak(int games);
    static std::string getStatisticsBiggestPot(int chips);
    // The statistics window's list of recorded games, and the replay.
    static std::string getRecordedGames();
    static std::string getRecordResult(bool won);
    // How a recorded game ended: 0 played to its end, 1 the link was lost,
    // 2 cut short, 3 a record that cannot be read.
    static std::string getRecordEnding(int how);
    static std::string getReplayOver();
    static std::string getReplayCards();
    static std::string getReplayCardsLegend();
    // One match of the replay's card list: both cards and who took it.
    static std::string getReplayMatch(int number, const std::string& mine,
                                      const std::string& theirs, int outcome);

    // A text in its languages, and the one for the language set.
    using Text = VekLanguage::Text;
    static std::string pick(const Text& text) { return VekLanguage::pick(text); }
};
