// Texts a changed copy of the game could send a guest as its host: each
// number at the edge of the game's range and past it, members of the wrong
// type, and texts the JSON layer cannot give back. The guest's table stays
// bounded whatever it is sent: a text out of range is refused (told to the
// broken-text sink once, shown as a lost connection, and nothing after it
// is taken), any other is played, and no frame holds more on the table than
// a game of 100 chips could.
#include <climits>
#include <string>
#include <vector>

#include "PlayTableTest.h"
#include "player/ZBBrokenTextSink.h"

namespace {

using zbtest::serverMessage;
using zbtest::snapshot;

class RecordingBrokenTexts : public ZBBrokenTextSink {
  public:
    void refused(const std::string& kind, const std::string& reason) override {
        lines.push_back(kind + ": " + reason);
    }
    std::vector<std::string> lines;
};

// Nodes under a node, itself included, and the actions they run.
struct Load {
    size_t nodes = 0, actions = 0;
};
Load loadOf(const engine::Node* node) {
    Load load{1, node->getNumberOfRunningActions()};
    for (const engine::Node* child : node->getChildren()) {
        const Load below = loadOf(child);
        load.nodes += below.nodes;
        load.actions += below.actions;
    }
    return load;
}

class HostileHostTest : public zbtest::PlayTableTest {
  protected:
    // What one match can put on the table at most: every chip as a coin in
    // the air at once, with the cards, labels and pictures of the layout.
    static constexpr size_t kMostNodes = 200;
    static constexpr size_t kMostActions = 200;

    void SetUp() override {
        services.brokenTexts = &broken;
        PlayTableTest::SetUp();
    }

    // Through the choose-first cards to a dealt match the opponent bets
    // first in: 49 chips and an ante of 1 each.
    void toDealtMatch() {
        toTable(kThem);
        deal(kDealt);
        advance(2);
        broken.lines.clear();
    }
    // Runs the seconds frame by frame, keeping the most the table held.
    Load runBounded(double seconds) {
        Load most;
        for (double t = 0; t < seconds; t += kFrame) {
            frame();
            const Load now = loadOf(director()->getRunningScene());
            most.nodes = std::max(most.nodes, now.nodes);
            most.actions = std::max(most.actions, now.actions);
        }
        return most;
    }

    static constexpr double kFrame = 1.0 / 60;
    const ZBGameInfo kDealt = snapshot(49, 49, 1, 1, 0, kThem);
    RecordingBrokenTexts broken;
};

// A turn of the opponent's from the dealt match, its members given as text.
std::string turnText(const std::string& members) {
    return R"({"server_code":4,"server_time":1,)" + members + "}";
}
// The opponent's bet of coin from 49 chips and an ante, honestly counted.
std::string honestTurn(int coin) {
    return turnText(R"("bet_coin":)" + std::to_string(coin) + R"(,"bet_player":0,"player1_chip":)" +
                    std::to_string(49 - coin) + R"(,"player2_chip":49,"player1_bet":)" +
                    std::to_string(1 + coin) +
                    R"(,"player2_bet":1,"betting_player":1,"action":0,"carried_chip":0,"state":2)");
}
// The text with the value of its member key replaced.
std::string withMember(std::string text, const std::string& key, const std::string& value) {
    const size_t start = text.find("\"" + key + "\":") + key.size() + 3;
    const size_t end = text.find_first_of(",}", start);
    return text.replace(start, end - start, value);
}
std::string turnWith(const std::string& key, const std::string& value) {
    return withMember(honestTurn(3), key, value);
}
// A deal of the next match and a fold of the dealt one.
std::string dealWith(const std::string& key, const std::string& value) {
    return withMember(zbtest::dealMessage(1, kCardClubs2, snapshot(48, 48, 1, 1, 0, 0)), key,
                      value);
}
std::string resultWith(const std::string& key, const std::string& value) {
    return withMember(R"({"server_code":3,"win_user":1,"fold_user":0,"player1":2,"player2":3,)"
                      R"("player1_chip":49,"player2_chip":51,"player1_bet":0,"player2_bet":0,)"
                      R"("betting_player":0,"action":1,"carried_chip":0,"state":3})",
                      key, value);
}

TEST_F(HostileHostTest, EveryNumberOutOfRangeIsRefusedAndTheTableStaysBounded) {
    const std::string kMax = std::to_string(INT_MAX), kMin = std::to_string(INT_MIN);
    struct Case {
        const char* what;
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        // the bet itself
        {"no chips", honestTurn(0), false},
        {"all in", honestTurn(49), false},
        {"beyond the stack", turnWith("bet_coin", "50"), true},
        {"two thousand million coins", turnWith("bet_coin", "2000000000"), true},
        {"a negative bet", turnWith("bet_coin", "-1"), true},
        {"the least integer", turnWith("bet_coin", kMin), true},
        {"more than the bet now", turnWith("bet_coin", "5"), true},
        {"a bet as text", turnWith("bet_coin", "\"3\""), false},  // no coin, no harm
        {"a bet past 32 bits", turnWith("bet_coin", "2147483648"), false},
        // the counts around it
        {"a hundred thousand chips", turnWith("player1_chip", "100000"), true},
        {"the most chips", turnWith("player2_chip", kMax), true},
        {"negative chips", turnWith("player2_chip", "-1"), true},
        {"more chips than the game", turnWith("player2_chip", "52"), true},
        {"a negative bet held", turnWith("player2_bet", "-1"), true},
        {"a carried pot past the game", turnWith("carried_chip", "101"), true},
        {"chips as a double", turnWith("player2_chip", "49.0"), false},
        // seats, outcomes and states
        {"nobody bet", turnWith("bet_player", "2"), true},
        {"a third bettor", turnWith("bet_player", "-1"), true},
        {"a turn for a third seat", turnWith("betting_player", "7"), true},
        {"an unknown outcome", turnWith("action", "3"), true},
        {"an unknown state", turnWith("state", "99"), true},
        {"a state as an array", turnWith("state", "[2]"), false},
        // the deal
        {"the last card", dealWith("player1", "53"), false},
        {"the face-down picture dealt", dealWith("player1", "54"), true},
        {"a card past the deck", dealWith("player1", kMax), true},
        {"the whole stack", dealWith("stack_card", "54"), false},
        {"a stack of the most cards", dealWith("stack_card", kMax), true},
        {"a stack below nothing", dealWith("stack_card", "-2"), true},
        {"a deal of a hundred thousand chips", dealWith("player2_chip", "100000"), true},
        // the result and the messages around the match
        {"an honest fold", resultWith("win_user", "1"), false},
        {"a fourth winner", resultWith("win_user", "3"), true},
        {"a folder below nobody", resultWith("fold_user", "-1"), true},
        {"a revealed card past the deck", resultWith("player2", kMax), true},
        {"a finish for nobody known", serverMessage(5, {{"win_user", 9}, {"state", 4}}), true},
        {"a seat of five", serverMessage(6, {{"user_index", 5}}), true},
        {"a second offer, whatever it holds",
         R"({"server_code":0,"players":[],"joker":2,"state":1})", false},
        {"a pick of a third card",
         serverMessage(1, {{"user_index", 0}, {"selected_index", 2}, {"first_player", 0}}), true},
        // texts the JSON layer cannot give back are no texts at all
        {"a bet past a double", turnWith("bet_coin", "1.8e308"), false},
        {"a name of half a surrogate",
         R"({"server_code":0,"players":[{"name":"\uDFAA","index":0}],"joker":0,"state":1})", false},
        {"a text ending inside a character",
         R"({"server_code":4,"bet_coin":3,"x":"ab)"
         "\xF4",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        toDealtMatch();
        receive(c.text);
        const Load most = runBounded(8);
        EXPECT_LE(most.nodes, kMostNodes);
        EXPECT_LE(most.actions, kMostActions);
        EXPECT_EQ(broken.lines.size(), c.refused ? 1u : 0u);
        EXPECT_EQ(windows().size(), c.refused ? 1u : 0u);
        // After a refusal nothing is taken, not even a lost link again;
        // after any other text a lost link still shows.
        if (c.refused) receive(honestTurn(3));
        receive(R"({"server_code":7})");
        runBounded(1);
        EXPECT_EQ(windows().size(), 1u);
        EXPECT_EQ(broken.lines.size(), c.refused ? 1u : 0u);
    }
}

// Texts an honest host sends once, sent again and again, leave no more on
// a still table than one of each: the offer and its result are shown once,
// nothing after the end of the game, and one lost link.
TEST_F(HostileHostTest, RepeatedTextsDoNotPileUp) {
    const std::string offer = R"({"server_code":0,"players":[],"joker":0,"state":1})";
    const std::string pick = serverMessage(
        1, {{"user_index", 0}, {"selected_index", 0}, {"first_player", 0}, {"state", 1}});
    const std::string result = resultWith("win_user", "1");
    const std::string finish = serverMessage(5, {{"win_user", 1}, {"state", 4}});
    const std::string lost = R"({"server_code":7})";
    const struct {
        const char* what;
        std::vector<std::string> once, again;
    } cases[] = {
        {"offers", {}, {offer}},
        {"picks that keep the choosing state", {offer}, {pick}},
        {"results after the end", {offer, pick, result, finish}, {result, finish}},
        {"lost links", {}, {lost}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        for (const std::string& text : c.once) receive(text);
        for (const std::string& text : c.again) receive(text);
        runBounded(10);
        const size_t settled = loadOf(director()->getRunningScene()).nodes;
        for (int i = 0; i < 50; ++i)
            for (const std::string& text : c.again) receive(text);
        runBounded(10);
        EXPECT_LE(loadOf(director()->getRunningScene()).nodes, settled);
        EXPECT_LE(windows().size(), 1u);
    }
}

TEST_F(HostileHostTest, AnOfferOfAJokerAtAThirdPlaceIsRefused) {
    receive(R"({"server_code":0,"players":[],"joker":2,"state":1})");
    runBounded(1);
    EXPECT_EQ(broken.lines.size(), 1u);
    EXPECT_EQ(windows().size(), 1u);
    EXPECT_EQ(layer->getChildByTag(ZBPlayLayer::kTagChooseFirstLeft), nullptr);
}

// The opponent's name is shown only as far as it is printable; one holding
// NUL is not taken, and one that shows nothing is the placeholder.
TEST_F(HostileHostTest, TheOpponentsNameIsShownPrintable) {
    const struct {
        const char* what;
        std::string name, shown;
    } cases[] = {
        {"a right-to-left override", R"(\u202Emv)", "mv"},
        {"zero-width spaces only", R"(\u200B\u200B)", "Your opponent"},
        {"a name holding NUL", R"(a\u0000b)", "Your opponent"},
        {"248 wide letters", std::string(248, 'W'), std::string(15, 'W') + "\u2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        receive(R"({"server_code":0,"players":[{"name":")" + c.name +
                R"(","index":0}],"joker":0,"state":1})");
        advance(0.5);
        EXPECT_EQ(labelsShowing(c.shown), 1);
        for (engine::Node* child : layer->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label && label->getString() == c.shown) {
                EXPECT_LE(label->getContentSize().width * label->getScaleX(), 720);
            }
        }
        EXPECT_TRUE(broken.lines.empty());
        EXPECT_TRUE(windows().empty());
    }
}

}  // namespace
