// Hands calls that arrive on other threads to the engine's main thread. The
// phone's Bluetooth callbacks and touches come on threads of their own; the
// hub, the scenes and the engine may only be touched from the main thread,
// so such calls wait here and run at the start of the next frame, in the
// order they arrived.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace zanbeck {

class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    // The process's one queue.
    static MainThreadQueue& getInstance();

    // The calling thread becomes the engine's main thread.
    void setMainThread();
    bool isMainThread() const;

    // On the main thread: what is waiting runs first, then the task, so
    // that calls keep their order. On any other thread, or before a main
    // thread is known: the task waits for runPending(). Thread-safe.
    void run(Task task);
    // Main thread, at the start of a frame: runs the tasks waiting now, in
    // arrival order (tasks that arrive meanwhile wait for the next frame).
    void runPending();
    size_t getPendingCount() const;

  private:
    std::optional<Task> takeNext();

    mutable std::mutex mutex_;
    std::deque<Task> pending_;
    std::optional<std::thread::id> mainThread_;
};

}  // namespace zanbeck
