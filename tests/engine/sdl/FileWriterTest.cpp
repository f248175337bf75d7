#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/FileWriter.h"
#include "engine/Image.h"
#include "engine/PngFile.h"

using engine::FileWriter;

namespace {
std::string temp(const std::string& name) {
    // The process id keeps test processes that run side by side from sharing a file.
    return ::testing::TempDir() + "zbwriter-" + std::to_string(getpid()) + "-" + name;
}
bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}
}  // namespace

TEST(FileWriterTest, EveryFailureOnTheWayIsReportedWithItsReason) {
    const std::string bytes(100000, 'p');  // more than one stdio buffer
    struct Case {
        std::string path;
        bool written;
        const char* reason;
    };
    const Case cases[] = {
        {temp("fine"), true, ""},
        {"/dev/full", false, "No space left on device"},  // found only when flushed
        {temp("no-such-folder") + "/file", false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(FileWriter::writeAll(c.path, bytes, &reason), c.written) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    std::string back;
    FILE* file = std::fopen(temp("fine").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) back.append(buffer, n);
    std::fclose(file);
    EXPECT_EQ(back, bytes);
    std::remove(temp("fine").c_str());

    // The same for a picture.
    std::string reason;
    EXPECT_FALSE(engine::savePNG(engine::Image(8, 8), "/dev/full", &reason));
    EXPECT_EQ(reason, "No space left on device");
}

TEST(FileWriterTest, AFileCutShortIsRemoved) {
    // The process may write no more than 4 KiB to a file: the rest fails.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write fails with an error that can be reported.
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, so an unprivileged process can raise it again. It is put
    // back before the checks because it applies to every file the process writes.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool written = FileWriter::writeAll(temp("cut"), std::string(100000, 'c'), &reason);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "File too large");
    // The first 4096 bytes could be written, yet no partial file may stay behind.
    EXPECT_FALSE(exists(temp("cut")));
}
