#include "DesktopOpponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/StateFolder.h"

namespace {

// A model that has learnt `matches` decisions and won `won` chips.
ZBOpponentModel learnt(int matches, float won) {
    ZBOpponentModel model;
    for (int m = 0; m < matches; ++m) {
        model.observe(m % ZBOpponentModel::kSituations, m % ZBOpponentModel::kMoves);
        model.learn(m % ZBOpponentModel::kRanks);
    }
    model.addToBudget(won);
    return model;
}

TEST(DesktopOpponentsTest, EachOpponentIsKeptByNameTheMostRecentFirst) {
    zbtest::StateFolder folder;
    DesktopOpponents memory;
    ZBOpponentModel model;
    EXPECT_FALSE(memory.load("Ann", model)) << "nothing kept yet";
    memory.save("Ann", learnt(3, 2.0f));
    memory.save("Bob \"the \\ quick\"", learnt(7, -4.0f));
    ASSERT_TRUE(DesktopOpponents().load("Ann", model));
    EXPECT_EQ(model.evidence(), 3.0f);
    EXPECT_EQ(model.getBudget(), 2.0f);
    ASSERT_TRUE(DesktopOpponents().load("Bob \"the \\ quick\"", model));
    EXPECT_EQ(model.evidence(), 7.0f);
    EXPECT_EQ(model.getBudget(), -4.0f);
    memory.save("Ann", learnt(5, 1.0f));  // a later game replaces the earlier
    ASSERT_TRUE(memory.load("Ann", model));
    EXPECT_EQ(model.evidence(), 5.0f);

    // Only the most recently met are kept; Ann was met after Bob.
    for (int i = 0; i < DesktopOpponents::kMaxOpponents - 1; ++i)
        memory.save("guest " + std::to_string(i), learnt(1, 0));
    EXPECT_TRUE(memory.load("Ann", model));
    EXPECT_FALSE(memory.load("Bob \"the \\ quick\"", model)) << "the oldest goes";

    DesktopOpponents readOnly(true);
    readOnly.save("Cid", learnt(2, 0));
    EXPECT_FALSE(DesktopOpponents().load("Cid", model)) << "a read-only store keeps nothing";
    EXPECT_TRUE(readOnly.load("Ann", model)) << "but reads what is kept";
}

TEST(DesktopOpponentsTest, ADamagedFileIsSetAsideAndMemoryStartsEmpty) {
    zbtest::StateFolder folder;
    const std::string path = folder.programFolder() + "/" + DesktopOpponents::kFileName;
    const std::string good = learnt(2, 1).toJson();
    const std::string texts[] = {
        "",
        "[",
        R"({"opponents":{}})",
        R"({"opponents":[{"name":"Ann"}]})",
        R"({"opponents":[{"name":7,"model":)" + good + "}]}",
        R"({"opponents":[{"name":"Ann","model":{"situations":[1]}}]})",
    };
    for (const std::string& text : texts) {
        std::filesystem::create_directories(folder.programFolder());
        std::ofstream(path) << text;
        testing::internal::CaptureStderr();
        ZBOpponentModel model;
        EXPECT_FALSE(DesktopOpponents().load("Ann", model)) << text;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(std::filesystem::exists(path + StateFile::kDamagedSuffix)) << text;
        EXPECT_FALSE(std::filesystem::exists(path)) << text;
        // And the next save starts a sound file.
        DesktopOpponents().save("Ann", learnt(1, 0));
        EXPECT_TRUE(DesktopOpponents().load("Ann", model)) << text;
        std::filesystem::remove(path);
    }
}

}  // namespace
