#include "StateFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/StateFolder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the comparison with damaged text needs. A file
// that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the text is flushed and the file closed before the function
// returns.
void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Sets an environment variable for one test and restores it after.
class ScopedEnv {
  public:
    // A null value removes the variable. The old value is copied first, because setenv may make
    // the pointer from getenv invalid.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

  private:
    const char* name_;
    std::string old_;
};

TEST(StateFileTest, FolderFollowsXdgStateHomeThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv state("XDG_STATE_HOME", "/var/state");
        EXPECT_EQ(StateFile::folder(), "/var/state/zanbeck");
        EXPECT_EQ(StateFile("a.json").path(), "/var/state/zanbeck/a.json");
    }
    // The XDG rules accept only absolute paths, so a relative or empty value counts as unset and
    // HOME decides.
    for (const char* ignored : {"relative/state", ""}) {
        ScopedEnv state("XDG_STATE_HOME", ignored);
        EXPECT_EQ(StateFile::folder(), "/home/player/.local/state/zanbeck") << ignored;
    }
    ScopedEnv state("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(StateFile::folder(), "/home/player/.local/state/zanbeck");
    // This guard nests inside the first one for HOME; they are undone in reverse order, so the
    // real value comes back last.
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(StateFile::folder(), "");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StateFile("a.json").save("{}"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a.json"), std::string::npos);
}

TEST(StateFileTest, SavedTextIsReadBackFromAPrivateFolder) {
    zbtest::StateFolder folder;
    const StateFile file("settings.json");
    rapidjson::Document doc;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.load(doc));  // missing: silently nothing
    ASSERT_TRUE(file.save("{\"level\":\"expert\"}"));
    ASSERT_TRUE(file.save("{\"level\":\"normal\"}"));  // replaces the first
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    ASSERT_TRUE(file.load(doc));
    std::string level;
    EXPECT_TRUE(zbjson::readString(doc, "level", level));
    EXPECT_EQ(level, "normal");
    struct stat info {};
    ASSERT_EQ(stat(folder.programFolder().c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: access for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(file.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Nothing but the file itself: no temporary left over.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.programFolder()), {}), 1);
}

TEST(StateFileTest, DamagedFileIsSetAsideWithOneLineAndStartedAfresh) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"games\": 3"},
        {"not an object", "[1, 2, 3]"},
        {"empty", ""},
        {"not UTF-8", "{\"name\": \"\xff\"}"},
        {"too long", "{\"pad\": \"" + std::string(StateFile::kMaxBytes, 'x') + "\"}"},
        {"refused by the reader", "{\"games\": -4}"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case makes sure the ".damaged" file found below comes from this
        // case.
        zbtest::StateFolder folder;
        const StateFile file("statistics.json");
        writeFile(file.path(), c.text);
        rapidjson::Document doc;
        testing::internal::CaptureStderr();
        // The caller's check runs on JSON that parses well: -4 is a proper number, but refusing it
        // sets the file aside just like broken text.
        const bool loaded = file.load(doc, [](const rapidjson::Value& v) {
            int32_t games = 0;
            return zbjson::readInt(v, "games", games) && games >= 0;
        });
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
        EXPECT_NE(err.find("statistics.json"), std::string::npos) << c.what;
        EXPECT_FALSE(fs::exists(file.path())) << c.what;
        EXPECT_EQ(readFile(file.path() + ".damaged"), c.text) << c.what;
        // The next save starts a new file; the damaged one stays for the player.
        EXPECT_TRUE(file.save("{\"games\":0}")) << c.what;
        EXPECT_TRUE(file.load(doc)) << c.what;
        EXPECT_TRUE(fs::exists(file.path() + ".damaged")) << c.what;
    }
}

// Whatever stands at a state file's path and is no regular file is not
// waited on: a named pipe would otherwise hold the start up for ever. It is
// set aside like a damaged file.
TEST(StateFileTest, WhatIsNoRegularFileIsSetAsideWithoutWaiting) {
    const struct {
        const char* what;
        std::function<void(const std::string& path)> make;
    } cases[] = {
        {"a named pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
        {"a link to a named pipe",
         [](const std::string& path) {
             ::mkfifo((path + ".pipe").c_str(), 0600);
             fs::create_symlink(path + ".pipe", path);
         }},
        {"a link to a device",
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
    };
    for (const auto& c : cases) {
        for (const char* name : {"level.json", "statistics.json"}) {
            zbtest::StateFolder folder;
            const StateFile file(name);
            fs::create_directories(folder.programFolder());
            c.make(file.path());
            rapidjson::Document doc;
            testing::internal::CaptureStderr();
            EXPECT_FALSE(file.load(doc)) << c.what;
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
            EXPECT_NE(err.find(name), std::string::npos) << c.what;
            EXPECT_FALSE(fs::exists(fs::symlink_status(file.path()))) << c.what;
            EXPECT_TRUE(file.save("{}")) << c.what;
            EXPECT_TRUE(file.load(doc)) << c.what;
        }
    }
}

// With a plain file in its place the folder cannot be created, so save() must fail and leave that
// file's content untouched.
TEST(StateFileTest, UnwritableFolderFailsWithOneLine) {
    zbtest::StateFolder folder;
    // A plain file where the program's folder should be.
    writeFile(folder.programFolder(), "in the way");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StateFile("window.json").save("{}"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(readFile(folder.programFolder()), "in the way");
}

}  // namespace
