#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

void Scheduler::attach(Node* node) {
    if (!isAttached(node)) nodes_.push_back(node);
}

void Scheduler::detach(Node* node) {
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it != nodes_.end()) nodes_.erase(it);
}

bool Scheduler::isAttached(const Node* node) const {
    return std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end();
}

void Scheduler::update(double dt) {
    // Steps may attach, detach, add or free nodes: tick a retained snapshot
    // and skip whatever has left the stage in the meantime (a node is
    // attached exactly while it is running). The snapshot's room is kept
    // from frame to frame; an update within an update has its own.
    const unsigned long frame = Director::getInstance()->getTotalFrames();
    std::vector<Node*> own;
    std::vector<Node*>& snapshot = updating_ ? own : snapshot_;
    const bool outermost = !updating_;
    updating_ = true;
    snapshot.assign(nodes_.begin(), nodes_.end());
    for (Node* n : snapshot) n->retain();
    for (Node* n : snapshot) {
        if (n->isRunning()) n->tick(dt, frame);
    }
    for (Node* n : snapshot) n->release();
    snapshot.clear();
    if (outermost) updating_ = false;
}

double Scheduler::getTimeToNextEvent() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Node* n : nodes_) next = std::min(next, n->getTimeToNextEvent());
    return next;
}

}  // namespace engine
