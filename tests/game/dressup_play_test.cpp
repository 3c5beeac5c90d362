// The dress-up family played like a child plays it: categories, items, the
// flight onto the character, locks and the reward, the carriage's shared
// counter, and what a second visit starts from.

#include "engine/render/TextureCache.h"
#include "engine/storage/FileStore.h"
#include "game/state/SceneFactories.h"
#include "platform/Options.h"
#include "tests/game/dressup_fixture.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

using dressup::Family;
using qm::Vec2;

// One row of expectations for a family: the test name suffix, the table the scene is built from,
// and what must be on screen right after opening.
struct FamilyCase {
    const char* name;
    const Family* family;
    // Categories whose holder starts visible with the family's startItem. Any category not listed
    // must start hidden.
    std::vector<int> shownAtStart;
    // Char_Layer's children in draw order: 0 the character, -1 the hand,
    // i > 0 the holder of category i.
    std::vector<int> drawOrder;
};

// The parameter is an index into kFamilies. openCase has its own switch over the same index, so a
// new family needs a row there, a case here and a wider Range in the instantiation.
class DressUpFamilies : public DressUpTest, public ::testing::WithParamInterface<int> {
protected:
    // The cases follow the order of kFamilies. If the two drift apart, a scene is checked against
    // another family's table.
    DressUpScene* openCase(int pixelW = 1024) {
        switch (GetParam()) {
        case 0:
            return open<PrincessMakeUp>(pixelW);
        case 1:
            return open<PrincessDressUp>(pixelW);
        default:
            return open<Princess_BaggiDressUp_View>(pixelW);
        }
    }
    // Labels Char_Layer's children as FamilyCase::drawOrder does.
    std::vector<int> drawOrder() const {
        // A child that is neither the character, the hand nor a holder adds no label, so the
        // result compares only the order of the known nodes.
        std::vector<int> out;
        for (const auto& c : nodes().Char_Layer->children()) {
            const qm::Node* n = c.get();
            if (n == nodes().Char_Sprite)
                out.push_back(0);
            else if (n == nodes().Hand_Sprite)
                out.push_back(-1);
            else
                for (int i = 1; i <= view->family().categories; ++i)
                    if (n == static_cast<const qm::Node*>(nodes().Char_Item_Menu[size_t(i)]))
                        out.push_back(i);
        }
        return out;
    }
};

// The index of a row is the test parameter: 0 make-up, 1 dress-up, 2 carriage, as in openCase.
const FamilyCase kFamilies[] = {
    // Holder 3 draws above holder 4 (same z-order, changed later); 2 on top.
    {"MakeUp", &dressup::kMakeUp, {6}, {0, 1, 5, 6, 7, 9, 8, 4, 3, 2}},
    // The tiara (5) above everything; the shoes (7) above the princess and
    // her hand but below every other item.
    {"DressUp", &dressup::kDressUp, {1, 2}, {0, -1, 7, 1, 4, 6, 2, 3, 5}},
    {"Carriage", &dressup::kCarriage, {1, 2, 3, 4, 5, 6}, {0, 6, -1, 1, 2, 3, 4, 5}},
};

TEST_P(DressUpFamilies, BuildsAsItsTableSays) {
    // Both globals get values a fresh scene would not choose, so the checks below can tell a reset
    // from a value left alone: 7 must become 1, while 3 survives unless the family resets its
    // item.
    const FamilyCase& fc = kFamilies[GetParam()];
    *fc.family->mainTool = 7;
    *fc.family->subTool = 3;
    openCase();
    const Family& fam = *fc.family;
    EXPECT_EQ(runningName(), fam.frame.name);
    EXPECT_EQ(*fam.mainTool, 1);
    // The carriage counts from 0 on every visit; the others keep the item.
    EXPECT_EQ(*fam.subTool, fam.resetSubTool ? 0 : 3);
    if (fam.sceneActive) {
        EXPECT_TRUE(*fam.sceneActive);
    }

    // Categories and items count from 1 here, which is why the arrays have one slot more than
    // their maximum.
    for (int c = 1; c <= fam.categories; ++c) {
        ASSERT_NE(nodes().Main_Button[size_t(c)], nullptr);
        EXPECT_EQ(nodes().Main_Button[size_t(c)]->tag(), c);
        const bool shown = std::count(fc.shownAtStart.begin(), fc.shownAtStart.end(), c) > 0;
        // worn() gives an empty string for a hidden item, so this one comparison checks both the
        // visibility and the picture.
        EXPECT_EQ(worn(c), shown ? use(c, fam.startItem) : "") << "category " << c;
    }
    // The arrays are sized for the largest family, and a smaller one must leave its spare slots
    // null.
    for (int c = fam.categories + 1; c <= DressUpScene::kMaxCategories; ++c)
        EXPECT_EQ(nodes().Main_Button[size_t(c)], nullptr);
    EXPECT_EQ(drawOrder(), fc.drawOrder);

    // Without an item column there are no locks to build, and so no polling for them either. The
    // lock checks below do not apply.
    if (!fam.itemColumn) {
        EXPECT_EQ(nodes().Sub_List, nullptr);
        EXPECT_FALSE(view->isScheduled("Lock_Open"));
        return;
    }
    int locks = 0;
    for (int c = 1; c <= fam.categories; ++c)
        for (int j = 1; j <= fam.items; ++j) {
            // Every category has its own icon for an item, and all of them hang on the one button
            // for that item number. The button is shared between categories.
            const qm::Sprite* lock = nodes().Lock_Sprite[size_t(c)][size_t(j)];
            locks += lock != nullptr;
            if (lock) {
                EXPECT_EQ(lock->parent(), static_cast<qm::Node*>(nodes().Sub_Button[size_t(j)]));
            }
            EXPECT_EQ(lock != nullptr, j % 2 == 0);
        }
    // Items 2, 4, 6, 8 and 10 are the locked ones, which makes five per category. With seven
    // categories that is 35 icons.
    EXPECT_EQ(locks, fam.categories * 5);
}

// Runs a whole choice with no artwork to load. The handlers are called directly because button
// sizes come from the pictures, so a tap at a position could not be relied on to hit.
TEST_P(DressUpFamilies, MissingPicturesDoNotStopTheScene) {
    const FamilyCase& fc = kFamilies[GetParam()];
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "qm_dressup_no_assets";
    std::filesystem::create_directories(empty);
    director.textures().setAssetsDir(empty.string());
    // The cache is emptied after the folder changes and before the scene opens. Otherwise pictures
    // loaded earlier would still be found and the test would prove nothing.
    director.textures().clear();
    openCase();
    ASSERT_EQ(runningName(), fc.family->frame.name);
    view->Main_Button_clicked(nodes().Main_Button[1], qm::TouchEventType::ENDED);
    // For the carriage the category tap above already sends an item flying. The other families
    // need an item tap as well, so each path ends in exactly one landing and one praise sound.
    if (fc.family->itemColumn) view->Sub_Button_clicked(nodes().Sub_Button[1], qm::TouchEventType::ENDED);
    step(1);
    EXPECT_EQ(praise(), 1);
}

// Built from two opposite corners, with min and abs so that a mirrored node still gets a positive
// size. A rotated node would need all four corners.
qm::Rect worldBox(const qm::Node* n) {
    const qm::Size s = n->contentSize();
    const Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
// Edges that coincide count as inside, and 0.01 points of slack absorb the rounding of the world
// transforms.
bool holds(const qm::Rect& outer, const qm::Rect& inner) {
    const float e = 0.01f;
    return inner.minX() >= outer.minX() - e && inner.maxX() <= outer.maxX() + e &&
           inner.minY() >= outer.minY() - e && inner.maxY() <= outer.maxY() + e;
}

// On every screen shape, each column at rest shows its buttons whole, on its
// tray and on screen, never cut by the list's edge, and each of them takes a
// tap at its centre. The first three of each column are in view.
TEST_P(DressUpFamilies, EveryButtonAtRestIsWholeOnItsTrayAndTakesATapAtItsCentre) {
    const Family& fam = *kFamilies[GetParam()].family;
    // At a height of 768 these widths are 4:3, 16:9, 20:9 and 5:4.
    for (int pixelW : {1024, 1366, 1707, 960}) {
        SCOPED_TRACE("window " + std::to_string(pixelW) + " wide");
        openCase(pixelW);
        const qm::Rect window{0, 0, W(), 768};
        // Lets one loop check both columns. The global is the one that a tap on this column's
        // buttons writes its number to.
        struct Column {
            const char* name;
            qm::ListView* list;
            const qm::Sprite* tray;
            int count;
            int32_t* global;
        };
        std::vector<Column> columns{
            {"categories", nodes().Main_List, nodes().Main_Panel_Sprite, fam.categories, fam.mainTool}};
        if (fam.itemColumn) {
            // The item column is parked far off screen until a category is chosen, so it can only
            // be measured after this tap.
            chooseCategory(1);
            step(1);
            columns.push_back({"items", nodes().Sub_List, nodes().Sub_Panel_Sprite, fam.items, fam.subTool});
        }
        for (const Column& col : columns) {
            SCOPED_TRACE(col.name);
            const qm::Rect viewport = worldBox(col.list);
            const qm::Rect tray = col.tray->boundingBox();
            EXPECT_TRUE(holds(window, tray)) << "the tray is on screen";
            int inView = 0;
            for (int k = 1; k <= col.count; ++k) {
                // List items count from 0 while button numbers count from 1.
                const qm::Node* b = col.list->getItem(size_t(k - 1));
                const qm::Rect box = worldBox(b);
                // Buttons scrolled out of the viewport are skipped. The second condition also
                // drops one that merely touches the bottom edge, which would otherwise be reported
                // as cut.
                if (!box.intersectsRect(viewport) || box.maxY() <= viewport.minY() + 0.01f) continue;
                SCOPED_TRACE("button " + std::to_string(k));
                ++inView;
                EXPECT_TRUE(holds(viewport, box)) << "cut by the list's edge";
                EXPECT_TRUE(holds(tray, box)) << "off its tray";
                *col.global = 0;
                // The global was zeroed just before, so finding k in it proves that this tap wrote
                // it. Without that, button 1 could pass on a leftover 1.
                tapOn(b);
                EXPECT_EQ(*col.global, k) << "the tap at its centre did not choose it";
                // Longer than the 0.5 s flight, so an item sent off by this tap has landed before
                // the next button is tried.
                step(1);
            }
            // Keeps the loop from passing with nothing checked when all buttons are skipped as out
            // of view.
            EXPECT_GE(inView, 3);
        }
    }
}

// Range leaves out its end, so this gives 0, 1 and 2. The row names become test name suffixes and
// must therefore be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(All, DressUpFamilies, ::testing::Range(0, 3),
                         [](const auto& info) { return std::string(kFamilies[info.param].name); });

TEST_F(DressUpTest, TheFirstCategoryBringsTheItemColumnInAndAnItemFliesOn) {
    open<PrincessMakeUp>();
    const Vec2 away = nodes().Sub_List->position();
    EXPECT_GT(away.x, 10000) << "no item can be chosen before a category";
    chooseCategory(1);
    EXPECT_EQ(count("tap_sound.mp3"), 1);
    // On its tray; its top where it always was, shortened to the three items
    // that fit whole.
    const Vec2 shown{W() - 175, 230};
    expectNear(nodes().Sub_List->position(), shown, "item column");
    chooseCategory(3);
    expectNear(nodes().Sub_List->position(), shown, "item column after the second tap");
    // The buttons are reused, and a category tap swaps their pictures: button 2 now shows panel 2
    // of category 3.
    EXPECT_EQ(nodes().Sub_Button[2]->textureName(), "PrincessMakeUp_Item_3_Panel_2.png");

    chooseItem(1);
    EXPECT_EQ(PrincessMakeUp_SubTool_clicked, 1);
    EXPECT_EQ(count("texture_change.mp3"), 1);
    EXPECT_EQ(view->flightsInAir(), 1);
    // The two steps of 0.3 s look at the item on either side of its landing at 0.5 s.
    step(0.3f);
    EXPECT_EQ(worn(3), "") << "the item lands at the end of its 0.5 s flight";
    step(0.3f);
    EXPECT_EQ(worn(3), use(3, 1));
    EXPECT_EQ(praise(), 1);
    ASSERT_NE(nodes().Particle_Node, nullptr);
    expectNear(nodes().Particle_Node->position(), nodes().Char_Item_Menu[3]->position(),
               "burst at the holder");
    // The flying copy went when it landed: one per tap would pile up.
    EXPECT_EQ(view->flightsInAir(), 0);

    // The applied item on the princess does nothing when tapped.
    const size_t sounds = effects().size();
    // The applied item is a menu item and could react to a tap. An unchanged number of sounds and
    // an unchanged picture show that it does not.
    tapOn(nodes().Char_Item[3]);
    step(0.6f);
    EXPECT_EQ(effects().size(), sounds);
    EXPECT_EQ(worn(3), use(3, 1));
}

TEST_F(DressUpTest, ASecondTapWithinTheFlightAppliesWhatTheGlobalsNameWhenItLands) {
    open<PrincessMakeUp>();
    chooseCategory(1);
    chooseItem(1);
    step(0.2f);
    chooseItem(3);
    EXPECT_EQ(view->flightsInAir(), 2);
    // Now 0.65 s after the first tap and 0.45 s after the second. The first flight alone would
    // have landed at 0.5 s, but the restarted one is due at 0.7 s, which the next step passes.
    step(0.45f);
    EXPECT_EQ(worn(1), "") << "the second tap restarted the timer";
    step(0.1f);
    EXPECT_EQ(worn(1), use(1, 3));
    EXPECT_EQ(praise(), 1);

    // A category tap within the flight: the item number stays, the category
    // and the burst follow the new choice.
    chooseItem(1);
    step(0.2f);
    chooseCategory(2);
    step(0.6f);
    // Item 1 was sent off for category 1, but the landing reads the globals, which by then say
    // category 2 and item 1. Category 1 therefore keeps item 3 from before.
    EXPECT_EQ(worn(1), use(1, 3));
    EXPECT_EQ(worn(2), use(2, 1));
    expectNear(nodes().Particle_Node->position(), nodes().Char_Item_Menu[2]->position(), "burst at holder 2");
    EXPECT_EQ(view->flightsInAir(), 0);
}

TEST_F(DressUpTest, ALockedItemAsksForTheVideoAtEveryTapAndAppliesNothing) {
    open<PrincessDressUp>();
    chooseCategory(3);
    chooseItem(2);
    // Shorter than a flight, so the second tap falls where a free item would still be in the air.
    // It must ask again all the same.
    step(0.2f);
    chooseItem(2);
    step(1);
    EXPECT_EQ(hostCalls("callRewardedVideo"), 2);
    EXPECT_EQ(count("texture_change.mp3"), 2) << "the sound plays for a locked item too";
    // The number of a locked item is recorded although nothing flies, because the reward later
    // uses it to know what to unlock.
    EXPECT_EQ(PrincessDressUp_SubTool_clicked, 2);
    EXPECT_EQ(worn(3), "");
    EXPECT_EQ(view->flightsInAir(), 0);
    EXPECT_EQ(praise(), 0);
    EXPECT_TRUE(nodes().Lock_Sprite[3][2]->isVisible());
}

// The globals may name a locked item when a free item's flight lands: by a
// locked tap within the flight, or by a category whose same-numbered item is
// locked. The locked one is never worn; the free item that flew is.
TEST_F(DressUpTest, ALockedItemNamedWhenAFlightLandsIsNeverWorn) {
    // A free item is sent off, then a second choice makes the globals name a locked one before it
    // lands.
    struct Case {
        const char* name;
        int firstCategory, firstItem;
        bool thenCategory; // else an item
        int then;
        int wornCategory; // where the free item lands; the other stays bare
        int bareCategory;
    };
    // In the first row item 1 of category 3 flies and locked item 2 is tapped, so item 1 is worn.
    // In the second, item 2 of category 1 flies and category 3 is tapped, where item 2 is locked,
    // so it lands on category 1 and category 3 stays bare.
    const Case cases[] = {
        {"a locked item of the same category", 3, 1, false, 2, 3, 0},
        {"a category whose same item is locked", 1, 2, true, 3, 1, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        resetDressUpGlobals();
        // True under this key means unlocked. The second case needs item 2 of category 1 to be
        // free, or its tap would only ask for the video and nothing would fly.
        store->setBool("PrincessDressUp_Item_lock[1][2]", true);
        open<PrincessDressUp>();
        // Recorded sounds carry over from one case to the next, so praise is counted as a
        // difference.
        const int praised = praise();
        chooseCategory(k.firstCategory);
        chooseItem(k.firstItem);
        step(0.2f);
        if (k.thenCategory)
            chooseCategory(k.then);
        else
            chooseItem(k.then);
        step(0.6f);
        EXPECT_EQ(worn(k.wornCategory), use(k.wornCategory, k.firstItem));
        // A bareCategory of 0 means the case has no second category to check.
        if (k.bareCategory) {
            EXPECT_EQ(worn(k.bareCategory), "");
        }
        // Landing next to a locked item must not unlock it as a side effect.
        EXPECT_FALSE(store->getBool("PrincessDressUp_Item_lock[3][2]"));
        EXPECT_EQ(praise() - praised, 1);
        expectNear(nodes().Particle_Node->position(),
                   nodes().Char_Item_Menu[size_t(k.wornCategory)]->position(),
                   "the burst where the item landed");
        // A later free tap within a flight still wins.
        chooseCategory(3);
        chooseItem(1);
        step(0.2f);
        chooseItem(3);
        step(0.6f);
        EXPECT_EQ(worn(3), use(3, 3));
    }
}

TEST_F(DressUpTest, TheRewardUnlocksTheLastTappedItemOfTheCurrentCategoryForGood) {
    open<PrincessMakeUp>();
    chooseCategory(3);
    chooseItem(4);
    ASSERT_EQ(hostCalls("callRewardedVideo"), 1);
    // The host's call names no item. The unlock goes to whatever the globals hold, here category 3
    // and item 4.
    reward();
    EXPECT_TRUE(store->getBool("PrincessMakeUp_Item_lock[3][4]"));
    // The reward's own frame writes the key, and the icons follow the store when they are polled
    // on the frame after.
    director.step(kFrame);
    EXPECT_FALSE(nodes().Lock_Sprite[3][4]->isVisible()) << "the icon goes on the next frame";
    EXPECT_TRUE(nodes().Lock_Sprite[3][2]->isVisible());
    EXPECT_TRUE(nodes().Lock_Sprite[1][4]->isVisible()) << "the same item of another category stays locked";
    EXPECT_EQ(worn(3), "") << "the unlock alone applies nothing";

    chooseItem(4);
    step(0.6f);
    EXPECT_EQ(worn(3), use(3, 4));
    EXPECT_EQ(hostCalls("callRewardedVideo"), 1);

    // Another category and back: the icon stays hidden, the item free.
    chooseCategory(1);
    // Visibility tells whether the item is locked, and position tells whether its category is the
    // current one. The two change independently, so an icon that is sent away can still be
    // visible.
    EXPECT_TRUE(nodes().Lock_Sprite[1][4]->isVisible());
    chooseCategory(3);
    EXPECT_FALSE(nodes().Lock_Sprite[3][4]->isVisible());
    expectNear(nodes().Lock_Sprite[1][4]->position(), {100000, 100000},
               "other categories' icons are sent away");
}

TEST_F(DressUpTest, AnUnlockOutlivesTheProgramOnTheSameStoreFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_dressup_relaunch";
    // A file left by an interrupted run would already hold the unlock, and the first tap would
    // then not ask for the video.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "store").string();
    director.setStore(qm::FileStore::open(file));
    open<PrincessDressUp>();
    chooseCategory(2);
    chooseItem(8);
    reward();

    // A later run: a new store read from the same file, a new scene.
    director.setStore(qm::FileStore::open(file));
    // Nothing but the file links the two runs here, so the key must have reached it by now for the
    // icon to be hidden.
    open<PrincessDressUp>();
    EXPECT_FALSE(nodes().Lock_Sprite[2][8]->isVisible());
    EXPECT_TRUE(nodes().Lock_Sprite[2][6]->isVisible());
    chooseCategory(2);
    chooseItem(8);
    step(0.6f);
    EXPECT_EQ(worn(2), use(2, 8));
    // The host is the same in both runs, so a total of 1 covers the request of the first and the
    // silence of the second.
    EXPECT_EQ(hostCalls("callRewardedVideo"), 1) << "only the first run asked for the video";
    std::filesystem::remove_all(dir);
}

TEST_F(DressUpTest, AKeyAlreadyTrueHidesItsIconOnTheFirstFrame) {
    // Set before the scene opens. open() steps a single frame, so the icon has to be gone after
    // the first poll.
    store->setBool("PrincessDressUp_Item_lock[2][6]", true);
    open<PrincessDressUp>();
    EXPECT_FALSE(nodes().Lock_Sprite[2][6]->isVisible());
    // The two neighbours, another item of the same category and the same item of another one, show
    // that both indices of the key are used.
    EXPECT_TRUE(nodes().Lock_Sprite[2][4]->isVisible());
    EXPECT_TRUE(nodes().Lock_Sprite[1][6]->isVisible());
    chooseCategory(2);
    chooseItem(6);
    step(0.6f);
    EXPECT_EQ(hostCalls("callRewardedVideo"), 0);
    EXPECT_EQ(worn(2), use(2, 6));
}

TEST_F(DressUpTest, ThePickerOpensBothAndClearsTheirFlagsSoALateRewardUnlocksNothing) {
    director.setFrameSize(1024, 768);
    director.setDesignResolutionFixedHeight(1024, 768);
    for (const char* activity : {"PrincessDressUp", "PrincessMakeUp"}) {
        auto scene = makeSceneNamed(activity);
        ASSERT_NE(scene, nullptr);
        // The scene's layer is its last child, the same arrangement open() relies on.
        view = static_cast<DressUpScene*>(scene->children().back().get());
        director.runWithScene(std::move(scene));
        director.step(kFrame);
    }
    EXPECT_EQ(runningName(), "PrincessMakeUp");
    // Category 5 and item 8 lie outside the part of their columns in view, so their handlers are
    // called as a finished tap would call them.
    view->Main_Button_clicked(nodes().Main_Button[5], qm::TouchEventType::ENDED);
    view->Sub_Button_clicked(nodes().Sub_Button[8], qm::TouchEventType::ENDED);
    ASSERT_EQ(hostCalls("callRewardedVideo"), 1);
    // Leaving through the picker clears the flags before the reward comes.
    director.replaceScene(makeLevelScreenScene());
    director.step(kFrame);
    // A request is still open at this point, and with the flags cleared the late answer has no
    // scene to count for.
    reward();
    EXPECT_FALSE(store->getBool("PrincessMakeUp_Item_lock[5][8]"));
}

TEST_F(DressUpTest, ReenteringStartsAgainButKeepsTheLastItem) {
    open<PrincessMakeUp>();
    chooseCategory(2);
    chooseItem(3);
    step(0.6f);
    // Makes sure the global really moved away from 1, so that finding 1 after reopening shows a
    // reset.
    ASSERT_EQ(PrincessMakeUp_MainTool_clicked, 2);
    open<PrincessMakeUp>();
    EXPECT_EQ(PrincessMakeUp_MainTool_clicked, 1);
    // The number survives although the item itself is no longer worn: the looks start afresh, with
    // category 6 showing item 10.
    EXPECT_EQ(PrincessMakeUp_SubTool_clicked, 3);
    EXPECT_EQ(worn(2), "");
    EXPECT_EQ(worn(6), use(6, 10));
    EXPECT_GT(nodes().Sub_List->position().x, 10000);
}

// In the carriage a category tap both picks the holder and sends off the next item. One counter
// runs from 1 to 5 and round again, whichever category is tapped.
TEST_F(DressUpTest, TheCarriageCounterIsSharedByAllCategories) {
    open<Princess_BaggiDressUp_View>();
    struct Tap {
        int category, item;
    };
    // 1, 2, 3 across categories 1, 2, 1; then on to 5 and round to 1.
    const Tap taps[] = {{1, 1}, {2, 2}, {1, 3}, {4, 4}, {6, 5}, {3, 1}, {3, 2}};
    int n = 0;
    for (const Tap& t : taps) {
        ++n;
        if (t.category <= 3)
            chooseCategory(t.category);
        else
            view->Main_Button_clicked(nodes().Main_Button[size_t(t.category)], qm::TouchEventType::ENDED);
        // Checked before time passes: the counter moves with the tap itself, not with the landing.
        EXPECT_EQ(Princess_BaggiDressUp_View_SubTool_clicked, t.item) << "tap " << n;
        step(0.6f);
        EXPECT_EQ(worn(t.category), use(t.category, t.item)) << "tap " << n;
        expectNear(nodes().Particle_Node->position(), nodes().Char_Item_Menu[size_t(t.category)]->position(),
                   "burst");
    }
    // Category 2 was tapped once, and later taps that moved the shared counter on must not change
    // what it wears.
    EXPECT_EQ(worn(2), use(2, 2));
    EXPECT_EQ(praise(), n);
    EXPECT_EQ(count("tap_sound.mp3"), n);
    EXPECT_EQ(host->methods().size(), 0u) << "nothing is locked here";

    open<Princess_BaggiDressUp_View>();
    // The counter restarts at 0, so the first tap of a new visit gives item 1 again, while all six
    // holders start out with item 5.
    EXPECT_EQ(Princess_BaggiDressUp_View_SubTool_clicked, 0);
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(worn(c), use(c, 5));
}

TEST_F(DressUpTest, TheItemColumnFollowsTheWindowsRightEdge) {
    open<PrincessMakeUp>(1366);
    chooseCategory(1);
    // 1366 - 175 = 1191, the same distance from the right edge as on the 4:3 window, with the
    // height unchanged.
    expectNear(nodes().Sub_List->position(), {1366 - 175, 230}, "item column");
    EXPECT_NEAR(nodes().Sub_List->contentSize().width, 150, 0.01f) << "as wide as its tray holds";
    chooseItem(1);
    step(0.6f);
    EXPECT_EQ(worn(1), use(1, 1));
}

// The column keeps its width on every window, and so do its lock icons: an
// icon widened with the window hung past its button on a wide one.
TEST_F(DressUpTest, EveryLockIconLiesOnItsButtonOnEveryWindow) {
    for (int pixelW : {1024, 1366, 1707}) {
        for (bool makeUp : {true, false}) {
            SCOPED_TRACE(std::to_string(pixelW) + (makeUp ? " make-up" : " dress-up"));
            if (makeUp)
                open<PrincessMakeUp>(pixelW);
            else
                open<PrincessDressUp>(pixelW);
            chooseCategory(1);
            // Only even items carry an icon, so the steps of two visit exactly the locked buttons.
            for (int j = 2; j <= view->family().items; j += 2) {
                const qm::Sprite* lock = nodes().Lock_Sprite[1][size_t(j)];
                ASSERT_NE(lock, nullptr);
                const qm::Size b = nodes().Sub_Button[size_t(j)]->contentSize();
                // The box is in the button's own space, which starts at 0, so lying on the button
                // means staying between 0 and its content size on both axes.
                const qm::Rect box = lock->boundingBox(); // in its button
                EXPECT_GE(box.minX(), -0.01f) << "item " << j;
                EXPECT_GE(box.minY(), -0.01f) << "item " << j;
                EXPECT_LE(box.maxX(), b.width + 0.01f) << "item " << j;
                EXPECT_LE(box.maxY(), b.height + 0.01f) << "item " << j;
            }
        }
    }
}

// Parsing and checking are separate steps: the parser accepts any text after the flag, and only
// checkSceneName knows which scenes exist.
TEST(SceneFlag, NamesARegisteredSceneOrListsTheValidOnes) {
    const char* ok[] = {"quillmere", "--scene", "Princess_BaggiDressUp_View"};
    std::string error;
    auto o = qm::platform::parseOptions(3, ok, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->sceneName, "Princess_BaggiDressUp_View");
    EXPECT_TRUE(qm::platform::checkSceneName(*o, &error));

    const char* bad[] = {"quillmere", "--scene", "Nowhere"};
    o = qm::platform::parseOptions(3, bad, &error);
    // An unknown name still parses. The refusal comes from the check below.
    ASSERT_TRUE(o);
    EXPECT_FALSE(qm::platform::checkSceneName(*o, &error));
    // The message must fit on one line and still name every valid scene.
    EXPECT_EQ(error.find('\n'), std::string::npos);
    for (const char* name :
         {"Mainscreen", "LevelScreen", "PrincessMakeUp", "PrincessDressUp", "Princess_BaggiDressUp_View"})
        EXPECT_NE(error.find(name), std::string::npos) << name;

    const char* none[] = {"quillmere", "--scene"};
    // A flag with no value after it is already refused by the parser.
    EXPECT_FALSE(qm::platform::parseOptions(2, none, &error));
}

} // namespace
