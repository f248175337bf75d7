// What the platform lends the game beyond the engine: its sounds, where it
// keeps the player's statistics, the computer's level and the games played,
// where refused texts are told and where the expert keeps what it learnt of
// its opponents. The program that owns them (the desktop's main, a tool, a
// test) hands them to the title, which hands them on to every game it
// starts. Nothing is owned: each must outlive the scenes made with it. A
// service left null (a phone, a bare test) is one the platform lacks, and
// the game goes without it.
#pragma once

#include "scenes/ZBComputerLevel.h"

class ZBBrokenTextSink;
class ZBGameRecordStore;
class ZBOpponentMemory;
class ZBSound;
class ZBStatisticsStore;

struct ZBServices {
    // Without it the game is silent and shows no sound button.
    ZBSound* sound = nullptr;
    // Without it nothing is counted and the title shows no statistics.
    ZBStatisticsStore* statistics = nullptr;
    // Without it every game is against normal and the title offers no
    // choice.
    ZBComputerLevel::Store* level = nullptr;
    // Without it nothing is recorded and the statistics list no games.
    ZBGameRecordStore* records = nullptr;
    ZBBrokenTextSink* brokenTexts = nullptr;  // hears of refused texts
    ZBOpponentMemory* opponents = nullptr;    // the expert's memory of opponents
};
