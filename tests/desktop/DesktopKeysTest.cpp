// The desktop's keys on a running scene: they press the buttons as taps
// would (only those a tap could reach), pick the choose-first cards, step
// the bet panel, close windows and quit.
#include <functional>
#include <string>
#include <vector>

#include "100VEK/VEKMenuItem.h"
#include "DesktopKeys.h"
#include "QuitConfirmation.h"
#include "engine/Application.h"
#include "scenes/PlayTableTest.h"
#include "scenes/ZBSound.h"
#include "scenes/ZBStatisticsStore.h"
#include "scenes/ZBTopLayer.h"
#include "support/LevelStore.h"
#include "support/SoundSink.h"

namespace {

using zbtest::commandParam;
using zbtest::snapshot;

// What a key should do: whether it is handled and what holds afterwards.
struct Step {
    // This is the name handed to DesktopKeys, so the keypad's keys are written out in full, as in
    // "Keypad Enter".
    const char* key;
    bool handled;
    // It runs after a frame has passed, so it may look at effects that the scene applies only
    // then.
    std::function<bool()> then;
    // True stands for a key held down. It comes last with a default so that rows for a plain press
    // can leave it out.
    bool repeat = false;
};

// Keys go straight to the handler without a window or an event loop, while the inherited table
// scene moves on only when a test calls frame() or advance().
class DesktopKeysTest : public zbtest::PlayTableTest {
  protected:
    // No frame is run here: a test that checks what the scene does with the key must call frame()
    // itself.
    bool press(const std::string& name, bool repeat = false) {
        return keys.handle(engine::KeyPress{name, repeat});
    }
    // The handled result is checked before the frame and the condition after it. Rows build on one
    // another, since each starts from the state the row before it left, and a failed row does not
    // stop those after it.
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            EXPECT_EQ(press(s.key, s.repeat), s.handled) << s.key;
            frame();
            EXPECT_TRUE(s.then()) << s.key << (s.repeat ? " (repeat)" : "");
        }
    }
    std::string amount() const { return layer->getBetLayer()->getAmountLabel()->getString(); }
    bool panelShown() const { return layer->getBetLayer()->isVisible(); }
    // Dealt with 49 chips each, the player to bet; his buttons are up.
    void toMyTurn() {
        // The ASSERT leaves only this helper when it fails, not the test that called it.
        toTable(kMe);
        deal(snapshot(49, 49, 1, 1, 0, kMe));
        advance(2);
        ASSERT_TRUE(layer->getBetButton()->isVisible());
    }
    // Gathers the position from every pick command sent, so an empty list means no pick and two
    // entries would mean that a second pick went out.
    std::vector<int> picks() const {
        std::vector<int> positions;
        for (const auto& c : remote->named("r_f_c"))
            positions.push_back(commandParam(c.text, "selected"));
        return positions;
    }

    int quits = 0;
    // Quitting only raises the counter, so the scene stays alive and can still be checked after a
    // quit.
    DesktopKeys keys{[this] { ++quits; }};
};

// Traces one amount through the panel: arrows move it by 1 and the page keys by 5 (2, 7, 12, then
// back to 7), while End and Home jump to 49 and 1. At either limit a key that would go further is
// not handled and leaves the amount alone.
TEST_F(DesktopKeysTest, BetPanelByKeys) {
    toMyTurn();
    play({
        {"Q", false, [&] { return !panelShown(); }},
        {"B", true, [&] { return panelShown() && amount() == "1"; }},
        {"B", false, [&] { return panelShown(); }, true},  // held: B does not repeat
        {"Up", true, [&] { return amount() == "2"; }},
        {"Up", true, [&] { return amount() == "3"; }, true},  // held arrows go on
        {"Right", true, [&] { return amount() == "4"; }, true},
        {"Left", true, [&] { return amount() == "3"; }},
        {"Down", true, [&] { return amount() == "2"; }, true},
        {"PageUp", true, [&] { return amount() == "7"; }},
        {"PageUp", true, [&] { return amount() == "12"; }, true},
        {"PageDown", true, [&] { return amount() == "7"; }},
        {"End", true, [&] { return amount() == "49"; }},
        {"End", false, [&] { return amount() == "49"; }},
        {"PageUp", false, [&] { return amount() == "49"; }},
        {"Home", true, [&] { return amount() == "1"; }},
        {"PageDown", false, [&] { return amount() == "1"; }},
        {"Escape", true, [&] { return !panelShown() && layer->getBetButton()->isVisible(); }},
        {"Up", false, [&] { return !panelShown(); }},
        // The rules window takes every tap but its own button's.
        {"H", true, [&] { return windows().size() == 1; }},
        {"B", false, [&] { return !panelShown(); }},
        {"Escape", true, [&] { return windows().empty(); }},
        {"F1", true, [&] { return windows().size() == 1; }},
        {"Return", true, [&] { return windows().empty(); }},
        {"B", true, [&] { return panelShown(); }},
        {"Up", true, [&] { return amount() == "2"; }},
        {"Keypad Enter", true,
         [&] { return !panelShown() && !layer->getBetButton()->isVisible(); }},
        {"F", false, [&] { return remote->named("bet").empty(); }},
    });
    // The last row saw no bet command right after the panel closed; the command goes out only once
    // this time has passed.
    advance(1);
    const auto bets = remote->named("bet");
    // Stops the test here on any other count, because bets[0] does not exist in an empty list.
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(commandParam(bets[0].text, "coin"), 2);
}

// Unlike a bet, the fold is sent during the key press itself, so neither a frame nor advance()
// stands between the press and the check.
TEST_F(DesktopKeysTest, FoldKeyFolds) {
    toMyTurn();
    EXPECT_TRUE(press("F"));
    const auto bets = remote->named("bet");
    ASSERT_EQ(bets.size(), 1u);
    // A fold travels under the same command name as a bet; only its action tells them apart.
    EXPECT_EQ(commandParam(bets[0].text, "action"), kBettingFold);
}

TEST_F(DesktopKeysTest, NumbersOrArrowsAndReturnPickAChooseFirstCard) {
    struct Case {
        std::vector<const char*> keys;
        int pick;  // -1: none
    };
    const Case cases[] = {
        {{"1"}, 0},
        {{"2"}, 1},
        {{"Keypad 2"}, 1},
        {{"Left", "Return"}, 0},
        {{"Right", "Return"}, 1},
        {{"Right", "Left", "Right", "Return"}, 1},
        {{"Return"}, -1},  // nothing chosen yet
        {{"1", "2"}, 0},   // one pick only
    };
    for (const Case& c : cases) {
        // Each case needs a fresh game, as picks() would otherwise count the commands of the case
        // before.
        restart();
        offer(0);
        frame();
        for (const char* k : c.keys) {
            press(k);
            frame();
        }
        // Comparing whole lists checks the number of picks too: for "1" then "2" the result must
        // be {0}, not {0, 1}.
        EXPECT_EQ(picks(), c.pick < 0 ? std::vector<int>{} : std::vector<int>{c.pick})
            << c.keys.size() << " keys from " << c.keys[0];
    }
}

// The answer Return raises quits to 1 but leaves the question open, as the callback ends nothing
// here. Ctrl+Q pressed over the open question then needs no answer and raises quits to 2.
TEST_F(DesktopKeysTest, CtrlQAsksDuringAGameAndQuitsOnTheAnswer) {
    toMyTurn();
    play({
        {"Ctrl+Q", true, [&] { return QuitConfirmation::isOpen(layer) && quits == 0; }},
        // The question covers the table like any window.
        {"B", false, [&] { return !panelShown(); }},
        {"Escape", true, [&] { return !QuitConfirmation::isOpen(layer) && quits == 0; }},
        {"B", true, [&] { return panelShown(); }},
        // Over the open bet panel too; Return answers Quit.
        {"Ctrl+Q", true, [&] { return QuitConfirmation::isOpen(layer); }},
        {"Return", true, [&] { return quits == 1 && panelShown(); }},
    });
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[0]->getTitleLabel()->getString(), "Quit the game?");
    press("Ctrl+Q");  // asked again: quits
    EXPECT_EQ(quits, 2);
}

// After the end of a game there is nothing to lose, so the callback runs within the key press and
// no question window appears.
TEST_F(DesktopKeysTest, CtrlQQuitsAtOnceWhenTheGameIsOver) {
    toMyTurn();
    finish(kMe);
    EXPECT_TRUE(press("Ctrl+Q"));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(windows().empty());
}

// Return has two meanings on the title: with the rules open it closes them, and only without a
// window does it start a game. Space does nothing while the rules are open.
TEST_F(DesktopKeysTest, TitleKeysStartAGameShowTheRulesAndQuit) {
    for (const char* start : {"Return", "Space"}) {
        // The first pass ends on a table, so the title has to be brought back before the second
        // start key is tried.
        ZBTopLayer::commandStart();
        frame();
        play({
            {"H", true, [&] { return ScreenControls::window() != nullptr; }},
            {"Space", false, [&] { return ScreenControls::table() == nullptr; }},
            {"Return", true, [&] { return ScreenControls::window() == nullptr; }},
            {"H", true, [&] { return ScreenControls::window() != nullptr; }},
            {"Escape", true, [&] { return ScreenControls::window() == nullptr; }},
            {start, true, [&] { return ScreenControls::table() != nullptr; }},
        });
    }
    ZBTopLayer::commandStart();
    frame();
    EXPECT_TRUE(press("Ctrl+Q"));
    EXPECT_EQ(quits, 1);
}

TEST_F(DesktopKeysTest, MuteKeySwitchesTheSoundOffAndOn) {
    EXPECT_FALSE(press("M")) << "nothing to switch where nothing plays";
    zbtest::SoundSink sink;
    ZBSound sound(sink);
    keys.setSound(&sound);
    EXPECT_TRUE(press("M"));
    EXPECT_TRUE(sound.isMuted());
    EXPECT_TRUE(press("M"));
    EXPECT_FALSE(sound.isMuted());
    keys.setSound(nullptr);
    EXPECT_NE(keys.describe().find("M "), std::string::npos);
}

TEST_F(DesktopKeysTest, HelpListsEveryKey) {
    const std::string help = keys.describe();
    // Goes through the handler's own bindings, so a newly added key is checked without a change
    // here.
    for (const DesktopKeys::Binding& b : keys.bindings())
        for (const std::string& k : b.keys) EXPECT_NE(help.find(k), std::string::npos) << k;
    EXPECT_NE(help.find("Ctrl+Q"), std::string::npos);
}

TEST_F(DesktopKeysTest, LevelKeySwitchesTheComputerOnTheTitle) {
    zbtest::LevelStore store;
    ZBServices services;
    services.level = &store;
    ZBTopLayer::commandStart(services);
    frame();
    auto* item = dynamic_cast<VEKMenuItem*>(ScreenControls::locate(ScreenControls::Control::Level));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getLabel()->getString(), "Computer: normal");
    EXPECT_TRUE(press("L"));
    EXPECT_EQ(store.level, ZBComputerLevel::Level::Expert);
    EXPECT_EQ(item->getLabel()->getString(), "Computer: expert");
    EXPECT_TRUE(press("L"));
    EXPECT_EQ(store.level, ZBComputerLevel::Level::Normal);
}

TEST_F(DesktopKeysTest, StatisticsKeyOpensTheWindowOnTheTitle) {
    struct Store : ZBStatisticsStore {
        ZBStatistics load() override { return {}; }
        void save(const ZBStatistics&) override {}
    } store;
    EXPECT_FALSE(press("S"));  // not on the table
    ZBServices services;
    services.statistics = &store;
    ZBTopLayer::commandStart(services);
    frame();
    EXPECT_TRUE(press("S"));
    ASSERT_NE(ScreenControls::window(), nullptr);
    EXPECT_EQ(ScreenControls::window()->getTitleLabel()->getString(), "Statistics");
    EXPECT_FALSE(press("S"));  // the window is over the button
    EXPECT_TRUE(press("Return"));
    EXPECT_EQ(ScreenControls::window(), nullptr);
}

}  // namespace
