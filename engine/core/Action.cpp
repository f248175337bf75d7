#include "engine/Action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// The reference from new is handed to the pool, so a caller that keeps the action past the next
// drain must retain it.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

// --- Action -----------------------------------------------------------------

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
}

void Action::stop() {
    stopped_ = true;
}

// --- IntervalAction ---------------------------------------------------------

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double IntervalAction::step(double dt) {
    elapsed_ += dt;
    // The tolerance lets an action end on time when the summed frame steps fall a rounding error
    // short of the duration.
    const bool finished = elapsed_ + TIME_EPSILON >= duration_;
    // A finished step passes exactly 1 even after an overshoot, and a zero duration is never
    // divided by.
    const float t = finished || duration_ <= 0 ? 1.0f : static_cast<float>(elapsed_ / duration_);
    update(t);
    if (!finished) return 0;
    done_ = true;
    // With a duration of 1.0, 0.9 elapsed and a dt of 0.3, 0.2 is left for the next action.
    return std::max(0.0, elapsed_ - duration_);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}
Action* MoveTo::clone() const {
    return MoveTo::create(float(duration_), end_);
}
void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    // Read at start and not at creation, so the move begins wherever earlier actions left the
    // node.
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleTo(duration, sx, sy));
}
Action* ScaleTo::clone() const {
    return ScaleTo::create(float(duration_), endX_, endY_);
}
void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

RotateBy3D* RotateBy3D::create(float duration, Vec3 deltaDegrees) {
    return autoreleased(new RotateBy3D(duration, deltaDegrees));
}
Action* RotateBy3D::clone() const {
    return RotateBy3D::create(float(duration_), delta_);
}
void RotateBy3D::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->getRotation3D();
}
void RotateBy3D::update(float t) {
    // Computed from the rotation at start, so rounding does not add up over the frames; a restart
    // reads the new rotation and turns further.
    target_->setRotation3D(start_ + delta_ * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}
Action* FadeTo::clone() const {
    return FadeTo::create(float(duration_), end_);
}
void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    // Rounded, not cut off: from 255 to 0 at t 0.5, 127.5 becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(start_, end_, t))));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}
Action* FadeIn::clone() const {
    return FadeIn::create(float(duration_));
}
FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}
Action* FadeOut::clone() const {
    return FadeOut::create(float(duration_));
}

Delay* Delay::create(float duration) {
    return autoreleased(new Delay(duration));
}
Action* Delay::clone() const {
    return Delay::create(float(duration_));
}
double Delay::getTimeToNextEvent() const {
    return std::max(0.0, duration_ - elapsed_);
}

// --- instant actions --------------------------------------------------------

double InstantAction::step(double dt) {
    // An instant action takes no time, so the whole dt is left over for the next one.
    done_ = true;
    execute();
    return dt;
}

Call* Call::create(std::function<void()> fn) {
    return autoreleased(new Call(std::move(fn)));
}
Action* Call::clone() const {
    return Call::create(fn_);
}
void Call::execute() {
    if (fn_) fn_();
}

// --- CallAfter --------------------------------------------------------------

namespace {
// Freed blocks of delayed calls, kept for the next ones: at most this many
// (about 100 KiB).
constexpr size_t kKeptCallAfterBlocks = 1024;
// Never destroyed: actions may still be freed during static destruction.
std::vector<void*>& keptCallAfterBlocks() {
    static auto* blocks = new std::vector<void*>();
    return *blocks;
}
}  // namespace

void* CallAfter::operator new(size_t size) {
    std::vector<void*>& kept = keptCallAfterBlocks();
    // Only blocks of exactly this size are reused, so a larger subclass gets its memory from the
    // global heap. The list has no lock, so these actions must be made and freed on one thread.
    if (size != sizeof(CallAfter) || kept.empty()) return ::operator new(size);
    void* block = kept.back();
    kept.pop_back();
    return block;
}

void CallAfter::operator delete(void* block, size_t size) {
    std::vector<void*>& kept = keptCallAfterBlocks();
    if (size != sizeof(CallAfter) || kept.size() >= kKeptCallAfterBlocks) {
        ::operator delete(block);
        return;
    }
    if (kept.capacity() == 0) kept.reserve(kKeptCallAfterBlocks);
    kept.push_back(block);
}

CallAfter* CallAfter::create(float delay, std::function<void()> fn) {
    return autoreleased(new CallAfter(delay, std::move(fn)));
}
void CallAfter::runOn(Node* node, float delay, std::function<void()> fn) {
    auto* action = new CallAfter(delay, std::move(fn));
    node->runAction(action);
    // Drops the reference from new without going through the pool, so the action lives on only
    // through what runAction holds.
    action->release();
}

Action* CallAfter::clone() const {
    return CallAfter::create(float(delay_), fn_);
}

void CallAfter::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double CallAfter::step(double dt) {
    elapsed_ += dt;
    if (elapsed_ + TIME_EPSILON < delay_) return 0;
    done_ = true;
    const double left = std::max(0.0, elapsed_ - delay_);
    Scheduler::countDelayedStep();
    if (fn_) fn_();
    return left;
}

double CallAfter::getTimeToNextEvent() const {
    return std::max(0.0, delay_ - elapsed_);
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}
Action* RemoveSelf::clone() const {
    return RemoveSelf::create();
}
void RemoveSelf::execute() {
    target_->removeFromParent(true);
}

// --- Sequence ---------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}
Sequence* Sequence::create(const std::vector<Action*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<Action*>& actions) {
    for (Action* a : actions) {
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
    }
}

Sequence::~Sequence() {
    for (Action* a : actions_) a->release();
}

Action* Sequence::clone() const {
    std::vector<Action*> copies;
    // Each inner action is cloned too, because two sequences sharing one would overwrite each
    // other's target and progress.
    for (Action* a : actions_) copies.push_back(a->clone());
    return Sequence::create(copies);
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    currentStarted_ = false;
}

double Sequence::step(double dt) {
    // A step may stop this sequence (its node removed, its scene replaced):
    // after every step check before going on.
    retain();
    double left = dt;
    while (current_ < actions_.size() && !stopped_) {
        Action* a = actions_[current_];
        if (!currentStarted_) {
            a->start(target_);
            currentStarted_ = true;
        }
        // For two delays of 0.2 and a dt of 0.5, the first returns 0.3, the second takes that and
        // returns 0.1, all in one call.
        left = a->step(left);
        if (stopped_ || !a->isDone()) {
            release();
            return 0;
        }
        ++current_;
        currentStarted_ = false;
    }
    if (!stopped_) done_ = true;
    release();
    return done_ ? left : 0;
}

void Sequence::stop() {
    Action::stop();
    // Earlier actions are done and later ones not yet started, so only the current one needs
    // stopping.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
}

double Sequence::getTimeToNextEvent() const {
    if (current_ >= actions_.size() || !currentStarted_) return 0;
    return actions_[current_]->getTimeToNextEvent();
}

double Sequence::getDuration() const {
    double total = 0;
    for (const Action* a : actions_) total += a->getDuration();
    return total;
}

// --- RepeatForever ----------------------------------------------------------

RepeatForever* RepeatForever::create(Action* action) {
    return autoreleased(new RepeatForever(action));
}

// action must not be null: it is used here without a test.
RepeatForever::RepeatForever(Action* action) : inner_(action) {
    inner_->retain();
}
RepeatForever::~RepeatForever() {
    inner_->release();
}

Action* RepeatForever::clone() const {
    return RepeatForever::create(inner_->clone());
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

double RepeatForever::step(double dt) {
    retain();
    double left = dt;
    while (!stopped_) {
        left = inner_->step(left);
        if (stopped_ || !inner_->isDone()) break;
        // Restarted before the break below, so the next frame goes on with a fresh round. With an
        // inner duration of 0.2 and a dt of 0.5, the loop completes two rounds and puts the last
        // 0.1 into the third.
        inner_->start(target_);
        // An inner action of no duration runs once per frame, never in a loop.
        if (inner_->getDuration() <= 0 || left <= 0) break;
    }
    release();
    // step never sets done_ and never leaves time over, so an action placed after this one in a
    // Sequence is not reached.
    return 0;
}

void RepeatForever::stop() {
    Action::stop();
    inner_->stop();
}

double RepeatForever::getTimeToNextEvent() const {
    return inner_->getTimeToNextEvent();
}

double RepeatForever::getDuration() const {
    return std::numeric_limits<double>::infinity();
}

}  // namespace engine
