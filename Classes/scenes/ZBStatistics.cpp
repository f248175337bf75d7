#include "scenes/ZBStatistics.h"

#include <algorithm>
#include <vector>

#include "scenes/ZBText.h"

namespace {

// The tally's fields by their keys in the file: one table for writing and
// reading.
const struct Field {
    // Renaming a key makes files with the old name read as zero for that field. A field without a
    // row here is neither saved nor compared, and isEmpty would overlook it.
    const char* key;
    int ZBStatisticsTally::*member;
} kFields[] = {
    {"games_won", &ZBStatisticsTally::gamesWon},
    {"games_lost", &ZBStatisticsTally::gamesLost},
    {"games_abandoned", &ZBStatisticsTally::gamesAbandoned},
    {"matches_won", &ZBStatisticsTally::matchesWon},
    {"matches_lost", &ZBStatisticsTally::matchesLost},
    {"matches_drawn", &ZBStatisticsTally::matchesDrawn},
    {"streak", &ZBStatisticsTally::streak},
    {"longest_streak", &ZBStatisticsTally::longestStreak},
    {"biggest_pot", &ZBStatisticsTally::biggestPot},
};
constexpr const char* kOpponentsKey = "opponents";

void countUp(int& count) {
    if (count < ZBStatistics::kMaxCount) ++count;
}

bool readTally(const rapidjson::Value& value, ZBStatisticsTally* tally) {
    if (!value.IsObject()) return false;
    for (const Field& f : kFields) {
        int32_t n = 0;
        // A missing field is a zero: files written before it existed.
        if (zbjson::findMember(value, f.key) && !zbjson::readInt(value, f.key, n)) return false;
        // n keeps its zero when the key is missing, so that case passes here too.
        if (n < 0 || n > ZBStatistics::kMaxCount) return false;
        tally->*f.member = n;
    }
    // Counting keeps this order, because a win raises the streak and gamesWon together. A streak
    // of 3, longest 4, with 5 games won passes; a streak of 5 with longest 4 is refused.
    return tally->streak <= tally->longestStreak && tally->longestStreak <= tally->gamesWon;
}

// The heading of one opponent's part of the window.
std::string heading(const std::string& key) {
    if (key == ZBStatistics::kBluetooth) return ZBText::getStatisticsBluetooth();
    const std::string level = key.substr(std::string(ZBStatistics::kComputerPrefix).size());
    return ZBText::getStatisticsComputer(level);
}

// Where an opponent's part stands: the computer's levels from the easiest,
// then Bluetooth.
int rank(const std::string& key) {
    if (key == ZBStatistics::kComputerNormal) return 0;
    if (key == ZBStatistics::kComputerExpert) return 1;
    if (key == ZBStatistics::kBluetooth) return 3;
    // Another level falls between expert and Bluetooth.
    return 2;
}

}  // namespace

bool ZBStatisticsTally::operator==(const ZBStatisticsTally& o) const {
    return std::all_of(std::begin(kFields), std::end(kFields),
                       [&](const Field& f) { return this->*f.member == o.*f.member; });
}

bool ZBStatistics::isOpponentKey(const std::string& key) {
    return !key.empty() && key.size() <= kMaxKeyLength &&
           std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
           });
}

void ZBStatistics::recordMatch(const std::string& opponent, Outcome outcome, int pot) {
    // The first result against an opponent creates an all-zero tally here.
    ZBStatisticsTally& t = tallies_[opponent];
    if (outcome == Outcome::Won) {
        countUp(t.matchesWon);
        // The pot is capped like the counts, or readTally would refuse the saved record. A smaller
        // pot leaves the old maximum.
        t.biggestPot = std::min(kMaxCount, std::max(t.biggestPot, pot));
    } else {
        countUp(outcome == Outcome::Lost ? t.matchesLost : t.matchesDrawn);
    }
}

void ZBStatistics::recordGame(const std::string& opponent, bool won) {
    ZBStatisticsTally& t = tallies_[opponent];
    if (!won) {
        countUp(t.gamesLost);
        // Only the current run ends; longestStreak keeps its value.
        t.streak = 0;
        return;
    }
    countUp(t.gamesWon);
    countUp(t.streak);
    // Must follow the streak's own count: with both at 4, a win makes the streak 5 and then the
    // longest 5.
    t.longestStreak = std::max(t.longestStreak, t.streak);
}

void ZBStatistics::recordAbandoned(const std::string& opponent) {
    countUp(tallies_[opponent].gamesAbandoned);
}

ZBStatisticsTally ZBStatistics::get(const std::string& opponent) const {
    const auto it = tallies_.find(opponent);
    // Looks up with find, so asking about an unknown opponent adds no entry.
    return it == tallies_.end() ? ZBStatisticsTally() : it->second;
}

std::string ZBStatistics::toJson() const {
    zbjson::ObjectWriter writer;
    writer.beginObject(kOpponentsKey);
    for (const auto& [key, tally] : tallies_) {
        writer.beginObject(key.c_str());
        for (const Field& f : kFields) writer.add(f.key, tally.*f.member);
        writer.endObject();
    }
    writer.endObject();
    return writer.finish();
}

bool ZBStatistics::fromJson(const rapidjson::Value& value, ZBStatistics* out) {
    const rapidjson::Value* opponents = zbjson::findMember(value, kOpponentsKey);
    if (!opponents || !opponents->IsObject() || opponents->MemberCount() > kMaxOpponents)
        return false;
    // Filled apart from out, so a bad entry late in the list leaves the caller's record untouched.
    ZBStatistics read;
    for (const auto& member : opponents->GetObject()) {
        // The explicit length keeps a zero character inside a name, which isOpponentKey then
        // refuses instead of seeing a shortened key.
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        ZBStatisticsTally tally;
        // RapidJSON keeps repeated member names, so a second entry for the same opponent has to be
        // caught here.
        if (!isOpponentKey(key) || read.tallies_.count(key) || !readTally(member.value, &tally))
            return false;
        read.tallies_[key] = tally;
    }
    *out = read;
    return true;
}

std::string ZBStatistics::describe() const {
    std::map<std::string, ZBStatisticsTally> shown = tallies_;
    // Both ways of playing are always listed, played or not.
    shown.emplace(kComputerNormal, ZBStatisticsTally());
    shown.emplace(kBluetooth, ZBStatisticsTally());
    std::vector<std::string> keys;
    for (const auto& entry : shown) keys.push_back(entry.first);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    std::string text;
    for (const std::string& key : keys) {
        const ZBStatisticsTally& t = shown[key];
        if (!text.empty()) text += "\n\n";
        text += heading(key);
        if (t.isEmpty()) {
            text += "\n" + ZBText::getStatisticsNone();
            continue;
        }
        text += "\n" + ZBText::getStatisticsGames(t.gamesWon, t.gamesLost);
        if (t.gamesAbandoned > 0) text += "\n" + ZBText::getStatisticsAbandoned(t.gamesAbandoned);
        text += "\n" + ZBText::getStatisticsMatches(t.matchesWon, t.matchesLost, t.matchesDrawn);
        text += "\n" + ZBText::getStatisticsStreak(t.longestStreak);
        text += "\n" + ZBText::getStatisticsBiggestPot(t.biggestPot);
    }
    return text;
}
