// Advances the schedules and actions of every node on the running scene.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    // Nodes attach when they enter the running scene and detach on exit.
    void attach(Node* node);
    void detach(Node* node);
    bool isAttached(const Node* node) const;

    // Ticks every attached node in the order it attached. A node detached or
    // attached during the update is skipped or waits for the next frame.
    void update(double dt);
    // The smallest getTimeToNextEvent() of the attached nodes.
    double getTimeToNextEvent() const;
    size_t getAttachedCount() const { return nodes_.size(); }
    // How many delayed steps (one-shot schedules and delayed calls) have run
    // in this process: what a benchmark replays or a test looks for.
    static unsigned long getDelayedStepsRun() { return delayedStepsRun_; }
    static void countDelayedStep() { ++delayedStepsRun_; }

  private:
    std::vector<Node*> nodes_;
    std::vector<Node*> snapshot_;  // the nodes being ticked
    bool updating_ = false;
    static inline unsigned long delayedStepsRun_ = 0;
};

}  // namespace engine
