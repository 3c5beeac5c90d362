#pragma once
// A vertical list of widgets in a viewport of the list's content size, placed
// by its lower-left corner. Items run from the top down, centred across, with
// a margin between them; what lies outside the viewport is neither drawn (a
// clip) nor touched. A drag scrolls the list, with a little
// inertia and, when bounce is on, a rubber band past the ends that springs
// back. A Button inside reports BEGAN; if the finger then travels more than
// kDragThresholdPts along the list, the list takes the touch over as a scroll
// and the button gets CANCELED; a still tap ends normally.

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

#include <memory>
#include <vector>

namespace qm {

struct Touch;
struct TouchListener;

class ListView : public Node {
public:
    enum class Direction { Vertical };

    static constexpr float kDragThresholdPts = 12;

    ListView();
    ~ListView() override;
    static std::unique_ptr<ListView> create() { return std::make_unique<ListView>(); }

    void setDirection(Direction d) { direction_ = d; }
    Direction direction() const { return direction_; }

    template <class T> T* pushBackCustomItem(std::unique_ptr<T> item) {
        T* raw = item.get();
        addItem(std::unique_ptr<Node>(std::move(item)));
        return raw;
    }
    // In list order, top first.
    std::vector<Node*> items() const;
    Node* getItem(size_t index) const;

    void setItemsMargin(float pts);
    float itemsMargin() const { return marginPts_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }

    // The tallest viewport, at most maxHeightPts, that shows the first items
    // whole and cuts none: their heights and the margins between them, at
    // least the first item's height.
    float heightForWholeItems(float maxHeightPts) const;

    void jumpToTop();
    void jumpToBottom();
    // How far the content has been scrolled up from its top position, in
    // points; negative while pulled down past the top.
    float scrolledFromTop() const;
    // Dragged or still moving by inertia or bounce.
    bool isScrolling() const;

    // The node that holds the items and moves when the list scrolls.
    Node* innerContainer() const;

    // The widgets inside hand their touches here. Returns true while the list
    // treats the touch as its scroll.
    bool interceptTouch(TouchEventType type, const Touch& t);

    const char* typeName() const override { return "ListView"; }

private:
    class Container;

    void addItem(std::unique_ptr<Node> item);
    void ensureLayout();
    void tick(float dtSec);
    float minOffset() const;
    float offset() const;
    void setOffset(float y);
    float rubberBand(float rawY) const;
    float unRubberBand(float y) const;
    bool beginDrag(const Touch& t);
    bool moveDrag(const Touch& t);
    void endDrag(const Touch& t, bool cancelled);
    void sample(float y);
    float releaseVelocity() const;

    Container* inner_ = nullptr;
    TouchListener* listener_ = nullptr;
    Direction direction_ = Direction::Vertical;
    float marginPts_ = 0;
    bool bounce_ = false;
    bool touchEnabled_ = true;

    bool layoutDirty_ = true;
    Size laidOutView_;
    size_t laidOutCount_ = 0;

    struct Drag {
        int id = -1;
        bool scrolling = false;
        float startY = 0;   // touch y at the start, window points
        float grabY = 0;    // touch y when the scroll began
        float grabRawY = 0; // offset before rubber-banding at that moment
    } drag_;
    struct Sample {
        double timeSec;
        float y;
    };
    static constexpr int kSamples = 8;
    Sample samples_[kSamples] = {};
    int sampleCount_ = 0, sampleNext_ = 0;
    float velocityPtsPerSec_ = 0;
};

} // namespace qm
