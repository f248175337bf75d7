// The scene-graph node: a place in the tree with a transform, visual state,
// running actions and one-shot schedules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;  // defined by the drawing backend; the core only passes it on
class Scene;

class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;

    virtual bool init();

    // --- tree -----------------------------------------------------------
    // The parent retains its children. Children are ordered by z-order, then
    // by the order they were added (or last re-ordered).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Removing with cleanup drops the child's actions and schedules (and
    // those of its subtree); without cleanup they stay, paused off-stage.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // Children in drawing order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node belongs to, or null when it is not under one.
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // A retained object the owner may attach (released with the node).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- transform ------------------------------------------------------
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Normalised: (0,0) lower left, (0.5,0.5) centre, (1,1) upper right.
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return rotation3D_.z; }
    // Degrees about the x, y (vertical) and z axes; z is the same as
    // getRotation(). A turn about y is drawn in perspective.
    void setRotation3D(Vec3 degrees);
    Vec3 getRotation3D() const { return rotation3D_; }

    Mat4 getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // As convertToWorldSpace, with the point measured from the anchor point.
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // The content rectangle in parent coordinates (axis-aligned hull).
    Rect getBoundingBox() const;
    // The content rectangle in world coordinates (axis-aligned hull).
    Rect getWorldBoundingBox() const;

    // --- appearance -----------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // When set, this node's opacity multiplies into its children's drawing.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    // The colour with the opacity (0..1) a draw() is given, as drawn.
    Color4B getDrawColor(float opacity) const {
        return Color4B(color_, static_cast<uint8_t>(opacity * 255.0f + 0.5f));
    }
    // Mirrors this node's own content left to right (children unaffected).
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    // --- life cycle -----------------------------------------------------
    // onEnter: the node became part of the running scene; its actions and
    // schedules start advancing. onExit: it left; they pause.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Drops every action and schedule of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions --------------------------------------------------------
    // The node retains the action until it finishes or is stopped. Actions
    // advance only while the node is running.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- schedules ------------------------------------------------------
    // Runs fn once after delay seconds of running time. Scheduling a key
    // again replaces the pending one.
    void scheduleOnce(std::function<void()> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- frame ----------------------------------------------------------
    // Brings this node's own schedules and actions up to the scheduler's
    // clock in the given frame: each by the time it has counted since it was
    // last advanced (only while the node is running). Work added during a
    // frame starts counting in the next. The scheduler calls it when
    // something is due, or every frame while something moves.
    void tick(unsigned long frame);
    // Seconds until this node's next pending step fires: 0 when something
    // moves every frame, infinite when nothing is pending.
    double getTimeToNextEvent() const;

    // Draws this node and its subtree: children with negative z first, then
    // the node itself, then the others. parentOpacity is 0..1.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, float parentOpacity);
    // Draws this node's own content with its world transform; nothing here.
    virtual void draw(Renderer& renderer, const Mat4& transform, float opacity);

    // Visits the running subtree in drawing order (used by touch priority).
    void walkInDrawOrder(const std::function<void(Node*)>& fn);

    Node();

  private:
    friend class Scheduler;

    // Time a piece of work has counted: counted seconds not yet applied to
    // it, plus the clock's advance since countedFrom while the node runs.
    struct Clocked {
        double counted = 0;
        double countedFrom = 0;
        unsigned long addedInFrame = 0;
    };
    struct Timer {
        std::string key;
        double delay;
        std::function<void()> fn;
        Clocked clock;
    };
    struct RunningAction {
        Action* action;  // retained
        Clocked clock;
    };
    Clocked startClock() const;
    // Seconds counted by work with this clock up to now.
    double countedBy(const Clocked& clock) const;
    // The scheduler's time at which this node next has work (now when it has
    // work every frame), or infinity.
    double nextWorkAt() const;
    // Tells the scheduler when this node next has work, if it runs.
    void scheduleWake();
    // The same when work due at `at` is added: asked only if earlier than
    // the wake already asked for.
    void requestWake(double at);

    void insertChild(Node* child, int localZOrder);
    // Calls fn on each child still under this node, safe against changes.
    void forEachChild(const std::function<void(Node*)>& fn);
    void sortChildren() const;
    void removeChildAt(size_t index, bool cleanup);
    void detachAction(Action* action);
    std::vector<RunningAction>::const_iterator findAction(const Action* action) const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    Ref* userObject_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    Vec3 rotation3D_;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool flippedX_ = false;

    bool running_ = false;
    bool updateScheduled_ = false;
    unsigned long cleanupCount_ = 0;
    std::vector<RunningAction> actions_;
    std::vector<Timer> timers_;
    // The scheduler's bookkeeping.
    bool attached_ = false;
    uint64_t attachOrder_ = 0;
    uint64_t wakeStamp_ = 0;  // of the wake asked for; 0 for none
    double requestedWake_ = 0;
    unsigned queued_ = 0;
};

}  // namespace engine
