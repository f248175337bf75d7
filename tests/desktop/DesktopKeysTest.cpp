// The desktop's keys press the table's buttons as taps would, and only the
// buttons a tap could reach.
#include <functional>
#include <string>
#include <vector>

#include "DesktopKeys.h"
#include "scenes/PlayTableTest.h"
#include "scenes/ZBSound.h"

namespace {

using zbtest::snapshot;

class DesktopKeysTest : public zbtest::PlayTableTest {
  protected:
    std::string amount() const { return layer->getBetLayer()->getAmountLabel()->getString(); }
    bool panelShown() const { return layer->getBetLayer()->isVisible(); }
};

TEST_F(DesktopKeysTest, KeysPressTheButtonsOnTheScreen) {
    toTable(kMe);
    deal(snapshot(49, 49, 1, 1, 0, kMe));
    advance(1.5);
    struct Step {
        const char* key;
        bool handled;
        std::function<bool()> then;
    };
    const Step steps[] = {
        {"Q", false, [&] { return !panelShown(); }},
        {"B", true, [&] { return panelShown() && amount() == "1"; }},
        {"Up", true, [&] { return amount() == "2"; }},
        {"Right", true, [&] { return amount() == "3"; }},
        {"Left", true, [&] { return amount() == "2"; }},
        {"Escape", true, [&] { return !panelShown() && layer->getBetButton()->isVisible(); }},
        {"Up", false, [&] { return !panelShown(); }},
        // The rules window takes every tap but its own button's.
        {"H", true, [&] { return windows().size() == 1; }},
        {"B", false, [&] { return !panelShown(); }},
        {"Return", true, [&] { return windows().empty(); }},
        {"B", true, [&] { return panelShown(); }},
        {"Down", true, [&] { return amount() == "1"; }},
        {"Return", true, [&] { return !panelShown() && !layer->getBetButton()->isVisible(); }},
        {"F", false, [&] { return remote->named("bet").empty(); }},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(DesktopKeys::handle(s.key), s.handled) << s.key;
        frame();
        EXPECT_TRUE(s.then()) << s.key;
    }
    advance(1);
    const auto bets = remote->named("bet");
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(zbtest::commandParam(bets[0].text, "coin"), 1);
}

TEST_F(DesktopKeysTest, FoldKeyFolds) {
    toTable(kMe);
    deal(snapshot(49, 49, 1, 1, 0, kMe));
    advance(1.5);
    EXPECT_TRUE(DesktopKeys::handle("F"));
    const auto bets = remote->named("bet");
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(zbtest::commandParam(bets[0].text, "action"), kBettingFold);
}

TEST_F(DesktopKeysTest, MuteKeySwitchesTheSoundOffAndOn) {
    ASSERT_FALSE(ZBSound::isMuted());
    EXPECT_TRUE(DesktopKeys::handle("M"));
    EXPECT_TRUE(ZBSound::isMuted());
    EXPECT_TRUE(DesktopKeys::handle("M"));
    EXPECT_FALSE(ZBSound::isMuted());
    EXPECT_NE(DesktopKeys::describe().find("M "), std::string::npos);
}

}  // namespace
