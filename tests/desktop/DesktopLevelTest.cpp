/*
 * Saves and loads the computer's level through short-lived objects that share one state folder, so
 * what a new object loads must come from the file and not from memory.
 */
#include "DesktopLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/StateFolder.h"

namespace {

using Level = ZBComputerLevel::Level;

TEST(DesktopLevelTest, TheLastChoiceIsKeptAndTheCommandLineChoosesForOneRun) {
    zbtest::StateFolder folder;
    EXPECT_EQ(DesktopLevel().load(), Level::Normal) << "nothing chosen yet";
    DesktopLevel(std::nullopt).save(Level::Expert);
    EXPECT_EQ(DesktopLevel().load(), Level::Expert);

    DesktopLevel run(Level::Normal);
    EXPECT_EQ(run.load(), Level::Normal);
    EXPECT_EQ(DesktopLevel().load(), Level::Expert) << "a run's level is not a choice";
    run.save(Level::Normal);  // chosen on the title during that run
    EXPECT_EQ(DesktopLevel().load(), Level::Normal);

    // With true as the second argument, save() changes this object only: it reads back Expert
    // while a new object still finds Normal in the file.
    DesktopLevel autoplay(std::nullopt, true);
    autoplay.save(Level::Expert);
    EXPECT_EQ(autoplay.load(), Level::Expert);
    EXPECT_EQ(DesktopLevel().load(), Level::Normal) << "a read-only store keeps nothing";
}

TEST(DesktopLevelTest, AFileThatNamesNoLevelIsSetAside) {
    zbtest::StateFolder folder;
    const std::string path = folder.programFolder() + "/" + DesktopLevel::kFileName;
    // An unknown name, a number in place of text, broken JSON and an empty file all end alike: one
    // line on stderr, the file renamed and Normal returned.
    for (const char* text : {R"({"level":"grandmaster"})", R"({"level":1})", "[", ""}) {
        std::filesystem::create_directories(folder.programFolder());
        std::ofstream(path) << text;
        testing::internal::CaptureStderr();
        EXPECT_EQ(DesktopLevel().load(), Level::Normal) << text;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(std::filesystem::exists(path + StateFile::kDamagedSuffix)) << text;
        EXPECT_FALSE(std::filesystem::exists(path)) << text;
    }
}

}  // namespace
