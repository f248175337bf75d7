#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

void Scheduler::attach(Node* node) {
    if (node->attached_) return;
    node->attached_ = true;
    node->attachOrder_ = ++nextAttachOrder_;
    ++attached_;
}

void Scheduler::detach(Node* node) {
    if (!node->attached_) return;
    node->attached_ = false;
    node->wakeStamp_ = 0;
    --attached_;
    // The queue must not keep a node that may be freed.
    if (node->queued_ == 0) return;
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [node](const Wake& w) { return w.node == node; }),
                 queue_.end());
    std::make_heap(queue_.begin(), queue_.end());
    node->queued_ = 0;
}

bool Scheduler::isAttached(const Node* node) const {
    return node->attached_;
}

double Scheduler::startOfCounting(unsigned long addedInFrame) const {
    const unsigned long frame = Director::getInstance()->getTotalFrames();
    return addedInFrame >= frame ? now_ : countedTime();
}

void Scheduler::wakeAt(Node* node, double at) {
    if (!node->attached_) return;
    node->wakeStamp_ = ++nextStamp_;
    ++node->queued_;
    queue_.push_back(Wake{at, node->wakeStamp_, node});
    std::push_heap(queue_.begin(), queue_.end());
}

bool Scheduler::isCurrent(const Wake& w) const {
    return w.node->attached_ && w.node->wakeStamp_ == w.stamp;
}

void Scheduler::dropStale() const {
    while (!queue_.empty() && !isCurrent(queue_.front())) {
        std::pop_heap(queue_.begin(), queue_.end());
        --queue_.back().node->queued_;
        queue_.pop_back();
    }
}

void Scheduler::advance(double dt) {
    now_ += dt;
    frameDt_ = dt;
    beforeUpdate_ = true;
}

void Scheduler::update() {
    beforeUpdate_ = false;
    const unsigned long frame = Director::getInstance()->getTotalFrames();
    // The nodes whose time has come, in the order they attached. A step
    // compared against the clock is due a little early rather than a frame
    // late (its own check has the last word).
    const double by = now_ + 2 * Action::TIME_EPSILON;
    std::vector<Node*> own;
    std::vector<Node*>& due = updating_ ? own : due_;
    const bool outermost = !updating_;
    updating_ = true;
    due.clear();
    while (!queue_.empty() && queue_.front().at <= by) {
        std::pop_heap(queue_.begin(), queue_.end());
        const Wake w = queue_.back();
        queue_.pop_back();
        --w.node->queued_;
        if (isCurrent(w)) {
            w.node->wakeStamp_ = 0;  // no request stands until the tick makes one
            due.push_back(w.node);
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Node* a, const Node* b) { return a->attachOrder_ < b->attachOrder_; });
    // Steps may attach, detach, add or free nodes: the due nodes are
    // retained, and one that has left the stage meanwhile is skipped.
    for (Node* n : due) n->retain();
    for (Node* n : due) {
        if (n->isRunning()) n->tick(frame);
    }
    for (Node* n : due) n->release();
    due.clear();
    if (outermost) updating_ = false;
}

double Scheduler::getTimeToNextEvent() const {
    dropStale();
    if (queue_.empty()) return std::numeric_limits<double>::infinity();
    return std::max(0.0, queue_.front().at - now_);
}

}  // namespace engine
