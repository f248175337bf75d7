// The record of one game as one side played it, in JSON Lines a person can
// read: a header line (the program's version, the language, the opponent,
// the seat's name, the seed where there is one, when it began), then one line
// a text that side's controller received ("in") or sent ("out"), with its
// game time in seconds since the game began ("t") and, for a text that came
// between two frames rather than within one, "after_frame": true. It is
// written as the game goes, so a record may end anywhere; a damaged last line
// is cut off on reading. A record is data only: every field is checked and
// nothing in it names a file or anything to run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GameRecord {
    static constexpr const char* kKind = "zanbeck-game";
    // The format this version writes and the newest it reads.
    static constexpr int kFormat = 1;
    // Bounds of what is read: a long game has a few hundred texts of a few
    // hundred bytes each.
    static constexpr size_t kMaxBytes = 8 * 1024 * 1024;
    static constexpr size_t kMaxLineBytes = 128 * 1024;
    static constexpr size_t kMaxTextBytes = 64 * 1024;  // a wire text, as the radio carries
    static constexpr size_t kMaxEntries = 100000;
    static constexpr size_t kMaxNameBytes = 256;
    static constexpr double kMaxSeconds = 86400;  // a day of game time

    struct Header {
        std::string version;   // of the program that played
        std::string language;  // "ko", "en" or "ru"
        std::string opponent;  // a statistics key ("computer-normal", "bluetooth"); may be empty
        // The seats' names the table showed in place of the server's (a
        // Bluetooth game's device names); empty where it had none.
        std::string name, opponentName;
        std::string started;  // UTC, "2026-12-31T06:30:00Z"
        std::optional<int64_t> seed;
        double clock = 0;  // the program's game time when the game began
    };
    struct Entry {
        double time = 0;  // seconds since the game began
        bool sent = false;
        bool afterFrame = false;
        std::string text;
    };
    // What the record tells of the game, from the recorded side.
    struct Summary {
        int myIndex = -1;
        std::string opponentName;
        enum class Result { None, Won, Lost } result = Result::None;
        enum class Ending { Finished, Disconnected, CutShort } ending = Ending::CutShort;
        // Time of every deal, in order.
        std::vector<double> deals;
        // Both cards of every match that ended, by user index.
        struct Match {
            int cards[2];
            int winner;
        };
        std::vector<Match> matches;
    };

    Header header;
    std::vector<Entry> entries;
    bool cut = false;  // a damaged last line was cut off

    // The lines as written, each with its newline.
    static std::string headerLine(const Header& header);
    static std::string entryLine(const Entry& entry);

    // Reads a whole record; false, with why in error, for one that cannot be
    // replayed (not a record, from a newer version, damaged before its last
    // line, a field out of range).
    static bool parse(const std::string& text, GameRecord* out, std::string* error);
    // The same from a file (a regular file of at most kMaxBytes).
    static bool load(const std::string& path, GameRecord* out, std::string* error);

    Summary summarize() const;
};
