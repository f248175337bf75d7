// Actions: timed changes run on a node (move, scale, turn, fade), instant
// steps (call, remove), a delayed call, and compositions (sequence, repeat
// forever).
//
// Every factory returns the action auto-released; Node::runAction retains it.
// An action runs on one node at a time; clone() makes an independent copy
// that can run elsewhere.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy, auto-released, not started.
    virtual Action* clone() const = 0;

    // Binds the action to its node and resets its progress.
    virtual void start(Node* target);
    // Advances by dt seconds. When the action finishes in this step it
    // returns the part of dt it did not use (so a sequence hands it on);
    // otherwise it returns 0.
    virtual double step(double dt) = 0;
    bool isDone() const { return done_; }
    // Called when the action is stopped before it is done; a composite stops
    // its running part, so nothing more of it runs.
    virtual void stop();
    bool isStopped() const { return stopped_; }

    // Seconds of running time until the action next changes anything other
    // than by continuous movement: 0 while something moves every frame.
    virtual double getTimeToNextEvent() const { return 0; }
    // Total length in seconds (infinite for repeat-forever).
    virtual double getDuration() const = 0;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    Node* getTarget() const { return target_; }

    // Tolerance for float delays summed frame by frame: a 0.2 s delay at
    // 1/60 s per frame must end in frame 12 even when the sum is 0.1999999.
    // Node schedules use the same.
    static constexpr double TIME_EPSILON = 1e-5;  // seconds

  protected:
    Action() = default;

    Node* target_ = nullptr;
    bool done_ = false;
    bool stopped_ = false;
    int tag_ = INVALID_TAG;
};

// An action that lasts a fixed time and changes its node continuously.
class IntervalAction : public Action {
  public:
    void start(Node* target) override;
    double step(double dt) override;
    double getDuration() const override { return duration_; }

  protected:
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    // Progress t runs from 0 to 1 and reaches 1 exactly at the end.
    virtual void update(float t) = 0;

    double duration_;
    double elapsed_ = 0;
};

class MoveTo : public IntervalAction {
  public:
    static MoveTo* create(float duration, Vec2 position);
    Action* clone() const override;
    void start(Node* target) override;

  protected:
    MoveTo(float duration, Vec2 position) : IntervalAction(duration), end_(position) {}
    void update(float t) override;

  private:
    Vec2 start_, end_;
};

class ScaleTo : public IntervalAction {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    Action* clone() const override;
    void start(Node* target) override;

  protected:
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    void update(float t) override;

  private:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Turns the node by the given degrees about x, y and z, relative to where it
// stands when the action starts, so two turns compose.
class RotateBy3D : public IntervalAction {
  public:
    static RotateBy3D* create(float duration, Vec3 deltaDegrees);
    Action* clone() const override;
    void start(Node* target) override;

  protected:
    RotateBy3D(float duration, Vec3 delta) : IntervalAction(duration), delta_(delta) {}
    void update(float t) override;

  private:
    Vec3 start_, delta_;
};

// Changes opacity from its value at the start to a target (0..255).
class FadeTo : public IntervalAction {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    Action* clone() const override;
    void start(Node* target) override;

  protected:
    FadeTo(float duration, uint8_t opacity) : IntervalAction(duration), end_(opacity) {}
    void update(float t) override;

  private:
    uint8_t start_ = 255, end_;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    Action* clone() const override;

  protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    Action* clone() const override;

  protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Waits; changes nothing.
class Delay : public IntervalAction {
  public:
    static Delay* create(float duration);
    Action* clone() const override;
    double getTimeToNextEvent() const override;

  protected:
    explicit Delay(float duration) : IntervalAction(duration) {}
    void update(float) override {}
};

// An action that does its work at once.
class InstantAction : public Action {
  public:
    double step(double dt) override;
    double getDuration() const override { return 0; }

  protected:
    virtual void execute() = 0;
};

class Call : public InstantAction {
  public:
    static Call* create(std::function<void()> fn);
    Action* clone() const override;

  protected:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;

  private:
    std::function<void()> fn_;
};

// Waits, then calls: a delay followed by a call, in one action. Delayed
// steps come and go by the thousand, so their memory is recycled.
class CallAfter : public Action {
  public:
    static CallAfter* create(float delay, std::function<void()> fn);
    // Runs a new one on the node at once: the node is its only holder, so
    // it needs no trip through the autorelease pool.
    static void runOn(Node* node, float delay, std::function<void()> fn);
    Action* clone() const override;
    void start(Node* target) override;
    double step(double dt) override;
    double getTimeToNextEvent() const override;
    double getDuration() const override { return delay_; }

    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

  protected:
    CallAfter(float delay, std::function<void()> fn)
        : delay_(delay < 0 ? 0 : delay), fn_(std::move(fn)) {}

  private:
    double delay_;
    double elapsed_ = 0;
    std::function<void()> fn_;
};

// Removes the node from its parent, with cleanup.
class RemoveSelf : public InstantAction {
  public:
    static RemoveSelf* create();
    Action* clone() const override;

  protected:
    RemoveSelf() = default;
    void execute() override;
};

// Runs its actions one after the other on the same node; time left over by
// one step goes on to the next within the same frame.
class Sequence : public Action {
  public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    ~Sequence() override;
    Action* clone() const override;
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double getTimeToNextEvent() const override;
    double getDuration() const override;

  protected:
    explicit Sequence(const std::vector<Action*>& actions);

  private:
    std::vector<Action*> actions_;  // retained
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Restarts its action each time it finishes, for as long as it runs.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(Action* action);
    ~RepeatForever() override;
    Action* clone() const override;
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double getTimeToNextEvent() const override;
    double getDuration() const override;

  protected:
    explicit RepeatForever(Action* action);

  private:
    Action* inner_;  // retained
};

}  // namespace engine
