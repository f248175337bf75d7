#include "engine/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/RefVector.h"
#include "engine/Scene.h"

namespace engine {

namespace {
// Gives every insertion a unique, increasing number: the tie-break of
// children with equal z-order.
unsigned long nextOrderOfArrival() {
    static unsigned long counter = 0;
    return ++counter;
}

// Infinity loses every std::min, so a node with no update, timer or action reports it unchanged.
constexpr double kNothingPending = std::numeric_limits<double>::infinity();
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    Director* director = Director::getInstance();
    // The scheduler stores plain pointers without retaining them, so the entry has to go before
    // the memory does.
    director->getScheduler().detach(this);
    director->getEventDispatcher().removeEventListenersForNode(this);
    for (RunningAction& r : actions_) {
        r.action->stop();
        r.action->release();
    }
    for (Node* child : children_) {
        // Someone else may still hold the child; clearing parent_ keeps it from pointing at freed
        // memory and lets it be added elsewhere.
        child->parent_ = nullptr;
        child->release();
    }
    if (userObject_) userObject_->release();
}

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild of null");
    assert(!child->parent_ && "child already has a parent");
    // With asserts compiled out, this test turns a null child or one that already has a parent
    // into a no-op.
    if (!child || child->parent_) return;
    // This is the tree's own reference, given back in removeChildAt or in the destructor.
    child->retain();
    child->tag_ = tag;
    insertChild(child, localZOrder);
    // A child added on stage has to catch up with both enter steps now; otherwise it gets them
    // when this node enters.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    // Sorting waits until getChildren() is called, so adding many children in a row costs one
    // sort.
    childrenDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    removeChildAt(static_cast<size_t>(it - children_.begin()), cleanup);
}

// The exit hooks and the cleanup run while parent_ is still set, so they can reach the rest of the
// tree. The release comes last because it may free the child.
void Node::removeChildAt(size_t index, bool cleanup) {
    Node* child = children_[index];
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its timers and actions; they stand still off stage and go on
    // if it is added again.
    if (cleanup) child->cleanup();
    // The exit hooks may have changed the list: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Testing for an empty list on each round also catches children that a hook adds meanwhile.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) removeChildAt(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

// The search follows draw order: among children with the same tag, the lowest z-order wins, then
// the earliest arrival.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Arrival numbers are unique, so no two children tie and the unstable std::sort still gives a
    // fixed order. Children with (z, arrival) of (1, 2), (0, 7) and (0, 5) end up as (0, 5), (0,
    // 7), (1, 2).
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    // The new arrival number puts the node after its siblings of equal z-order, even when z itself
    // does not change.
    orderOfArrival_ = nextOrderOfArrival();
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::setUserObject(Ref* object) {
    // Retaining before releasing keeps the object alive when the same one is set again.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// --- transform --------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    position_ = position;
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}
void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
}
void Node::setRotation(float degrees) {
    rotation3D_.z = degrees;
}
void Node::setRotation3D(Vec3 degrees) {
    rotation3D_ = degrees;
}

// A point passes through these factors from right to left: anchor to origin, scale, turns about x,
// y and z, then the move to position_. With size 100x40, anchor (0.5, 0.5) and position (200,
// 100), the local point (50, 20) first becomes (0, 0) and so lands on (200, 100) whatever the
// scale and rotation.
Mat4 Node::getNodeToParentTransform() const {
    Vec2 anchorInPoints(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
    Mat4 t = Mat4::translation(position_.x, position_.y, 0);
    if (rotation3D_.z != 0) t = t * Mat4::rotationZClockwise(rotation3D_.z);
    if (rotation3D_.y != 0) t = t * Mat4::rotationY(rotation3D_.y);
    if (rotation3D_.x != 0) t = t * Mat4::rotationX(rotation3D_.x);
    if (scaleX_ != 1 || scaleY_ != 1) t = t * Mat4::scaling(scaleX_, scaleY_, 1);
    if (anchorInPoints.x != 0 || anchorInPoints.y != 0)
        t = t * Mat4::translation(-anchorInPoints.x, -anchorInPoints.y, 0);
    return t;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the outermost transform is applied last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Mat4 Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

// Takes a point measured from the anchor: with size 100x40 and anchor (0.5, 0.5), (0, 0) stands
// for the node-space point (50, 20).
Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    Vec2 anchorInPoints(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
    return convertToWorldSpace(nodePoint + anchorInPoints);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

// Covers only this node's own content size, not children that reach beyond it.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().transformRect(
        Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().transformRect(
        Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- life cycle -------------------------------------------------------------

void Node::forEachChild(const std::function<void(Node*)>& fn) {
    // A hook may add or remove children: walk a retained snapshot and skip
    // those that have left this node meanwhile.
    const RefVector<Node> children(getChildren());
    for (Node* c : children) {
        if (c->parent_ == this) fn(c);
    }
}

void Node::onEnter() {
    running_ = true;
    Scheduler& scheduler = Director::getInstance()->getScheduler();
    scheduler.attach(this);
    // Paused work counts on from here.
    for (Timer& t : timers_) t.clock.countedFrom = scheduler.startOfCounting(t.clock.addedInFrame);
    for (RunningAction& r : actions_)
        r.clock.countedFrom = scheduler.startOfCounting(r.clock.addedInFrame);
    scheduleWake();
    forEachChild([](Node* c) {
        if (!c->running_) c->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChild([](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChild([](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit() {
    forEachChild([](Node* c) {
        if (c->running_) c->onExit();
    });
    // Work pauses with what it has counted so far.
    for (Timer& t : timers_) t.clock.counted = countedBy(t.clock);
    for (RunningAction& r : actions_) r.clock.counted = countedBy(r.clock);
    running_ = false;
    Director::getInstance()->getScheduler().detach(this);
}

void Node::cleanup() {
    stopAllActions();
    timers_.clear();
    updateScheduled_ = false;
    // tick compares this count with the one it began with, so it notices a cleanup even if the
    // node is back on stage by then.
    ++cleanupCount_;
    Director::getInstance()->getEventDispatcher().removeEventListenersForNode(this);
    const RefVector<Node> children(getChildren());
    for (Node* c : children) c->cleanup();
}

// --- actions ----------------------------------------------------------------

namespace {
unsigned long currentFrame() {
    return Director::getInstance()->getTotalFrames();
}
}  // namespace

Node::Clocked Node::startClock() const {
    Clocked clock;
    clock.addedInFrame = currentFrame();
    clock.countedFrom = Director::getInstance()->getScheduler().startOfCounting(clock.addedInFrame);
    return clock;
}

double Node::countedBy(const Clocked& clock) const {
    if (!running_) return clock.counted;
    const double counted = Director::getInstance()->getScheduler().countedTime();
    return clock.counted + std::max(0.0, counted - clock.countedFrom);
}

Action* Node::runAction(Action* action) {
    assert(action && "runAction of null");
    if (!action) return nullptr;
    action->retain();
    action->start(this);
    actions_.push_back(RunningAction{action, startClock()});
    requestWake(actions_.back().clock.countedFrom + action->getTimeToNextEvent());
    return action;
}

std::vector<Node::RunningAction>::const_iterator Node::findAction(const Action* action) const {
    return std::find_if(actions_.begin(), actions_.end(),
                        [&](const RunningAction& r) { return r.action == action; });
}

// Drops the list's reference without calling stop(), as suits an action that has finished by
// itself.
void Node::detachAction(Action* action) {
    auto it = findAction(action);
    if (it == actions_.end()) return;
    actions_.erase(it);
    action->release();
}

void Node::stopAction(Action* action) {
    if (findAction(action) == actions_.end()) return;
    // detachAction may give up the last reference, so this one keeps the action alive through
    // stop(). The action is already off the list by then, so a nested stopAction on it finds
    // nothing.
    action->retain();
    detachAction(action);
    action->stop();
    action->release();
}

void Node::stopActionByTag(int tag) {
    if (Action* action = getActionByTag(tag)) stopAction(action);
}

void Node::stopAllActions() {
    std::vector<RunningAction> actions;
    // With the list swapped out first, an action started from within a stop() lands on the new
    // list and survives.
    actions.swap(actions_);
    for (RunningAction& r : actions) {
        r.action->stop();
        r.action->release();
    }
    // The list keeps its room for the actions to come, unless a stop ran
    // new ones meanwhile.
    if (actions_.empty()) {
        actions.clear();
        actions_.swap(actions);
    }
}

Action* Node::getActionByTag(int tag) const {
    for (const RunningAction& r : actions_) {
        if (r.action->getTag() == tag) return r.action;
    }
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return actions_.size();
}

// --- schedules --------------------------------------------------------------

void Node::scheduleOnce(std::function<void()> fn, float delay, const std::string& key) {
    unschedule(key);
    timers_.push_back(Timer{key, delay < 0 ? 0.0 : double(delay), std::move(fn), startClock()});
    requestWake(timers_.back().clock.countedFrom + timers_.back().delay);
}

void Node::unschedule(const std::string& key) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return t.key == key; }),
                  timers_.end());
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.key == key; });
}

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    requestWake(Director::getInstance()->getScheduler().countedTime());
}
void Node::unscheduleUpdate() {
    updateScheduled_ = false;
}
void Node::update(float) {}

// --- frame ------------------------------------------------------------------

void Node::tick(unsigned long frame) {
    Scheduler& scheduler = Director::getInstance()->getScheduler();
    const double now = scheduler.now();
    // Nothing more runs once the node has left the stage or was cleaned up
    // by an earlier step of this tick.
    const unsigned long cleanups = cleanupCount_;
    auto stillLive = [&] { return running_ && cleanupCount_ == cleanups; };

    if (updateScheduled_) update(static_cast<float>(scheduler.getFrameDt()));

    while (stillLive()) {
        auto due = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
            return t.clock.addedInFrame < frame &&
                   countedBy(t.clock) + Action::TIME_EPSILON >= t.delay;
        });
        if (due == timers_.end()) break;
        std::function<void()> fn = std::move(due->fn);
        timers_.erase(due);
        Scheduler::countDelayedStep();
        fn();
    }

    // The actions to step, retained: a step may stop or add others. A few
    // fit on the stack, so most ticks allocate nothing.
    constexpr size_t kOnStack = 8;
    Action* few[kOnStack];
    std::vector<Action*> many;
    Action** snapshot = few;
    size_t count = 0;
    if (actions_.size() > kOnStack) {
        many.resize(actions_.size());
        snapshot = many.data();
    }
    for (const RunningAction& r : actions_) {
        if (r.clock.addedInFrame >= frame) continue;
        r.action->retain();
        snapshot[count++] = r.action;
    }
    for (size_t i = 0; i < count; ++i) {
        Action* a = snapshot[i];
        if (!stillLive()) continue;
        auto it = findAction(a);
        if (it == actions_.end()) continue;  // stopped meanwhile
        // Everything it has counted since its last step, in one step: an
        // action that waits changes nothing in between.
        auto& running = actions_[size_t(it - actions_.begin())];
        const double dt = countedBy(running.clock);
        running.clock.counted = 0;
        running.clock.countedFrom = now;
        a->step(dt);
        if (a->isDone()) detachAction(a);
    }
    for (size_t i = 0; i < count; ++i) snapshot[i]->release();
    if (running_) scheduleWake();
}

double Node::nextWorkAt() const {
    const Scheduler& scheduler = Director::getInstance()->getScheduler();
    if (updateScheduled_) return scheduler.countedTime();
    // A piece of work that needs `need` more seconds once it has counted
    // what it has: due when the clock is that much past where it counts from.
    auto dueAt = [&](const Clocked& clock, double need) {
        if (!running_) return scheduler.countedTime() + std::max(0.0, need - clock.counted);
        return clock.countedFrom + std::max(0.0, need - clock.counted);
    };
    double next = kNothingPending;
    for (const Timer& t : timers_) next = std::min(next, dueAt(t.clock, t.delay));
    for (const RunningAction& r : actions_)
        next = std::min(next, dueAt(r.clock, r.action->getTimeToNextEvent()));
    return next;
}

void Node::scheduleWake() {
    if (!running_) return;
    const double at = nextWorkAt();
    if (at == kNothingPending || (wakeStamp_ != 0 && at == requestedWake_)) return;
    requestedWake_ = at;
    Director::getInstance()->getScheduler().wakeAt(this, at);
}

void Node::requestWake(double at) {
    // New work only ever brings the wake earlier: no need to look at the rest.
    if (!running_ || (wakeStamp_ != 0 && at >= requestedWake_)) return;
    requestedWake_ = at;
    Director::getInstance()->getScheduler().wakeAt(this, at);
}

double Node::getTimeToNextEvent() const {
    const double at = nextWorkAt();
    if (at == kNothingPending) return at;
    return std::max(0.0, at - Director::getInstance()->getScheduler().countedTime());
}

void Node::visit(Renderer& renderer, const Mat4& parentTransform, float parentOpacity) {
    if (!visible_) return;
    const Mat4 world = parentTransform * getNodeToParentTransform();
    // With opacity_ 128 and a parent opacity of 0.5, own is about 0.25. Children get that value if
    // cascadeOpacity_ is set, otherwise the parent's 0.5.
    const float own = parentOpacity * (opacity_ / 255.0f);
    const float forChildren = cascadeOpacity_ ? own : parentOpacity;
    // This is the live list, not a copy, so drawing must not add or remove children of this node.
    const std::vector<Node*>& children = getChildren();
    size_t i = 0;
    // The list is sorted, so the negative z-orders come first and are drawn beneath this node's
    // own content; the rest go on top.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
        children[i]->visit(renderer, world, forChildren);
    draw(renderer, world, own);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world, forChildren);
}

void Node::draw(Renderer&, const Mat4&, float) {}

void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
    // Works on a copy, so fn may change the child list. The copy does not retain, so fn must not
    // free a node still to be walked. Hidden nodes are included, unlike in visit.
    const std::vector<Node*> children = getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
        children[i]->walkInDrawOrder(fn);
    fn(this);
    for (; i < children.size(); ++i) children[i]->walkInDrawOrder(fn);
}

}  // namespace engine
