// The mixer sink on SDL's dummy audio driver: no device, no speaker.
#include "DesktopSound.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/FileUtils.h"

namespace {

TEST(DesktopSoundTest, OpensAndLoadsEveryEffect) {
    // SDL takes the driver's name from the environment when audio is opened, so it must be set
    // before the first play().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DesktopSound sound;
    EXPECT_FALSE(sound.isOpen());  // until the first sound
    sound.play(ZBSoundEffect::Deal);
    ASSERT_TRUE(sound.isOpen());
    EXPECT_EQ(sound.loadedCount(), ZBSound::kEffectCount);
    // Covers the effect numbers from 0 to kEffectCount - 1 without checking a result.
    for (int i = 0; i < ZBSound::kEffectCount; ++i) sound.play(static_cast<ZBSoundEffect>(i));
    unsetenv("SDL_AUDIODRIVER");
}

// Two plays and one open() may print a single line between them, so the first failure has to be
// remembered and not tried again.
TEST(DesktopSoundTest, WithoutADeviceItStaysSilentWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    DesktopSound sound;
    testing::internal::CaptureStderr();
    sound.play(ZBSoundEffect::Coin);
    sound.play(ZBSoundEffect::Coin);  // tried once only
    EXPECT_FALSE(sound.open());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sound.isOpen());
    EXPECT_EQ(sound.loadedCount(), 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
