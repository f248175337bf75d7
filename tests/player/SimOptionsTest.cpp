/*
 * Feeds argument lists, without a program name, to SimOptions::parse and checks the strategies,
 * side names and numbers that come back. Mistakes are expected as a value too: an action of kError
 * with a text in error, so the tests need no exception or exit handling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimOptions.h"

using zbsim::SimOptions;
using zbsim::Strategy;

namespace {
TEST(SimOptionsTest, PlaysAnyTwoStrategiesNamedByStrategy) {
    struct Case {
        std::vector<std::string> args;
        Strategy player, opponent;
        const char *sideA, *sideB;
    };
    // The empty list pins the defaults, normal against basic. The suffixes (A) and (B) are
    // expected where both sides play the same strategy, since the two names would otherwise read
    // alike.
    const Case cases[] = {
        {{}, Strategy::kNormal, Strategy::kBasic, "normal", "basic"},
        {{"--opponent", "normal"},
         Strategy::kNormal,
         Strategy::kNormal,
         "normal (A)",
         "normal (B)"},
        {{"--player", "expert", "--opponent", "normal"},
         Strategy::kExpert,
         Strategy::kNormal,
         "expert",
         "normal"},
        {{"--opponent", "expert", "--player", "basic"},
         Strategy::kBasic,
         Strategy::kExpert,
         "basic",
         "expert"},
        {{"--player", "expert", "--opponent", "expert"},
         Strategy::kExpert,
         Strategy::kExpert,
         "expert (A)",
         "expert (B)"},
    };
    for (const Case& c : cases) {
        const SimOptions o = SimOptions::parse(c.args);
        ASSERT_EQ(o.action, SimOptions::Action::kRun) << o.error;
        EXPECT_EQ(o.player, c.player);
        EXPECT_EQ(o.opponent, c.opponent);
        EXPECT_EQ(o.sideName(0), c.sideA);
        EXPECT_EQ(o.sideName(1), c.sideB);
    }
    const SimOptions counted = SimOptions::parse({"--games", "10000", "--seed", "5"});
    EXPECT_EQ(counted.games, 10000);
    EXPECT_EQ(counted.seed, 5);
}

TEST(SimOptionsTest, RefusesWhatItDoesNotKnow) {
    // "Expert" shows that names are case-sensitive, the lone --opponent lacks its value, "12x" has
    // a number followed by rubbish, and the last list is a word without an option.
    const std::vector<std::string> bad[] = {
        {"--player", "Expert"}, {"--opponent"},   {"--player", ""},      {"--games", "0"},
        {"--games", "12x"},     {"--seed", "-1"}, {"--level", "expert"}, {"expert"},
    };
    for (const auto& args : bad) {
        const SimOptions o = SimOptions::parse(args);
        EXPECT_EQ(o.action, SimOptions::Action::kError) << args[0];
        EXPECT_FALSE(o.error.empty());
    }
    // The order decides: a bad count ahead of --help is an error, while one behind it no longer
    // matters.
    EXPECT_EQ(SimOptions::parse({"--games", "x", "--help"}).action, SimOptions::Action::kError);
    EXPECT_EQ(SimOptions::parse({"--help", "--games", "x"}).action, SimOptions::Action::kHelp);
}
}  // namespace
