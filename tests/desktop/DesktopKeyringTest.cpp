#include "DesktopKeyring.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/StateFolder.h"

namespace {

TEST(DesktopKeyringTest, TheDeviceKeyAndThePairingsAreKeptPrivatelyAcrossRuns) {
    zbtest::StateFolder folder;
    const std::string path = folder.programFolder() + "/" + DesktopKeyring::kFileName;
    const radio::DeviceKey peer = radio::DeviceKey::generate();
    std::string key;
    {
        DesktopKeyring first(false);
        key = first.getDeviceKey().publicKey;
        EXPECT_TRUE(first.getDeviceKey().isValid());
        EXPECT_FALSE(first.isPaired(peer.publicKey));
        first.remember(peer.publicKey, "Tablet");
        EXPECT_TRUE(first.isPaired(peer.publicKey));
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // a secret key is in it
    DesktopKeyring second(false);
    EXPECT_EQ(second.getDeviceKey().publicKey, key);
    EXPECT_TRUE(second.isPaired(peer.publicKey));
    EXPECT_FALSE(second.isPaired(radio::DeviceKey::generate().publicKey));

    // A run that keeps nothing has a key of its own and writes nothing.
    DesktopKeyring memory(true);
    EXPECT_TRUE(memory.getDeviceKey().isValid());
    EXPECT_NE(memory.getDeviceKey().publicKey, key);
    memory.remember(radio::DeviceKey::generate().publicKey, "Other");
    EXPECT_EQ(DesktopKeyring(false).getDeviceKey().publicKey, key);
}

TEST(DesktopKeyringTest, ADamagedFileIsSetAsideAndANewKeyMade) {
    zbtest::StateFolder folder;
    const std::string path = folder.programFolder() + "/" + DesktopKeyring::kFileName;
    const radio::DeviceKey other = radio::DeviceKey::generate();
    const std::string mismatched =
        "{\"public_key\":\"" + radio::toHex(other.publicKey) + "\",\"secret_key\":\"" +
        radio::toHex(radio::DeviceKey::generate().secretKey) + "\",\"paired\":[]}";
    for (const std::string& text :
         {std::string("{"), std::string("{\"public_key\":\"zz\"}"), mismatched,
          "{\"public_key\":\"" + radio::toHex(other.publicKey) + "\",\"secret_key\":\"" +
              radio::toHex(other.secretKey) + "\",\"paired\":[{\"key\":\"ab\",\"name\":\"x\"}]}"}) {
        std::filesystem::create_directories(folder.programFolder());
        std::ofstream(path) << text;
        testing::internal::CaptureStderr();
        DesktopKeyring keyring(false);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(std::filesystem::exists(path + StateFile::kDamagedSuffix)) << text;
        EXPECT_TRUE(keyring.getDeviceKey().isValid()) << text;
        EXPECT_NE(keyring.getDeviceKey().publicKey, other.publicKey) << text;
        EXPECT_EQ(DesktopKeyring(false).getDeviceKey().publicKey, keyring.getDeviceKey().publicKey);
        std::filesystem::remove(path);
    }
}

}  // namespace
