#include "scenes/ZBText.h"

#include "engine/Device.h"

// The one language is numbered as the platform numbers it.
static_assert(VekLanguage::kEnglish == engine::Device::LANGUAGE_ENGLISH);
static_assert(VekLanguage::kRussian == engine::Device::LANGUAGE_RUSSIAN);
static_assert(VekLanguage::kKorean == engine::Device::LANGUAGE_KOREAN);

namespace {
// "1 game", "2 games".
std::string counted(int n, const char* one, const char* many) {
    // Only exactly 1 takes the singular, so zero gives "0 games".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string ZBText::getTitle() {
    return pick({"Zanbeck", "Zanbeck"});
}

std::string ZBText::getSingleGame() {
    return pick({"Single Game", "싱글 게임"});
}

std::string ZBText::getBluetoothGame() {
    return pick({"Bluetooth Game", "블루투스 게임"});
}

std::string ZBText::getGameRules() {
    return pick({"Game Rules", "게임 방법"});
}

std::string ZBText::getGameRule1() {
    return pick({"You can see the other player's card, but you can't see your own.",
                 "자신의 카드는 볼수 없고 상대방 카드만 본 후에 승부를 합니다."});
}

std::string ZBText::getGameRule2() {
    // One text serves both languages, so a change to the order shows in both.
    static const char* const order = "A > K > Q > J > 10 > 9 > 8 > 7 > 6 > 5 > 4 > 3 > 2 > joker";
    return pick({order, order});
}

std::string ZBText::getGameRule3() {
    // The first two literals join into one English text; the comma after them starts the Korean
    // one.
    return pick(
        {"When you have an Ace card, If you fold, you must pay the 10 chips to the other "
         "player.",
         "A카드를 들고 있을때 승부를 포기하면 패널티로 상대방에게 칩 10개를 지불합니다."});
}

std::string ZBText::getGameRule4() {
    return pick({"When you have an joker card, If you fold, you will win the match.",
                 "joker 카드를 들고 있을때 승부를 포기하면 그 승부에서 승리합니다."});
}

std::string ZBText::getGameRule5() {
    return pick({"if you get all chips of the other player, You will win the game ",
                 "상대방이 칩을 모두 잃으면 게임에서 승리합니다."});
}

std::string ZBText::getGameRule6() {
    return pick({"The standard 52-card and two joker cards are used.",
                 "52개의 기본카드와 joker 카드 두장을 사용합니다."});
}

std::string ZBText::getGameRuleText() {
    // Each rule picks its language itself, so only the blank lines are added here.
    return getGameRule1() + "\n\n" + getGameRule2() + "\n\n" + getGameRule3() + "\n\n" +
           getGameRule4() + "\n\n" + getGameRule5() + "\n\n" + getGameRule6();
}

std::string ZBText::getClose() {
    return pick({"Close", "닫기"});
}

std::string ZBText::getBet() {
    return pick({"Bet", "베팅"});
}

std::string ZBText::getFold() {
    return pick({"Fold", "폴드"});
}

std::string ZBText::getDisconnect() {
    return pick({"Disconnectd", "연결 끊김"});
}

std::string ZBText::getWin() {
    return pick({"WIN", "승리"});
}

std::string ZBText::getLose() {
    return pick({"LOSE", "패배"});
}

std::string ZBText::getNewCards() {
    return pick({"New cards", "새 카드"});
}

std::string ZBText::getStatistics() {
    return pick({"Statistics", "통계"});
}

namespace {
// A level's name in the current language; another level keeps its own.
std::string levelName(const std::string& level) {
    // The level is compared as the code used in the opponent keys, never as a translated word.
    if (level == "normal") return ZBText::pick({"normal", "보통"});
    if (level == "expert") return ZBText::pick({"expert", "고수"});
    // A level "hard" would show as "Against the computer (hard)" in English.
    return level;
}
}  // namespace

std::string ZBText::getStatisticsComputer(const std::string& level) {
    return pick({"Against the computer", "컴퓨터 상대"}) + " (" + levelName(level) + ")";
}

std::string ZBText::getComputerLevel(const std::string& level) {
    // The colon and space belong to the label, so the level name follows directly.
    return pick({"Computer: ", "컴퓨터: "}) + levelName(level);
}

std::string ZBText::getStatisticsBluetooth() {
    return pick({"Over Bluetooth", "블루투스 대전"});
}

std::string ZBText::getStatisticsNone() {
    return pick({"No games yet", "아직 기록이 없습니다"});
}

std::string ZBText::getStatisticsGames(int won, int lost) {
    const std::string w = std::to_string(won), l = std::to_string(lost);
    // The joined strings are temporaries that last until the end of this statement, and pick
    // copies the chosen one before that. Storing the c_str pointers in a Text for later use would
    // leave them dangling. With 3 won and 1 lost the line is "Games: 3 won, 1 lost".
    return pick({"Games", "게임"}) + ": " +
           pick({(w + " won, " + l + " lost").c_str(), (w + "승 " + l + "패").c_str()});
}

std::string ZBText::getStatisticsAbandoned(int games) {
    return pick({"Games cut short", "중단된 게임"}) + ": " +
           pick(
               {counted(games, "game", "games").c_str(), (std::to_string(games) + "게임").c_str()});
}

std::string ZBText::getStatisticsMatches(int won, int lost, int drawn) {
    const std::string w = std::to_string(won), l = std::to_string(lost), d = std::to_string(drawn);
    // Both versions are built and one is used; the same lifetime rule applies to their pointers.
    return pick({"Matches", "판"}) + ": " +
           pick({(w + " won, " + l + " lost, " + d + " drawn").c_str(),
                 (w + "승 " + l + "패 " + d + "무").c_str()});
}

std::string ZBText::getStatisticsStreak(int games) {
    // Only the English version needs counted; the Korean one has the same ending for every number.
    return pick({"Longest winning streak", "최다 연승"}) + ": " +
           pick(
               {counted(games, "game", "games").c_str(), (std::to_string(games) + "게임").c_str()});
}

std::string ZBText::getStatisticsBiggestPot(int chips) {
    // The Korean number stands between two words, so that version is built separately: 12 gives
    // "12 chips" or "칩 12개".
    return pick({"Biggest pot won", "가장 큰 판돈"}) + ": " +
           pick({counted(chips, "chip", "chips").c_str(),
                 ("칩 " + std::to_string(chips) + "개").c_str()});
}

std::string ZBText::getRecordedGames() {
    return pick({"Last games (choose one to replay it)", "최근 게임 (선택하면 다시 봅니다)"});
}

std::string ZBText::getRecordResult(bool won) {
    return won ? pick({"won", "승리"}) : pick({"lost", "패배"});
}

std::string ZBText::getRecordEnding(int how) {
    switch (how) {
        case 0:
            return pick({"played to the end", "끝까지 진행"});
        case 1:
            return pick({"link lost", "연결 끊김"});
        case 2:
            return pick({"cut short", "중단됨"});
        default:
            return pick({"record damaged", "기록 손상"});
    }
}

std::string ZBText::getReplayOver() {
    return pick({"End of the record", "기록의 끝"});
}

std::string ZBText::getReplayCards() {
    return pick({"Every match's cards", "모든 판의 카드"});
}

std::string ZBText::getReplayCardsLegend() {
    return pick({"yours - the opponent's", "나 - 상대"});
}

std::string ZBText::getReplayMatch(int number, const std::string& mine, const std::string& theirs,
                                   int outcome) {
    const std::string n = std::to_string(number) + ". ";
    const std::string result = outcome > 0   ? pick({"won", "승"})
                               : outcome < 0 ? pick({"lost", "패"})
                                             : pick({"draw", "무"});
    return n + mine + " - " + theirs + "   " + result;
}
