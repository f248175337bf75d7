// What the platform lends the game beyond the engine: where refused texts
// are told and where the expert keeps what it learnt of its opponents. The
// program that owns them (the desktop's main, a tool, a test) hands them to
// the title, which hands them on to every game it starts. Nothing is owned:
// each must outlive the scenes made with it. A service left null (a phone, a
// bare test) is one the platform lacks, and the game goes without it.
#pragma once

class ZBBrokenTextSink;
class ZBOpponentMemory;

struct ZBServices {
    ZBBrokenTextSink* brokenTexts = nullptr;  // hears of refused texts
    ZBOpponentMemory* opponents = nullptr;    // the expert's memory of opponents
};
