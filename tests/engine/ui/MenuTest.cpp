// Image menus: which touches an item takes, what it shows while pressed, and
// that its callback fires once on a tap over it.

#include "engine/ui/Menu.h"
#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/engine/core/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

// Puts a menu with one item above a layer that counts the touches reaching it; the item's callback
// logs the sender's tag. The members are public because the table's lambdas below are not part of
// the fixture and change the scene through a reference to it.
class MenuTest : public test::EngineTest {
public:
    MenuTest() {
        assets.png("item.png", 100, 80);
        assets.png("item_sel.png", 100, 80);
        assets.png("item_dis.png", 100, 80);
        assets.png("other.png", 60, 60);
        assets.png("other_sel.png", 60, 60);
        layer = runCountingLayerScene();

        auto m = Menu::createWithItem(MenuItemImage::create(
            "item.png", "item_sel.png", [this](MenuItemImage* sender) { clicks.push_back(sender->tag()); }));
        menu = layer->addChild(std::move(m), 100);
        // The children are held as plain nodes. The cast is right because the menu was created
        // with this item as its first child; the menu keeps ownership.
        item = static_cast<MenuItemImage*>(menu->children().front().get());
        item->setTag(7);
        item->setPosition(300, 200); // window points: the menu sits at (0, 0)
    }

    void tap(Vec2 p) {
        director.eventDispatcher().touchBegan(1, p);
        director.step(1.0f / 60);
        director.eventDispatcher().touchEnded(1, p);
        director.step(1.0f / 60);
    }
    std::string shown() {
        director.step(1.0f / 60);
        // Probes a point 50 right of and 40 above the item's lower-left corner. That is the middle
        // of a 100 x 80 picture and still inside a 60 x 60 one, so the probe also works after the
        // pictures are replaced.
        for (auto& d : draws())
            if (d.bounds.containsPoint(item->worldBoundingBox().origin + Vec2{50, 40})) return d.textureName;
        return {};
    }

    Layer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    std::vector<int> clicks;
};

TEST_F(MenuTest, ATapFiresTheCallbackOnceAndTheMenuSwallowsIt) {
    tap({300, 200});
    EXPECT_EQ(std::vector<int>{7}, clicks);
    EXPECT_EQ(0, layerTouches) << "the menu is above the layer and swallows the touch";
    // The item is centred at (300, 200) and covers 250..350 by 160..240, so this is one point
    // inside both edges and the tap at 351 one point outside.
    tap({349, 239}); // just inside the corner
    EXPECT_EQ((std::vector<int>{7, 7}), clicks);
    tap({351, 200}); // just outside
    EXPECT_EQ(2u, clicks.size());
    EXPECT_EQ(1, layerTouches);
}

// One way to make the item unreachable. The step runs in the test body, after the fixture has
// built the scene and before the tap.
struct NoTouchCase {
    const char* name;
    std::function<void(MenuTest&)> arrange;
};

// Joins the fixture with the table, so each row gets a newly built scene and no row sees what
// another one changed.
class NoTouchTable : public MenuTest, public ::testing::WithParamInterface<NoTouchCase> {};

TEST_P(NoTouchTable, TheItemTakesNoTouchAndTheLayerBelowGetsIt) {
    GetParam().arrange(*this);
    tap({300, 200});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(1, layerTouches);
    EXPECT_FALSE(item->isSelected());
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoTouchTable,
    ::testing::Values(NoTouchCase{"hiddenItem", [](MenuTest& t) { t.item->setVisible(false); }},
                      NoTouchCase{"hiddenMenu", [](MenuTest& t) { t.menu->setVisible(false); }},
                      // An invisible ancestor makes the menu blind.
                      NoTouchCase{"hiddenParent", [](MenuTest& t) { t.layer->setVisible(false); }},
                      NoTouchCase{"hiddenByAnAction",
                                  [](MenuTest& t) {
                                      // An action takes effect when a frame runs it, so one step
                                      // has to pass before the tap.
                                      t.menu->runAction(hide());
                                      t.steps(1);
                                  }},
                      NoTouchCase{"disabledItem", [](MenuTest& t) { t.item->setEnabled(false); }},
                      NoTouchCase{"disabledMenu", [](MenuTest& t) { t.menu->setEnabled(false); }},
                      NoTouchCase{"itemMovedAway", [](MenuTest& t) { t.item->setPosition(5000, 200); }},
                      NoTouchCase{"menuMovedAway", [](MenuTest& t) { t.menu->setPosition(-2000, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A popup kept closed at scale 0 must not catch touches: a squashed transform
// has no inverse, and reading it as the identity put every point near the
// window's corner inside the item.
TEST_F(MenuTest, AnItemSquashedToNothingTakesNoTouchAnywhere) {
    // The plus turns each lambda into a plain function pointer; without it the three would have
    // different types and could not share one list.
    for (auto squash : {+[](MenuTest& t) { t.item->setScale(0); }, +[](MenuTest& t) { t.menu->setScale(0); },
                        +[](MenuTest& t) { t.item->setScale(0, 1); }}) {
        // Undoes the previous round, which left either the item or the menu squashed.
        item->setScale(1);
        menu->setScale(1);
        squash(*this);
        // The item's usual centre, then two points that lie in 0..100 by 0..80 and would hit the
        // item if window points were read as its own.
        for (Vec2 p : {Vec2{300, 200}, Vec2{50, 40}, Vec2{0, 0}})
            tap(p);
        EXPECT_TRUE(clicks.empty());
    }
}

TEST_F(MenuTest, AHiddenItemUnderAHiddenParentStaysBlindWhenOnlyTheItemIsShown) {
    Node* holder = layer->addChild(std::make_unique<Node>(), 200);
    auto m = Menu::createWithItem(
        MenuItemImage::create("other.png", "other.png", [this](MenuItemImage*) { clicks.push_back(99); }));
    Menu* inner = holder->addChild(std::move(m));
    MenuItemImage* it = static_cast<MenuItemImage*>(inner->children().front().get());
    it->setPosition(600, 600);
    // Only the holder is hidden; the menu and the item still count themselves as visible, so the
    // item has to look at its ancestors to refuse the tap.
    holder->setVisible(false);
    tap({600, 600});
    EXPECT_TRUE(clicks.empty());
    holder->setVisible(true);
    tap({600, 600});
    EXPECT_EQ(std::vector<int>{99}, clicks);
}

TEST_F(MenuTest, TheSelectedImageShowsWhileTheFingerIsOnTheItem) {
    EXPECT_EQ("item.png", shown());
    director.eventDispatcher().touchBegan(1, {300, 200});
    EXPECT_EQ("item_sel.png", shown());
    director.eventDispatcher().touchMoved(1, {500, 500});
    EXPECT_EQ("item.png", shown());
    // The touch still belongs to the item after leaving it, so coming back selects it again
    // without a new began.
    director.eventDispatcher().touchMoved(1, {310, 210});
    EXPECT_EQ("item_sel.png", shown());
    director.eventDispatcher().touchMoved(1, {500, 500});
    director.eventDispatcher().touchEnded(1, {500, 500});
    EXPECT_EQ("item.png", shown());
    EXPECT_TRUE(clicks.empty()) << "ending away from the item cancels";
    EXPECT_EQ(0, layerTouches) << "the menu kept the touch it claimed";
}

TEST_F(MenuTest, ReplacedImagesAreShown) {
    item->setNormalImage("other.png");
    item->setSelectedImage("other_sel.png");
    EXPECT_EQ("other.png", shown());
    // The centre stays at 300 while the width drops to 60, so the item now covers 270..330 and the
    // tap at 345 misses it.
    EXPECT_EQ(Size(60, 60), item->contentSize()) << "the hit area follows the normal picture";
    director.eventDispatcher().touchBegan(1, {300, 200});
    EXPECT_EQ("other_sel.png", shown());
    director.eventDispatcher().touchEnded(1, {300, 200});
    EXPECT_EQ("other.png", shown());
    EXPECT_EQ(std::vector<int>{7}, clicks);
    tap({345, 200}); // inside the old 100-wide picture, outside the new one
    EXPECT_EQ(1u, clicks.size());
}

TEST_F(MenuTest, TheDisabledImageShowsWhileDisabled) {
    item->setDisabledImage("item_dis.png");
    item->setEnabled(false);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ("item_dis.png", shown());
    item->setEnabled(true);
    EXPECT_EQ("item.png", shown());
    // Without a disabled picture a disabled item keeps its normal one.
    item->setDisabledImage("");
    item->setEnabled(false);
    EXPECT_EQ("item.png", shown());
}

TEST_F(MenuTest, ItemsAreHitInTheirOwnSpace) {
    // A menu in a layer zoomed about its centre, the item itself scaled and
    // turned: the hit area is the transformed picture.
    layer->setScale(0.5f);
    // The scales cancel out, 0.5 * 2 = 1, so only the quarter turn changes the picture's shape on
    // screen.
    item->setScale(2);
    item->setRotation(90);
    // Item centre: (512, 384) + 0.5 * ((300, 200) - (512, 384)) = (406, 292);
    // its picture is 80 x 100 on screen after both scales and the quarter turn.
    tap({406, 292});
    // Two points inside the half sizes of 40 and 50. Both this tap and the miss below prove the
    // turn: unturned, the half height of 40 would exclude 48 and the half width of 50 would
    // include 45.
    tap({406 + 38, 292 + 48});
    EXPECT_EQ((std::vector<int>{7, 7}), clicks);
    tap({406 + 45, 292}); // beyond the turned picture's half-width of 40
    EXPECT_EQ(2u, clicks.size());
}

TEST_F(MenuTest, TheTopItemOfOverlappingItemsTakesTheTap) {
    auto second =
        MenuItemImage::create("other.png", "other.png", [this](MenuItemImage*) { clicks.push_back(8); });
    // Covers 290..350 and so lies wholly within the first item's 250..350. At 320 both are under
    // the finger and the one added later wins; at 260 only the first is.
    second->setPosition(320, 200);
    menu->addChild(std::move(second));
    tap({320, 200});
    EXPECT_EQ(std::vector<int>{8}, clicks);
    tap({260, 200});
    EXPECT_EQ((std::vector<int>{8, 7}), clicks);
}

TEST_F(MenuTest, EndingOverAnotherItemFiresNeither) {
    auto second =
        MenuItemImage::create("other.png", "other.png", [this](MenuItemImage*) { clicks.push_back(8); });
    second->setPosition(600, 200);
    menu->addChild(std::move(second));
    director.eventDispatcher().touchBegan(1, {300, 200});
    // The first item claimed the touch at its start, so the second never takes it over, and
    // lifting away from the first cancels.
    director.eventDispatcher().touchMoved(1, {600, 200});
    director.eventDispatcher().touchEnded(1, {600, 200});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuTest, ACallbackMayLockTheMenuForASecond) {
    // The settings panels' pattern: disable, then re-enable from a one-shot.
    item->setCallback([this](MenuItemImage*) {
        clicks.push_back(1);
        menu->setEnabled(false);
        // The timer belongs to the menu it unlocks and must run while that menu is disabled. The
        // second tap falls in this locked time. Each tap() also steps two frames, so more than 60
        // frames have passed by the third.
        menu->scheduleOnce(
            "unlock", [this](float) { menu->setEnabled(true); }, 1.0f);
    });
    tap({300, 200});
    tap({300, 200});
    EXPECT_EQ(1u, clicks.size());
    EXPECT_FALSE(menu->isEnabled());
    steps(60);
    tap({300, 200});
    EXPECT_EQ(2u, clicks.size());
}

TEST_F(MenuTest, DisablingTheMenuDuringATouchCancelsIt) {
    director.eventDispatcher().touchBegan(1, {300, 200});
    menu->setEnabled(false);
    // The item must drop its pressed look at once, before any frame is stepped, and the lift that
    // follows must find nothing to fire.
    EXPECT_FALSE(item->isSelected());
    director.eventDispatcher().touchEnded(1, {300, 200});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    // The tag is read before the menu goes, because the menu owns the item that is passed in.
    // After this tap the fixture's menu and item pointers must not be used.
    item->setCallback([this](MenuItemImage* sender) {
        clicks.push_back(sender->tag());
        menu->removeFromParent();
    });
    tap({300, 200});
    EXPECT_EQ(std::vector<int>{7}, clicks);
    EXPECT_EQ(0u, layer->childCount());
    tap({300, 200});
    EXPECT_EQ(1u, clicks.size());
    EXPECT_EQ(1, layerTouches);
}

TEST_F(MenuTest, AMenuPlacedLikeALayerMovesItsItems) {
    menu->setPosition(100, -50);
    // The item keeps its place inside the menu, so on screen it is at (300, 200) + (100, -50) =
    // (400, 150).
    tap({400, 150});
    EXPECT_EQ(std::vector<int>{7}, clicks);
    EXPECT_EQ(director.winSize(), menu->contentSize());
}

} // namespace
} // namespace qm
