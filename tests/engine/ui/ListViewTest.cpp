// Buttons and the vertical list view: what a button reports, how a drag turns
// into a scroll that cancels the button, bounce back at the ends, inertia,
// and the viewport that clips drawing and touches.

#include "engine/ui/ListView.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/ui/Button.h"
#include "tests/engine/core/TestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace qm {
namespace {

// One frame at 60 per second; moving 20 points per frame is thus 1200 points per second.
constexpr float kDt = 1.0f / 60;

// Puts a list above a layer that counts the touches reaching it, and logs what the buttons report
// as "tag:phase", such as "2:began". The raw pointers are borrowed: the node tree owns the list
// and its buttons, so a pointer is good only while its node is in the tree.
class ListViewTest : public test::EngineTest {
public:
    ListViewTest() {
        assets.png("btn.png", 100, 80);
        assets.png("btn_on.png", 100, 80);
        assets.png("btn_off.png", 100, 80);
        layer = runCountingLayerScene();
    }

    // Nine 100 x 80 buttons with 40 between them in a 120 x 520 viewport whose
    // lower-left corner is at (30, 150): the content is 1040 high.
    ListView* makeList(bool bounce = true) {
        auto lv = ListView::create();
        lv->setDirection(ListView::Direction::Vertical);
        lv->setBounceEnabled(bounce);
        lv->setContentSize({120, 520});
        lv->setPosition(30, 150);
        lv->setItemsMargin(40);
        // Height of the content: 9 * 80 + 8 * 40 = 1040. With a viewport of 520 that leaves 520
        // points to scroll.
        for (int i = 1; i <= 9; ++i) {
            Button* b = lv->pushBackCustomItem(Button::create("btn.png", "btn_on.png"));
            b->setTag(i);
            b->addTouchEventListener([this](Button* sender, TouchEventType type) {
                events.push_back(std::to_string(sender->tag()) + ":" + name(type));
            });
            buttons.push_back(b);
        }
        // The move gives the list to the layer, so later calls must go through the returned
        // pointer.
        list = layer->addChild(std::move(lv), 10);
        return list;
    }
    static const char* name(TouchEventType t) {
        switch (t) {
        case TouchEventType::BEGAN:
            return "began";
        case TouchEventType::MOVED:
            return "moved";
        case TouchEventType::ENDED:
            return "ended";
        case TouchEventType::CANCELED:
            return "canceled";
        }
        return "?";
    }
    Vec2 centreOf(Node* n) {
        Rect b = n->worldBoundingBox();
        return {b.midX(), b.midY()};
    }
    // Down, one move per frame along the line, up: like a finger.
    void drag(Vec2 from, Vec2 to, int frames) {
        EventDispatcher& in = director.eventDispatcher();
        in.touchBegan(1, from);
        director.step(kDt);
        // With frames at 0 the body never runs, so nothing is divided by zero and tap() sends a
        // began and an ended with no move between them.
        for (int i = 1; i <= frames; ++i) {
            in.touchMoved(1, from + (to - from) * (float(i) / frames));
            director.step(kDt);
        }
        in.touchEnded(1, to);
        director.step(kDt);
    }
    void tap(Vec2 p) { drag(p, p, 0); }

    Layer* layer = nullptr;
    ListView* list = nullptr;
    std::vector<Button*> buttons;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(ListViewTest, ItemsRunFromTheTopDownCentredWithTheMargin) {
    makeList();
    ASSERT_EQ(9u, list->items().size());
    EXPECT_EQ(buttons[0], list->getItem(0));
    for (int i = 0; i < 9; ++i) {
        Vec2 c = centreOf(buttons[size_t(i)]);
        EXPECT_NEAR(90, c.x, 1e-3f) << i;
        // The viewport's top is 150 + 520 = 670 and the first centre lies half a button, 40, below
        // it at 630. Each next one is 80 + 40 = 120 lower, so button 9 starts at -330, far below
        // the viewport.
        EXPECT_NEAR(670 - 40 - 120 * i, c.y, 1e-3f) << i;
    }
    EXPECT_FLOAT_EQ(0, list->scrolledFromTop());
}

TEST_F(ListViewTest, OnlyItemsOverlappingTheViewportAreDrawn) {
    makeList();
    director.step(kDt);
    // Buttons 1..5 reach into 150..670; the fifth only partly (110..190).
    EXPECT_EQ(5u, draws().size());
    // The jump moves the content up by 520: button 5 goes from centre 150 to 670 and button 9 from
    // -330 to 190, so buttons 5 to 9 are drawn.
    list->jumpToBottom();
    director.step(kDt);
    EXPECT_EQ(5u, draws().size());
    EXPECT_NEAR(630, draws().front().bounds.minY(), 1e-3f)
        << "button 5 is now the top one, partly shown (630..710)";
    // Parked outside the window, nothing of it is drawn.
    list->setPosition(880999, 100);
    director.step(kDt);
    EXPECT_TRUE(draws().empty());
}

TEST_F(ListViewTest, AStillTapOnAButtonEndsIt) {
    makeList();
    tap(centreOf(buttons[1]));
    EXPECT_EQ((Events{"2:began", "2:ended"}), events);
    EXPECT_FLOAT_EQ(0, list->scrolledFromTop());
    EXPECT_EQ(0, layerTouches);
}

TEST_F(ListViewTest, AJiggleBelowTheThresholdIsStillATap) {
    makeList();
    Vec2 p = centreOf(buttons[2]);
    // The finger ends 6 points up and about 7.2 points away in all, which must still count as a
    // tap. Each of the three frames sends one move, hence the three "moved" entries.
    drag(p, p + Vec2{4, 6}, 3);
    EXPECT_EQ((Events{"3:began", "3:moved", "3:moved", "3:moved", "3:ended"}), events);
    EXPECT_FLOAT_EQ(0, list->scrolledFromTop());
}

TEST_F(ListViewTest, ADragOfThirtyPointsScrollsAndCancelsTheButton) {
    makeList();
    Vec2 p = centreOf(buttons[1]);
    // Moving up by 3 points per frame pushes the content up, which shows lower buttons and makes
    // scrolledFromTop() grow.
    drag(p, p + Vec2{0, 30}, 10);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ("2:began", events.front());
    EXPECT_EQ("2:canceled", events.back());
    for (auto& e : events)
        EXPECT_NE("2:ended", e);
    // The cancel must come exactly once, although the finger goes on moving and then lifts after
    // it.
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "2:canceled"));
    // The list followed the finger once it had gone past the threshold.
    EXPECT_GT(list->scrolledFromTop(), 30 - ListView::kDragThresholdPts - 4);
    EXPECT_FALSE(buttons[1]->isHighlighted());
    EXPECT_EQ(0, layerTouches);
}

TEST_F(ListViewTest, AButtonTakenOverByTheScrollDoesNotFireWhenTheFingerComesBack) {
    makeList();
    Vec2 p = centreOf(buttons[0]);
    EventDispatcher& in = director.eventDispatcher();
    in.touchBegan(1, p);
    // One jump of 40 points crosses the threshold at once, so the button reports "canceled"
    // without a "moved" before it. Coming back to the start must not revive it, even though the
    // finger lifts right over it.
    in.touchMoved(1, p + Vec2{0, 40});
    in.touchMoved(1, p);
    in.touchEnded(1, p);
    EXPECT_EQ((Events{"1:began", "1:canceled"}), events);
}

TEST_F(ListViewTest, BounceReturnsToTheTopAfterPullingPastIt) {
    makeList();
    Vec2 p = centreOf(buttons[0]);
    drag(p, p - Vec2{0, 200}, 20); // pull the content down, past its top
    EXPECT_LT(list->scrolledFromTop(), -20) << "rubber band past the end";
    EXPECT_GT(list->scrolledFromTop(), -200) << "but not as far as the finger";
    // Sixty frames give the band time to spring back; the offset must then be exactly at the end
    // and the list must report itself at rest.
    steps(60);
    EXPECT_FLOAT_EQ(0, list->scrolledFromTop());
    EXPECT_FALSE(list->isScrolling());
    // The buttons are back in place and take taps again.
    events.clear();
    tap(centreOf(buttons[0]));
    EXPECT_EQ((Events{"1:began", "1:ended"}), events);
}

TEST_F(ListViewTest, BounceReturnsToTheBottomAfterPushingPastIt) {
    makeList();
    list->jumpToBottom();
    float bottom = list->scrolledFromTop();
    // The largest offset at rest is the content height less the viewport height, 520 here.
    EXPECT_FLOAT_EQ(1040 - 520, bottom);
    Vec2 p = centreOf(buttons[8]);
    drag(p, p + Vec2{0, 150}, 15);
    EXPECT_GT(list->scrolledFromTop(), bottom);
    steps(90);
    EXPECT_FLOAT_EQ(bottom, list->scrolledFromTop());
}

TEST_F(ListViewTest, WithoutBounceTheListStopsAtItsEnds) {
    makeList(false);
    Vec2 p = centreOf(buttons[0]);
    EventDispatcher& in = director.eventDispatcher();
    in.touchBegan(1, p);
    for (int i = 1; i <= 20; ++i) {
        // Each position is measured from the start, so the finger goes 10, 20 and so on to 200
        // points down. The check sits inside the loop because a list that overshot and came back
        // would pass a check made only at the end.
        in.touchMoved(1, p - Vec2{0, 10.0f * i});
        director.step(kDt);
        EXPECT_FLOAT_EQ(0, list->scrolledFromTop());
    }
    in.touchEnded(1, p - Vec2{0, 200});
    steps(30);
    EXPECT_FLOAT_EQ(0, list->scrolledFromTop());
}

TEST_F(ListViewTest, AFlickCarriesOnALittleAndStopsInsideTheRange) {
    makeList();
    Vec2 p = centreOf(buttons[3]);
    drag(p, p + Vec2{0, 100}, 5); // 100 points in 5 frames: a quick flick up
    // The release comes at an offset of about 100 out of 520, which leaves room for the list to
    // coast without meeting the end.
    float released = list->scrolledFromTop();
    EXPECT_TRUE(list->isScrolling());
    steps(120);
    float settled = list->scrolledFromTop();
    EXPECT_GT(settled, released + 10) << "inertia carried it further";
    EXPECT_LE(settled, 1040 - 520 + 1e-3f);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ListViewTest, AFingerThatRestsBeforeLiftingThrowsNothing) {
    makeList();
    Vec2 p = centreOf(buttons[3]);
    EventDispatcher& in = director.eventDispatcher();
    in.touchBegan(1, p);
    for (int i = 1; i <= 5; ++i) {
        // The same 20 points per frame as the flick in the test above. Only the 30 frames of rest
        // before the lift differ, so they alone must take away the throw.
        in.touchMoved(1, p + Vec2{0, 20.0f * i});
        director.step(kDt);
    }
    steps(30);
    in.touchEnded(1, p + Vec2{0, 100});
    float released = list->scrolledFromTop();
    steps(60);
    EXPECT_FLOAT_EQ(released, list->scrolledFromTop());
}

TEST_F(ListViewTest, ADragOnTheGapBetweenButtonsScrollsTooAndTheLayerNeverHearsIt) {
    makeList();
    // Button 1 has its centre at 630 and its lower edge at 590, and button 2 starts at 550, so y =
    // 570 is the middle of the gap.
    Vec2 gap = centreOf(buttons[0]) - Vec2{0, 60}; // in the margin below button 1
    drag(gap, gap + Vec2{0, 60}, 6);
    EXPECT_TRUE(events.empty());
    EXPECT_GT(list->scrolledFromTop(), 30);
    EXPECT_EQ(0, layerTouches);
}

TEST_F(ListViewTest, NothingOutsideTheViewportCanBeTouched) {
    makeList();
    // Button 5 spans 110..190 but the viewport ends at 150.
    tap({90, 130});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(1, layerTouches);
    // The same button at a height the viewport does show: 170 lies inside both 110..190 and
    // 150..670.
    tap({90, 170});
    EXPECT_EQ((Events{"5:began", "5:ended"}), events);
}

TEST_F(ListViewTest, ScrolledButtonsAreHitWhereTheyAreShown) {
    makeList();
    list->jumpToBottom();
    tap(centreOf(buttons[8]));
    EXPECT_EQ((Events{"9:began", "9:ended"}), events);
    // The centre that began at -330 has moved up by the full 520, which is 40 above the viewport's
    // lower edge at 150.
    EXPECT_NEAR(190, centreOf(buttons[8]).y, 1e-3f);
}

TEST_F(ListViewTest, ChangingTheContentSizeLaterRelaysTheItems) {
    makeList();
    list->setContentSize({200, 1200}); // taller than the content
    director.step(kDt);
    // The new middle is 30 + 200 / 2 = 130, and the first button hangs from the new top at 150 +
    // 1200 = 1350.
    EXPECT_NEAR(130, centreOf(buttons[0]).x, 1e-3f);
    EXPECT_NEAR(150 + 1200 - 40, centreOf(buttons[0]).y, 1e-3f);
    Vec2 p = centreOf(buttons[0]);
    // The content of 1040 is shorter than the 1200 viewport, so there is nothing to scroll and 0
    // is the only offset to rest at.
    drag(p, p + Vec2{0, 100}, 10);
    steps(60);
    EXPECT_FLOAT_EQ(0, list->scrolledFromTop()) << "content shorter than the viewport springs back";
}

// 80-point items 40 apart: a viewport shows k whole items in 120k - 40
// points; the first item is never cut away, however small the limit.
TEST_F(ListViewTest, TheTallestViewportOfWholeItemsFitsTheLimit) {
    makeList();
    // Four items need 4 * 120 - 40 = 440 points and five need 560, so 520 gives 440. One point
    // less than 440 leaves three items, 320. A limit of 5000 stops at all nine, 1040.
    const struct {
        float limit, want;
    } cases[] = {{520, 440}, {440, 440}, {439, 320}, {80, 80}, {10, 80}, {5000, 1040}};
    for (const auto& c : cases)
        EXPECT_EQ(list->heightForWholeItems(c.limit), c.want) << "limit " << c.limit;
    list->setContentSize({120, list->heightForWholeItems(520)});
    list->jumpToBottom();
    // Adding the inner container's offset turns a button's box into list space, where the viewport
    // is 0..440. At the bottom the offset is 1040 - 440 = 600, exactly five items of 120, so
    // buttons 6 to 9 show whole and button 5 ends above the top edge.
    for (Button* b : buttons) {
        const Rect box = b->boundingBox();
        const float top = box.maxY() + list->innerContainer()->position().y;
        const float bottom = box.minY() + list->innerContainer()->position().y;
        EXPECT_TRUE(top <= 0 || bottom >= 440 || (bottom >= 0 && top <= 440))
            << "button " << b->tag() << " is cut at the bottom of the list";
    }
}

TEST_F(ListViewTest, TheListStillScrollsAfterAButtonWentAwayDuringItsTouch) {
    makeList();
    EventDispatcher& in = director.eventDispatcher();
    // This touch has id 2 while drag() uses id 1, so a list still waiting for touch 2 to finish
    // would ignore the drag below.
    in.touchBegan(2, centreOf(buttons[0]));
    buttons[0]->removeFromParent(); // its touch never ends for the list
    in.touchEnded(2, {90, 630});
    director.step(kDt);
    EXPECT_EQ(8u, list->items().size());
    // Button 2 now has the place that button 1 had. The tags stay with the buttons, so the log
    // below still says 2.
    EXPECT_NEAR(630, centreOf(buttons[1]).y, 1e-3f) << "the rest moved up";
    events.clear();
    Vec2 p = centreOf(buttons[1]);
    drag(p, p + Vec2{0, 60}, 6);
    EXPECT_EQ("2:canceled", events.back());
    EXPECT_GT(list->scrolledFromTop(), 30);
}

// ---- a button on its own

class ButtonTest : public ListViewTest {
public:
    ButtonTest() {
        button = layer->addChild(Button::create("btn.png", "btn_on.png", "btn_off.png"), 5);
        // The anchor is the middle, so the button covers 350..450 by 260..340.
        button->setPosition(400, 300);
        button->setTag(3);
        button->addTouchEventListener([this](Button* b, TouchEventType t) {
            events.push_back(std::to_string(b->tag()) + ":" + name(t));
        });
    }
    // Draws a frame first, so the answer reflects the state the test has just set, then names the
    // picture drawn last, or gives an empty string when nothing was drawn.
    std::string shown() {
        director.step(kDt);
        return draws().empty() ? std::string() : draws().back().textureName;
    }
    Button* button = nullptr;
};

TEST_F(ButtonTest, ReportsEveryPhaseAndCancelsWhenTheTouchEndsOutside) {
    EXPECT_EQ(Size(100, 80), button->contentSize());
    EXPECT_EQ(Vec2(0.5f, 0.5f), button->anchorPoint());
    EventDispatcher& in = director.eventDispatcher();
    in.touchBegan(1, {400, 300});
    EXPECT_EQ("btn_on.png", shown());
    // x = 600 is well past the right edge at 450. The button keeps the touch all the same, and the
    // lift out there is reported as "canceled", not "ended".
    in.touchMoved(1, {600, 300});
    EXPECT_EQ("btn.png", shown()) << "not pressed-looking while the finger is off it";
    in.touchEnded(1, {600, 300});
    EXPECT_EQ((Events{"3:began", "3:moved", "3:canceled"}), events);
    events.clear();
    // Ten points inside both the right and the upper edge.
    tap({440, 330});
    EXPECT_EQ((Events{"3:began", "3:ended"}), events);
    EXPECT_EQ(0, layerTouches);
}

TEST_F(ButtonTest, DisabledHiddenOrUntouchableButtonsTakeNoTouch) {
    button->setEnabled(false);
    EXPECT_EQ("btn_off.png", shown());
    tap({400, 300});
    button->setEnabled(true);
    button->setTouchEnabled(false);
    tap({400, 300});
    button->setTouchEnabled(true);
    // Hiding the layer hides the button with it, yet the layer goes on counting touches: this tap
    // is the third of the three expected below.
    layer->setVisible(false);
    tap({400, 300});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(3, layerTouches);
    layer->setVisible(true);
    tap({400, 300});
    EXPECT_EQ((Events{"3:began", "3:ended"}), events);
}

TEST_F(ButtonTest, NewPicturesAndUserData) {
    button->loadTextureNormal("btn_off.png");
    EXPECT_EQ("btn_off.png", shown());
    button->loadTextures("btn_on.png", "btn_on.png");
    EXPECT_EQ("btn_on.png", shown());
    int data = 5;
    button->setUserData(&data);
    EXPECT_EQ(&data, button->userData());
}

TEST_F(ButtonTest, AHandlerMayRemoveItsButton) {
    // Takes the place of the listener set in the fixture, which is why the log has no "3:" in
    // front. The button is not used after it has left its parent, as the tree was its owner. The
    // second tap then finds no button and reaches the layer.
    button->addTouchEventListener([this](Button* b, TouchEventType t) {
        events.push_back(name(t));
        if (t == TouchEventType::ENDED) b->removeFromParent();
    });
    tap({400, 300});
    tap({400, 300});
    EXPECT_EQ((Events{"began", "ended"}), events);
    EXPECT_EQ(1, layerTouches);
}

} // namespace
} // namespace qm
