#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, ActionsAndErrors) {
    struct Case {
        std::vector<std::string> args;
        Action action;
    };
    const Case cases[] = {
        {{}, Action::Run},
        {{"--help"}, Action::Help},
        {{"--replay", "game.jsonl"}, Action::Run},
        {{"--replay", "game.jsonl", "--headless"}, Action::Run},
        {{"--replay", "game.jsonl", "--autoplay"}, Action::Error},
        {{"--replay", "a.jsonl", "--record", "b.jsonl"}, Action::Error},
        {{"--replay", ""}, Action::Error},
        {{"--record"}, Action::Error},
        {{"--headless", "--autoplay", "--record", "game.jsonl"}, Action::Run},
        {{"-h", "--bogus"}, Action::Help},
        {{"--lang", "ko", "--version"}, Action::Version},
        {{"--bogus"}, Action::Error},
        {{"play"}, Action::Error},
        {{"--lang"}, Action::Error},
        {{"--lang", "de"}, Action::Error},
        {{"--lang", "KO"}, Action::Error},
        {{"--window", "800"}, Action::Error},
        {{"--window", "0x600"}, Action::Error},
        {{"--window", "800x-1"}, Action::Error},
        {{"--window", "800x600x2"}, Action::Error},
        {{"--window", "99999x600"}, Action::Error},
        {{"--screenshot-at", "3"}, Action::Error},
        {{"--screenshot-at", "3:"}, Action::Error},
        {{"--screenshot-at", ":a.png"}, Action::Error},
        {{"--screenshot-at", "-1:a.png"}, Action::Error},
        {{"--screenshot-at", "nan:a.png"}, Action::Error},
        {{"--quit-after", "soon"}, Action::Error},
        {{"--quit-after", "inf"}, Action::Error},
        // Times the clock cannot reach in any sane run.
        {{"--quit-after", "1e308"}, Action::Error},
        {{"--screenshot-at", "1e17:f.png"}, Action::Error},
        {{"--quit-after", "86400.5"}, Action::Error},
        {{"--quit-after", "86400"}, Action::Run},
        {{"--screenshot-at", "86400:f.png"}, Action::Run},
        {{"--seed", "1.5"}, Action::Error},
        {{"--seed", "99999999999999999999"}, Action::Error},
        {{"--headless", "--help=1"}, Action::Error},
        // Headless frames never wait: a run without an end is refused.
        {{"--headless"}, Action::Error},
        {{"--headless", "--seed", "3", "--lang", "en"}, Action::Error},
        {{"--headless", "--autoplay"}, Action::Run},
        {{"--headless", "--quit-after", "2"}, Action::Run},
        {{"--headless", "--screenshot-at", "1:a.png"}, Action::Run},
        {{"--autoplay", "--bluetooth", "server"}, Action::Error},
        {{"--bluetooth", "host"}, Action::Error},  // only with --autoplay
        {{"--autoplay", "--bluetooth"}, Action::Error},
        {{"--bluetooth", "guest", "--autoplay"}, Action::Run},
        {{"--games", "3"}, Action::Error},  // games are the autoplay's
        {{"--autoplay", "--games", "0"}, Action::Error},
        {{"--autoplay", "--games", "many"}, Action::Error},
        {{"--opponent", "expert"}, Action::Run},
        {{"--opponent", "Expert"}, Action::Error},
        {{"--opponent", "basic"}, Action::Error},
        {{"--opponent"}, Action::Error},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        const CommandLine parsed = CommandLine::parse(c.args);
        EXPECT_EQ(parsed.action, c.action) << line;
        EXPECT_EQ(parsed.error.empty(), c.action != Action::Error) << line;
    }
}

TEST(CommandLineTest, EveryOptionIsTaken) {
    // The two --screenshot-at entries must both be kept, in the order given: the option adds to a
    // list and does not replace the earlier value.
    const CommandLine parsed =
        CommandLine::parse({"--lang",          "ru",         "--window",        "720x1280",
                            "--fullscreen",    "--headless", "--screenshot-at", "30.5:/tmp/a b.png",
                            "--screenshot-at", "0:c:d.png",  "--quit-after",    "31",
                            "--seed",          "-7",         "--autoplay",      "--mute",
                            "--bluetooth",     "host",       "--games",         "20"});
    ASSERT_EQ(parsed.action, Action::Run) << parsed.error;
    const LaunchOptions& o = parsed.options;
    EXPECT_EQ(o.language, "ru");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.headless);
    // Asserted, because the indexing below would run past the end of a shorter vector.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(o.screenshots[0].seconds, 30.5);
    EXPECT_EQ(o.screenshots[0].file, "/tmp/a b.png");
    EXPECT_DOUBLE_EQ(o.screenshots[1].seconds, 0);
    EXPECT_EQ(o.screenshots[1].file, "c:d.png");  // split at the first colon
    EXPECT_EQ(o.quitAfter, 31.0);
    // The value begins with a dash and must still be read as the seed, not as another option.
    EXPECT_EQ(o.seed, -7L);
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.bluetooth, "host");
    EXPECT_EQ(o.games, 20);
    EXPECT_EQ(CommandLine::parse({"--opponent", "expert"}).options.opponent,
              ZBComputerLevel::Level::Expert);

    // An optional keeps an option that was left out apart from one given as 0. The window width
    // has no such state: it stays 0, a size that --window itself refuses, as in "0x600".
    const LaunchOptions defaults = CommandLine::parse({}).options;
    EXPECT_EQ(defaults.language, "");
    EXPECT_EQ(defaults.windowWidth, 0);
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.quitAfter.has_value());
    EXPECT_FALSE(defaults.seed.has_value());
    EXPECT_FALSE(defaults.autoplay);
    EXPECT_FALSE(defaults.mute);
    EXPECT_EQ(defaults.bluetooth, "");
    EXPECT_EQ(defaults.games, 1);
    EXPECT_FALSE(defaults.opponent.has_value()) << "the level last chosen";
}

}  // namespace
