/*
 * Checks how tasks given to a queue wait for the thread that setMainThread registers, and in what
 * order they then run. Tasks append to plain vectors without a lock, which works because each
 * helper thread is joined before the vectors are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "MainThreadQueue.h"

using zanbeck::MainThreadQueue;

TEST(MainThreadQueueTest, CallsFromOtherThreadsWaitForTheMainThreadAndKeepTheirOrder) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    std::vector<bool> onMain;
    const auto task = [&](const char* name) {
        return [&, name] {
            ran.push_back(name);
            onMain.push_back(queue.isMainThread());
        };
    };
    queue.run(task("before any main thread"));
    queue.setMainThread();
    std::thread([&] {
        queue.run(task("radio 1"));
        queue.run(task("radio 2"));
        queue.runPending();  // only the main thread runs them
    }).join();
    // All three tasks wait here: the first was given before a main thread was set, the other two
    // came from a different thread.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.getPendingCount(), 3u);

    queue.runPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"before any main thread", "radio 1", "radio 2"}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(queue.getPendingCount(), 0u);
}

TEST(MainThreadQueueTest, AMainThreadCallRunsAtOnceAfterWhatWaits) {
    MainThreadQueue queue;
    queue.setMainThread();
    std::vector<std::string> ran;
    std::thread([&] { queue.run([&] { ran.push_back("radio"); }); }).join();
    queue.run([&] { ran.push_back("main"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"radio", "main"}));
}

TEST(MainThreadQueueTest, TasksQueuedWhileRunningWaitForTheNextFrame) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    // Runs before setMainThread, so the outer task is held for runPending. The inner one arrives
    // while that call is under way and must not join the same run.
    queue.run([&] {
        ran.push_back("first");
        // Arrives during the run, as from another thread.
        std::thread([&] { queue.run([&] { ran.push_back("later"); }); }).join();
    });
    queue.setMainThread();
    queue.runPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    queue.runPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "later"}));
}
