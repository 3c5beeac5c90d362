#pragma once
// The scene graph's node. A parent owns its children; every other pointer to a
// node is a non-owning view that is valid while the node is in its tree.
//
// Removing a node detaches it at once (it no longer draws, takes touches or
// runs actions and timers) and frees it when the engine is outside every
// callback, so a callback may remove its own node safely.

#include "engine/base/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Texture;

class Action;
class Renderer;

constexpr int kNoTag = -1;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // ---- tree
    template <class T> T* addChild(std::unique_ptr<T> child, int zOrder = 0, int tag = kNoTag) {
        T* raw = child.get();
        adopt(std::unique_ptr<Node>(std::move(child)), zOrder, tag);
        return raw;
    }
    template <class T> T* addChildKeepZ(std::unique_ptr<T> child) {
        int z = child ? child->zOrder() : 0;
        int tag = child ? child->tag() : kNoTag;
        return addChild(std::move(child), z, tag);
    }
    // Takes the child out of this node and hands it back to the caller.
    std::unique_ptr<Node> detachChild(Node* child);
    void removeChild(Node* child);
    void removeChildByTag(int tag);
    void removeAllChildren();
    // Removes this node from its parent; it is freed once no callback runs.
    void removeFromParent();
    Node* getChildByTag(int tag) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    bool isAncestorOf(const Node* n) const;

    // ---- transform
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    // Fraction of the content size; (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float deg) { rotationDeg_ = deg; }
    float rotation() const { return rotationDeg_; }
    // Layers are placed by their bottom-left corner while they still scale and
    // rotate about their anchor.
    void setIgnoreAnchorPointForPosition(bool v) { ignoreAnchor_ = v; }
    bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }

    Affine localTransform() const;
    Affine worldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const { return worldTransform().inverse().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return worldTransform().apply(local); }
    // Axis-aligned box of the transformed content rectangle, in the parent's space.
    Rect boundingBox() const;
    Rect worldBoundingBox() const;

    // ---- look
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    // The node's own opacity; children keep theirs.
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }

    // ---- identity and order
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& name() const { return name_; }
    // Setting the z-order (even to the same value) moves the node to the end
    // of its z group, as if it had just arrived.
    void setZOrder(int z);
    int zOrder() const { return zOrder_; }
    uint64_t arrivalOrder() const { return arrival_; }
    // Kind of node for dumps ("Sprite", "Layer", ...).
    virtual const char* typeName() const { return "Node"; }
    // File name of the texture shown, for dumps and logs; empty if none.
    virtual std::string textureName() const { return {}; }
    // The picture it draws, so that it can be made ready before it shows;
    // null if none.
    virtual const Texture* picture() const { return nullptr; }

    // ---- actions (run by the Director's ActionManager)
    Action* runAction(std::unique_ptr<Action> action);
    // Runs an action the caller keeps (and keeps alive while it runs), from
    // its start: a scene replays it without building a new one.
    Action* runKeptAction(Action& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // ---- timers (run by the Director's Scheduler). Callbacks take the elapsed
    // time in seconds. A key names the timer for restart and unschedule.
    void schedule(std::string_view key, std::function<void(float)> fn, float intervalSec = 0,
                  unsigned repeat = kRepeatForever, float delaySec = 0);
    void scheduleOnce(std::string_view key, std::function<void(float)> fn, float delaySec);
    void unschedule(std::string_view key);
    void unscheduleAllCallbacks();
    bool isScheduled(std::string_view key) const;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // ---- drawing
    // Draws the subtree: children with negative z first, then this node, then
    // the rest. A hidden node hides its subtree.
    virtual void visit(Renderer& r, const Affine& parentWorld);
    // Draws this node alone (no children) with the given world transform.
    virtual void draw(Renderer& r, const Affine& world) {}

    // Visits nodes in the order they are drawn (hidden subtrees skipped when
    // onlyVisible). Used by input priority and dumps.
    void forEachInDrawOrder(const std::function<void(Node&)>& fn, bool onlyVisible);

    // Engine bookkeeping: true once the node has been detached for freeing.
    bool isRetired() const { return retired_; }
    // Listener-bearing nodes are counted so input priority walks stay cheap.
    int listenerCount = 0;

protected:
    // Children sorted by (z, arrival); kept sorted on every insert and z change.
    std::vector<std::unique_ptr<Node>> children_;

private:
    void adopt(std::unique_ptr<Node> child, int zOrder, int tag);
    void resort(Node* child);
    void retireSubtree();

    Node* parent_ = nullptr;
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationDeg_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    std::string name_;
    bool retired_ = false;
};

} // namespace qm
