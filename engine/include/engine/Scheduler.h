// Advances the schedules and actions of the nodes on the running scene. It
// keeps one queue of the times at which nodes next have something to do, so
// a frame visits only the nodes with work due (and those that move every
// frame), and the time to the next event is the head of that queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    // Nodes attach when they enter the running scene and detach on exit.
    void attach(Node* node);
    void detach(Node* node);
    bool isAttached(const Node* node) const;
    size_t getAttachedCount() const { return attached_; }

    // Starts a frame of dt seconds: the clock moves on. Work added from now
    // on in this frame starts counting in the next; work resumed (a node
    // coming on stage) counts this frame too.
    void advance(double dt);
    // Ticks the nodes with work due by the clock, and those with work every
    // frame, in the order they attached. A node detached or attached during
    // the update is skipped or waits for the next frame.
    void update();
    // Seconds until the next pending step of an attached node: 0 while one
    // moves every frame, infinite when nothing is pending.
    double getTimeToNextEvent() const;

    // The clock: the sum of every frame's dt, in seconds.
    double now() const { return now_; }
    // The time from which work going on the clock now counts: this frame's
    // start for work added before this frame or resumed, its end for work
    // added during it (which counts from the next frame on).
    double startOfCounting(unsigned long addedInFrame) const;
    // The time up to which running work has counted so far.
    double countedTime() const { return beforeUpdate_ ? now_ - frameDt_ : now_; }
    double getFrameDt() const { return frameDt_; }
    // Asks for node to be ticked once the clock reaches at (at the next frame
    // when at has passed). A later request replaces an earlier one.
    void wakeAt(Node* node, double at);

    // How many delayed steps (one-shot schedules and delayed calls) have run
    // in this process: what a benchmark replays or a test looks for.
    static unsigned long getDelayedStepsRun() { return delayedStepsRun_; }
    static void countDelayedStep() { ++delayedStepsRun_; }

  private:
    struct Wake {
        double at;
        uint64_t stamp;  // the node's request this is; older ones are stale
        Node* node;
        bool operator<(const Wake& o) const { return at > o.at; }  // soonest on top
    };
    bool isCurrent(const Wake& w) const;
    void dropStale() const;

    mutable std::vector<Wake> queue_;  // a heap
    std::vector<Node*> due_;           // the nodes of the frame being ticked
    uint64_t nextAttachOrder_ = 0;
    uint64_t nextStamp_ = 0;
    size_t attached_ = 0;
    double now_ = 0;
    double frameDt_ = 0;
    bool beforeUpdate_ = false;
    bool updating_ = false;
    static inline unsigned long delayedStepsRun_ = 0;
};

}  // namespace engine
