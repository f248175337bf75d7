#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "RadioIdentity.h"

using namespace radio;

TEST(RadioIdentityTest, AddressesHaveTheSixByteHexadecimalForm) {
    const std::pair<const char*, bool> cases[] = {
        {"02:1A:FF:00:9B:C4", true},  {"02:1a:FF:00:9B:C4", false},  {"02:1A:FF:00:9B", false},
        {"02-1A-FF-00-9B-C4", false}, {"02:1A:FF:00:9B:C4:", false}, {"", false},
        {"0G:1A:FF:00:9B:C4", false}};
    for (auto [text, valid] : cases) EXPECT_EQ(isDeviceAddress(text), valid) << text;
    const std::string a = makeDeviceAddress(), b = makeDeviceAddress();
    EXPECT_TRUE(isDeviceAddress(a)) << a;
    EXPECT_NE(a, b);
    // The low two bits of the first byte must be binary 10: 0x1A would pass, 0x03 would not.
    const int first = std::stoi(a.substr(0, 2), nullptr, 16);
    EXPECT_EQ(first & 0x03, 0x02) << a;  // locally administered, unicast
}

TEST(RadioIdentityTest, NamesAreCleanUtf8OfAtMost248Bytes) {
    const std::string korean = "\xED\x95\x9C";  // one three-byte character
    std::string longKorean;
    // One byte over the limit: a cut at 248 would leave two bytes of the last character, so 82
    // whole characters, 246 bytes, are expected.
    for (int i = 0; i < 83; ++i) longKorean += korean;  // 249 bytes
    const std::pair<std::string, std::string> cases[] = {
        {"Tablet", "Tablet"},
        {"Tab|let é", "Tab|let é"},
        {"line\nbreak\t", "line?break?"},
        {"bad \xC3 byte", "bad ? byte"},
        {"\xC0\xAF overlong", "?? overlong"},
        {"\xED\xA0\x80 surrogate", "??? surrogate"},
        {std::string(300, 'n'), std::string(248, 'n')},
        {longKorean, longKorean.substr(0, 246)},  // cut between characters
        {"", ""},
    };
    // Each bad byte becomes its own "?". A name counts as valid exactly when cleaning leaves it
    // unchanged, which holds for the empty name too.
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(sanitizeDeviceName(in), out) << in;
        EXPECT_TRUE(isDeviceName(out));
        EXPECT_EQ(isDeviceName(in), in == out) << in;
    }
}

TEST(RadioIdentityTest, TheNameFileKeepsTheNameInTheConfigFolder) {
    char folder[] = "/tmp/zanbeck-name-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string root = folder;
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldConfig ? oldConfig : "";
    ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    const std::string file = defaultNameFile();
    EXPECT_EQ(file, root + "/zanbeck/bluetooth-name");
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not a usable folder
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        EXPECT_EQ(defaultNameFile(), std::string(home) + "/.config/zanbeck/bluetooth-name");
    }
    if (oldConfig)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(loadDeviceName(file), "");  // not written yet
    EXPECT_TRUE(saveDeviceName(file, "Living room"));
    EXPECT_EQ(loadDeviceName(file), "Living room");
    EXPECT_TRUE(saveDeviceName(file, "Kitchen"));
    EXPECT_EQ(loadDeviceName(file), "Kitchen");
    EXPECT_FALSE(saveDeviceName("", "x"));
    EXPECT_FALSE(hostDeviceName().empty());
    // Two copies on one computer, neither with a name kept, differ by their
    // addresses.
    const std::string host = hostDeviceName();
    EXPECT_EQ(defaultDeviceName("02:11:22:33:3F:2A"), host + "-3F2A");
    EXPECT_NE(defaultDeviceName("02:11:22:33:44:55"), defaultDeviceName("02:11:22:33:44:56"));
    EXPECT_EQ(defaultDeviceName("not an address"), host);
    EXPECT_TRUE(isDeviceName(defaultDeviceName(makeDeviceAddress())));

    ::unlink(file.c_str());
    ::rmdir((root + "/zanbeck").c_str());
    ::rmdir(root.c_str());
}

TEST(RadioIdentityTest, OnlyASmallRegularNameFileIsReadAndNothingBlocks) {
    char folder[] = "/tmp/zanbeck-name-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string root = folder;
    const std::string pipe = root + "/pipe", big = root + "/big", sub = root + "/folder";
    // Opening a pipe for reading normally blocks until a writer comes, and none does here: a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    // Saving does not refuse the long name; the size limit shows on loading.
    ASSERT_TRUE(saveDeviceName(big, std::string(5000, 'n')));  // too long to be a name file
    for (const std::string& file : {pipe, sub, big, std::string("/dev/zero")}) {
        // Captured anew for each file, so that each must give exactly one line, with the path
        // right after "zanbeck: ".
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadDeviceName(file), "") << file;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find(file), 0u + std::string("zanbeck: ").size()) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadDeviceName(root + "/missing"), "");  // no name kept yet: nothing to say
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A pipe left where the new name is written first is replaced, not opened.
    const std::string named = root + "/name";
    // Opening this pipe for writing would wait for a reader that never comes.
    ASSERT_EQ(::mkfifo((named + ".new").c_str(), 0600), 0);
    EXPECT_TRUE(saveDeviceName(named, "Hall"));
    EXPECT_EQ(loadDeviceName(named), "Hall");

    for (const std::string& file : {pipe, big, named}) ::unlink(file.c_str());
    ::rmdir(sub.c_str());
    ::rmdir(root.c_str());
}
