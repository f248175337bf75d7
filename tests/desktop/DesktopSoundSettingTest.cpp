#include "DesktopSoundSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/StateFolder.h"

namespace {

TEST(DesktopSoundSettingTest, TheSoundIsOnUntilSwitchedOffAndStaysAsLeft) {
    zbtest::StateFolder folder;
    EXPECT_FALSE(DesktopSoundSetting().isMuted()) << "nothing kept yet";
    DesktopSoundSetting().save(true);
    EXPECT_TRUE(DesktopSoundSetting().isMuted()) << "a restart keeps it off";
    DesktopSoundSetting().save(false);
    EXPECT_FALSE(DesktopSoundSetting().isMuted());

    DesktopSoundSetting autoplay(true);
    autoplay.save(true);
    EXPECT_TRUE(autoplay.isMuted());
    EXPECT_FALSE(DesktopSoundSetting().isMuted()) << "a read-only setting keeps nothing";
}

TEST(DesktopSoundSettingTest, AFileThatIsNoSettingIsSetAside) {
    zbtest::StateFolder folder;
    const std::string path = folder.programFolder() + "/" + DesktopSoundSetting::kFileName;
    for (const char* text : {R"({"muted":1})", R"({"volume":true})", "[", ""}) {
        std::filesystem::create_directories(folder.programFolder());
        std::ofstream(path) << text;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(DesktopSoundSetting().isMuted()) << text;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(std::filesystem::exists(path + StateFile::kDamagedSuffix)) << text;
    }
}

}  // namespace
