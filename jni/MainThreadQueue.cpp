#include "MainThreadQueue.h"

#include <utility>

namespace zanbeck {

MainThreadQueue& MainThreadQueue::getInstance() {
    // Never destroyed: threads of the virtual machine may still post while
    // the process ends.
    static MainThreadQueue* queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::setMainThread() {
    std::lock_guard<std::mutex> lock(mutex_);
    mainThread_ = std::this_thread::get_id();
}

bool MainThreadQueue::isMainThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mainThread_ == std::this_thread::get_id();
}

void MainThreadQueue::run(Task task) {
    if (!task) return;
    if (!isMainThread()) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(task));
        return;
    }
    runPending();
    task();
}

std::optional<MainThreadQueue::Task> MainThreadQueue::takeNext() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_.empty()) return std::nullopt;
    Task task = std::move(pending_.front());
    pending_.pop_front();
    return task;
}

void MainThreadQueue::runPending() {
    if (!isMainThread()) return;
    // A task may itself run what waits (a call on the main thread): each is
    // taken under the lock and run outside it, so the order holds.
    for (size_t left = getPendingCount(); left > 0; --left) {
        std::optional<Task> task = takeNext();
        if (!task) break;
        (*task)();
    }
}

size_t MainThreadQueue::getPendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

}  // namespace zanbeck
