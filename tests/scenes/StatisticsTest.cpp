// The player's statistics: the record and its file form, the title's button
// and window, and what the table counts as a match and a game end.
#include <algorithm>
#include <string>

#include "PlayTableTest.h"
#include "engine/Label.h"
#include "scenes/ZBGameRecordStore.h"
#include "scenes/ZBStatisticsStore.h"
#include "scenes/ZBStatusLine.h"
#include "scenes/ZBTableText.h"
#include "scenes/ZBTopLayer.h"

namespace {

using Outcome = ZBStatistics::Outcome;
using zbtest::snapshot;

// Keeps the record in memory in place of a file. load hands out a copy, so what the game counts
// comes back to the test through save alone.
class MemoryStore : public ZBStatisticsStore {
  public:
    ZBStatistics load() override { return record; }
    void save(const ZBStatistics& r) override {
        record = r;
        ++saves;
    }
    ZBStatistics record;
    // Tells a write from no write, which record alone cannot: saving the same values again would
    // leave it equal.
    int saves = 0;
};

// Reads a record from its file form. The && stops at text that is not JSON, so fromJson is not
// given a document that failed to parse. ok must point to a bool, as it is written without a
// check; when it ends up false the returned record means nothing.
ZBStatistics parsed(const std::string& text, bool* ok) {
    rapidjson::Document doc;
    ZBStatistics record;
    *ok = zbjson::parse(text, doc) && ZBStatistics::fromJson(doc, &record);
    return record;
}

TEST(StatisticsRecordTest, CountsStreaksAndPotsPerOpponent) {
    ZBStatistics s;
    const std::string normal = ZBStatistics::kComputerNormal;
    s.recordMatch(normal, Outcome::Won, 12);
    s.recordMatch(normal, Outcome::Won, 7);
    s.recordMatch(normal, Outcome::Lost, 30);  // a lost pot is not the player's
    s.recordMatch(normal, Outcome::Drawn, 0);
    for (bool won : {true, true, false, true}) s.recordGame(normal, won);
    s.recordGame(ZBStatistics::computerAt("expert"), false);
    s.recordMatch(ZBStatistics::kBluetooth, Outcome::Won, 3);

    const ZBStatisticsTally t = s.get(normal);
    EXPECT_EQ(t.matchesWon, 2);
    EXPECT_EQ(t.matchesLost, 1);
    EXPECT_EQ(t.matchesDrawn, 1);
    EXPECT_EQ(t.biggestPot, 12);
    EXPECT_EQ(t.gamesWon, 3);
    EXPECT_EQ(t.gamesLost, 1);
    EXPECT_EQ(t.streak, 1);
    EXPECT_EQ(t.longestStreak, 2);
    EXPECT_EQ(s.get(ZBStatistics::kComputerExpert).gamesLost, 1);
    EXPECT_EQ(s.get(ZBStatistics::kComputerExpert).streak, 0);
    EXPECT_EQ(s.get(ZBStatistics::kBluetooth).biggestPot, 3);
    EXPECT_TRUE(s.get("computer-nobody").isEmpty());

    // A game cut short is neither won nor lost, and leaves the streak alone.
    s.recordGame(ZBStatistics::kBluetooth, true);
    s.recordAbandoned(ZBStatistics::kBluetooth);
    const ZBStatisticsTally b = s.get(ZBStatistics::kBluetooth);
    EXPECT_EQ(b.gamesAbandoned, 1);
    EXPECT_EQ(b.gamesWon + b.gamesLost, 1);
    EXPECT_EQ(b.streak, 1);

    bool ok = false;
    EXPECT_EQ(parsed(s.toJson(), &ok), s);
    EXPECT_TRUE(ok);
}

TEST(StatisticsRecordTest, CountsStopAtTheirLimit) {
    bool ok = false;
    // Starts exactly at the limit, which the file form still accepts. The streak, the longest
    // streak and the games won are equal because a streak above the longest, or a longest above
    // the games won, would be refused.
    ZBStatistics s = parsed(
        "{\"opponents\":{\"bluetooth\":{\"games_won\":1000000000,\"streak\":1000000000,"
        "\"longest_streak\":1000000000,\"matches_lost\":1000000000}}}",
        &ok);
    ASSERT_TRUE(ok);
    // One more win would make 1000000001. A count that went past the limit would be saved in a
    // form that the next load refuses.
    s.recordGame(ZBStatistics::kBluetooth, true);
    s.recordMatch(ZBStatistics::kBluetooth, Outcome::Lost, 0);
    // Twice the limit still fits a 32-bit int, so this checks the cap and not an overflow. The
    // file gave no pot, so the comparison starts from 0.
    s.recordMatch(ZBStatistics::kBluetooth, Outcome::Won, 2000000000);
    const ZBStatisticsTally t = s.get(ZBStatistics::kBluetooth);
    EXPECT_EQ(t.gamesWon, ZBStatistics::kMaxCount);
    EXPECT_EQ(t.longestStreak, ZBStatistics::kMaxCount);
    EXPECT_EQ(t.matchesLost, ZBStatistics::kMaxCount);
    EXPECT_EQ(t.biggestPot, ZBStatistics::kMaxCount);
}

TEST(StatisticsRecordTest, FileFormsThatCannotBeARecordAreRefused) {
    std::string many;
    // Seventeen different keys, computer-0 to computer-16, so that a duplicate cannot be the
    // reason for the refusal. The inner parentheses make a std::string first; without them two
    // character pointers would be added, which does not compile.
    for (int i = 0; i < 17; ++i)
        many += (i ? "," : "") + ("\"computer-" + std::to_string(i)) + "\":{}";
    const struct {
        const char* what;
        // A std::string and not a pointer, because the last case is put together at run time from
        // many.
        std::string text;
        bool ok;
    } cases[] = {
        {"empty record", "{\"opponents\":{}}", true},
        {"missing fields are zero", "{\"opponents\":{\"bluetooth\":{\"games_lost\":2}}}", true},
        {"unknown fields are kept out", "{\"opponents\":{},\"later\":[1]}", true},
        {"no opponents", "{}", false},
        {"opponents not an object", "{\"opponents\":[]}", false},
        {"tally not an object", "{\"opponents\":{\"bluetooth\":3}}", false},
        {"negative count", "{\"opponents\":{\"bluetooth\":{\"games_won\":-1}}}", false},
        {"count of another type", "{\"opponents\":{\"bluetooth\":{\"games_won\":\"3\"}}}", false},
        {"fractional count", "{\"opponents\":{\"bluetooth\":{\"games_won\":1.5}}}", false},
        {"count past the limit", "{\"opponents\":{\"bluetooth\":{\"matches_won\":1000000001}}}",
         false},
        {"streak longer than the longest",
         "{\"opponents\":{\"bluetooth\":{\"games_won\":3,\"streak\":2,\"longest_streak\":1}}}",
         false},
        {"longest streak above the games won",
         "{\"opponents\":{\"bluetooth\":{\"games_won\":1,\"longest_streak\":2}}}", false},
        {"key of another shape", "{\"opponents\":{\"Computer Normal\":{}}}", false},
        {"duplicate key", "{\"opponents\":{\"bluetooth\":{},\"bluetooth\":{}}}", false},
        {"too many opponents", "{\"opponents\":{" + many + "}}", false},
    };
    for (const auto& c : cases) {
        bool ok = false;
        parsed(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << c.what;
    }
}

TEST(StatisticsRecordTest, WindowTextListsEachOpponentInBothLanguages) {
    ZBStatistics s;
    s.recordMatch(ZBStatistics::kComputerNormal, Outcome::Won, 1);
    s.recordMatch(ZBStatistics::kComputerNormal, Outcome::Lost, 0);
    s.recordGame(ZBStatistics::kComputerNormal, true);
    s.recordGame(ZBStatistics::kComputerExpert, false);
    ZBText::setLanguageType(0);
    EXPECT_EQ(s.describe(),
              "Against the computer (normal)\n"
              "Games: 1 won, 0 lost\n"
              "Matches: 1 won, 1 lost, 0 drawn\n"
              "Longest winning streak: 1 game\n"
              "Biggest pot won: 1 chip\n\n"
              "Against the computer (expert)\n"
              "Games: 0 won, 1 lost\n"
              "Matches: 0 won, 0 lost, 0 drawn\n"
              "Longest winning streak: 0 games\n"
              "Biggest pot won: 0 chips\n\n"
              "Over Bluetooth\n"
              "No games yet");
    ZBText::setLanguageType(ZBText::kLanguageKorean);
    EXPECT_EQ(ZBStatistics().describe(),
              "컴퓨터 상대 (보통)\n아직 기록이 없습니다\n\n블루투스 대전\n아직 기록이 없습니다");
    EXPECT_EQ(s.describe().substr(0, s.describe().find("\n\n")),
              "컴퓨터 상대 (보통)\n게임: 1승 0패\n판: 1승 1패 0무\n최다 연승: 1게임\n"
              "가장 큰 판돈: 칩 1개");
    // Games cut short have a line of their own, shown once there are any.
    s.recordAbandoned(ZBStatistics::kComputerNormal);
    EXPECT_NE(s.describe().find("게임: 1승 0패\n중단된 게임: 1게임\n판:"), std::string::npos);
    ZBText::setLanguageType(0);
    EXPECT_NE(s.describe().find("Games: 1 won, 0 lost\nGames cut short: 1 game\nMatches:"),
              std::string::npos);
    ZBText::setLanguageType(0);
}

// The window over a layer, or null.
ZBWindowLayer* windowOn(engine::Node* layer) {
    for (engine::Node* child : layer->getChildren())
        if (auto* w = dynamic_cast<ZBWindowLayer*>(child)) return w;
    return nullptr;
}

class StatisticsTitleTest : public zbtest::SceneTest {
  protected:
    ZBTopLayer* title() {
        ZBTopLayer::commandStart(services);
        frame();
        return dynamic_cast<ZBTopLayer*>(director()->getRunningScene()->getChildren().at(0));
    }
    MemoryStore store;
    ZBServices services;  // the title's; set before title()
};

TEST_F(StatisticsTitleTest, ButtonShowsTheKeptRecordOnlyWithAStore) {
    const engine::Vec2 button(980, 1480);
    tap(button);
    EXPECT_EQ(windowOn(title()), nullptr);  // no store, no button
    tap(button);
    frame();
    EXPECT_EQ(windowOn(director()->getRunningScene()->getChildren().at(0)), nullptr);

    store.record.recordGame(ZBStatistics::kComputerNormal, true);
    services.statistics = &store;
    ZBTopLayer* layer = title();
    tap(button);
    ZBWindowLayer* window = windowOn(layer);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTitleLabel()->getString(), "Statistics");
    EXPECT_EQ(window->getMessageLabel()->getString(), store.record.describe());
    EXPECT_EQ(window->getButton()->getLabel()->getString(), "Close");
    EXPECT_EQ(store.saves, 0);  // looking changes nothing
    tap(engine::Vec2(540, 180));
    EXPECT_EQ(windowOn(layer), nullptr);
}

void collectLabels(const engine::Node* node, std::vector<std::string>* texts) {
    if (auto* label = dynamic_cast<const engine::Label*>(node))
        texts->push_back(label->getString());
    for (const engine::Node* child : node->getChildren()) collectLabels(child, texts);
}

// The last recorded games, listed under the statistics; a tap on one asks
// the store to replay it.
class ListingStore : public ZBGameRecordStore {
  public:
    std::unique_ptr<ZBGameControllerListener> beginGame(const Game&) override { return nullptr; }
    std::vector<Entry> listGames(size_t max) override {
        asked = max;
        return games;
    }
    bool replayGame(size_t index) override {
        replayed.push_back(index);
        return true;
    }
    std::vector<Entry> games;
    size_t asked = 0;
    std::vector<size_t> replayed;
};

TEST_F(StatisticsTitleTest, TheLastGamesAreListedAndATapReplaysOne) {
    ListingStore games;
    games.games = {{"12-31 06:30", "Computer: expert", "won", "played to the end"},
                   {"12-31 06:10", "Ann", "", "link lost"}};
    services.statistics = &store;
    services.records = &games;
    ZBTopLayer* layer = title();
    tap(engine::Vec2(980, 1480));
    ASSERT_NE(windowOn(layer), nullptr);
    EXPECT_EQ(games.asked, 5u);
    std::vector<std::string> texts;
    collectLabels(windowOn(layer), &texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "12-31 06:30  Computer: expert  won  played to the end"),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "12-31 06:10  Ann  link lost"), texts.end());
    tap(engine::Vec2(540, 700 - 2 * 70));  // the second row
    EXPECT_EQ(games.replayed, std::vector<size_t>{1});
}

class StatisticsTableTest : public zbtest::PlayTableTest {
  protected:
    void SetUp() override {
        opponent = key;
        services.statistics = &store;
        PlayTableTest::SetUp();
    }
    // One match to its result, the player first with antes of 1.
    void resultOf(int winUser, int foldUser, int carried = 0) {
        toTable(kMe);
        ZBGameInfo info = snapshot(49, 49, 1, 1, 0, kMe);
        deal(info);
        advance(1.6);
        info.carriedChip = carried;
        info.action = foldUser == kNoUser ? 2 : 1;
        matchResult(info, winUser, foldUser);
    }
    MemoryStore store;
    std::string key = ZBStatistics::kComputerExpert;
};

// One win by a fold, one loss at a showdown and one match without a winner, which counts as drawn.
// Matches alone add no game, and a single tally shows that nothing went under another key.
TEST_F(StatisticsTableTest, EachResultCountsUnderTheTablesOpponent) {
    resultOf(kMe, kThem);
    resultOf(kThem, kNoUser);
    resultOf(kNoUser, kNoUser);
    const ZBStatisticsTally t = store.record.get(ZBStatistics::kComputerExpert);
    EXPECT_EQ(t.matchesWon, 1);
    EXPECT_EQ(t.matchesLost, 1);
    EXPECT_EQ(t.matchesDrawn, 1);
    EXPECT_EQ(t.biggestPot, 2);  // both antes
    EXPECT_EQ(t.gamesWon + t.gamesLost, 0);
    EXPECT_EQ(store.record.getTallies().size(), 1u);
}

TEST_F(StatisticsTableTest, TheEndWindowCountsTheGameOnce) {
    resultOf(kMe, kNoUser);
    finish(kMe);
    // Long enough for the end window to come up; the game is checked after it is there.
    advance(8);
    ASSERT_EQ(windows().size(), 1u);
    const ZBStatisticsTally t = store.record.get(ZBStatistics::kComputerExpert);
    EXPECT_EQ(t.gamesWon, 1);
    EXPECT_EQ(t.longestStreak, 1);
    // The end of the game adds a game but not a second match.
    EXPECT_EQ(t.matchesWon, 1);
}

TEST_F(StatisticsTableTest, ALostLinkCutsTheGameShortAndTheStatusLineSaysSo) {
    // The link goes while a match's result is still being shown: the steps
    // still under way do not talk over the lost link.
    resultOf(kMe, kThem);
    receive("{\"server_code\":7}");
    advance(8);
    EXPECT_EQ(layer->getStatusLine()->getString(), ZBTableText::connectionLost());
    ZBStatisticsTally t = store.record.get(ZBStatistics::kComputerExpert);
    EXPECT_EQ(t.gamesAbandoned, 1);
    EXPECT_EQ(t.gamesWon + t.gamesLost, 0);

    // A link lost after the game's end changes nothing: the game is counted.
    restart();
    store.record = ZBStatistics();
    resultOf(kMe, kNoUser);
    finish(kMe);
    receive("{\"server_code\":7}");
    advance(8);
    t = store.record.get(ZBStatistics::kComputerExpert);
    EXPECT_EQ(t.gamesAbandoned, 0);
    EXPECT_EQ(t.gamesWon, 1);
}

// The window at the end of a game, won or cut short, leads back to a title
// that still has the platform's store: its statistics button is there.
TEST_F(StatisticsTableTest, TheTitleAfterAGameStillShowsTheStatistics) {
    const std::function<void()> endings[] = {
        [this] { finish(kMe); },
        [this] { receive("{\"server_code\":7}"); },
    };
    for (const auto& end : endings) {
        restart();
        resultOf(kMe, kNoUser);
        end();
        advance(8);
        ASSERT_EQ(windows().size(), 1u);
        tapNode(windows()[0]->getButton());
        advance(1);
        auto* title = dynamic_cast<ZBTopLayer*>(director()->getRunningScene()->getChildren().at(0));
        ASSERT_NE(title, nullptr);
        tap(engine::Vec2(980, 1480));
        EXPECT_NE(windowOn(title), nullptr);
    }
}

TEST_F(StatisticsTableTest, ATableWithoutAnOpponentCountsNothing) {
    // SetUp has already copied the former key, so the table is started again after the change.
    key = "";
    restart();
    resultOf(kMe, kNoUser);
    finish(kMe);
    advance(8);
    // Counts writes instead of comparing records, so that even saving an unchanged record would
    // fail.
    EXPECT_EQ(store.saves, 0);
}

}  // namespace
