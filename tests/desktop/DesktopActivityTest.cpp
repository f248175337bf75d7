#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "BrowserLauncher.h"
#include "DesktopActivity.h"
#include "platform/Native.h"
#include "scenes/ZBTopLayer.h"
#include "support/EngineTest.h"

namespace {

class DesktopActivityTest : public zbtest::EngineTest {
  protected:
    // The cast to a reference throws if another kind of bridge is installed, so a wrong setup
    // fails here and not later through a null pointer.
    static engine::JavaMethodRegistry& registry() {
        return dynamic_cast<engine::JavaMethodRegistry&>(engine::JavaBridge::getInstance());
    }
};

TEST_F(DesktopActivityTest, OpensOnlyHttpAndHttpsAddresses) {
    std::vector<std::string> opened;
    DesktopActivity activity(registry(), [&](const std::string& url) { opened.push_back(url); });
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/more", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/more?x=1&y=$(id);z", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https:/example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"--help https://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://exämple.com", false},
        {"", false},
    };
    for (const auto& [url, accepted] : cases) {
        opened.clear();
        Native::openWeb(url);
        EXPECT_EQ(opened, accepted ? std::vector<std::string>{url} : std::vector<std::string>{})
            << url;
    }
}

TEST_F(DesktopActivityTest, StartShowsTheTitleAndAdPlayDoesNothing) {
    {
        // The inner block ends the activity's life before the last check, which needs it
        // destroyed.
        DesktopActivity activity(registry(), [](const std::string&) {});
        EXPECT_TRUE(
            registry().callStaticVoidMethod("com/vek/zanbeck/ZanbeckActivity", "adPlay", "()V"));
        frame();
        EXPECT_EQ(director()->getRunningScene(), nullptr);
        Native::start();
        frame();
        engine::Scene* scene = director()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        EXPECT_NE(dynamic_cast<ZBTopLayer*>(scene->getChildren()[0]), nullptr);
    }
    // Gone with the activity.
    EXPECT_FALSE(registry().hasStaticMethod("com/vek/zanbeck/ZanbeckActivity", "start", "()V"));
}

// xdg-open gets the address as its one argument, untouched by any shell.
TEST(BrowserLauncherTest, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    const std::string folder = ::testing::TempDir() + "zbbrowser-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string script = folder + "/xdg-open", record = folder + "/args";
    {
        std::ofstream out(script);
        // printf repeats its format for each argument, so the record holds the argument count and
        // then the arguments, each closed by a bar: one argument X gives "1|X|".
        out << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record << "'\n";
    }
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    // The folder goes in front, so the script is found before an installed xdg-open.
    setenv("PATH", (folder + ":" + savedPath).c_str(), 1);

    EXPECT_EQ(BrowserLauncher::open("file:///etc/passwd"), -1);
    // Waited for here, before any later launch could collect it.
    const std::string url = "https://example.com/more?a=1;touch${IFS}x&b=$(id)";
    const pid_t pid = BrowserLauncher::open(url);
    // Put back before the next assertion, which could leave the test early with the changed PATH
    // still set for later tests.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_GT(pid, 0);
    int status = 0;
    // Waiting also makes sure the script has finished writing its record before it is read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + url + "|");
    BrowserLauncher::collectFinished();

    // rmdir removes only an empty folder, so both files go first.
    unlink(record.c_str());
    unlink(script.c_str());
    rmdir(folder.c_str());
}

}  // namespace
