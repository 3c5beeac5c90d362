// The dress-up scenes as the child sees them, on real GL: an applied item
// shows where its holder puts it on the character, on a 4:3 and a wide
// window, no carriage ornament runs into the window's top edge, and a lock
// icon disappears from the screen once its item is unlocked.

#include "engine/audio/RecordingAudio.h"
#include "engine/host/RecordingHost.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/activities/dressup/PrincessDressUp.h"
#include "game/activities/dressup/PrincessMakeUp.h"
#include "game/activities/dressup/Princess_BaggiDressUp_View.h"
#include "game/state/GameState.h"
#include "game/state/HostNatives.h"
#include "scene_frames.h"
#include "tests/game/dressup_access.h"
#include "tests/render/GlFixture.h"

#include <algorithm>
#include <vector>

namespace {

using qm::Vec2;

class DressUpRender : public qm::test::GlTest {
protected:
    void SetUp() override {}
    void TearDown() override {
        GlTest::TearDown();
        IS_PrincessMakeUp = IS_PrincessDressUp = false;
        for (const FrameConfig* c : frames::all)
            if (c->panel) *c->panel = nullptr;
    }

    template <class T> bool open(int pixelW) {
        if (!startGl(pixelW, 768)) return false;
        director->setDesignResolutionFixedHeight(1024, 768);
        director->setAudio(std::make_unique<qm::RecordingAudio>());
        director->setStore(std::make_unique<qm::MemoryStore>());
        director->setHost(std::make_unique<qm::RecordingHost>());
        director->textures().setAssetsDir(QM_SOURCE_ASSETS);
        auto scene = T::createScene();
        view = static_cast<DressUpScene*>(scene->children().back().get());
        director->runWithScene(std::move(scene));
        step(0.1f);
        return true;
    }
    DressUpSceneTestAccess nodes() const { return DressUpSceneTestAccess(*view); }
    void step(float sec) {
        for (int i = 0, n = int(sec * 60 + 0.5f); i < n; ++i)
            director->step(kFrame);
    }
    // The ended event of a tap, as the lists hand it to the scene.
    void chooseCategory(int c) {
        view->Main_Button_clicked(nodes().Main_Button[size_t(c)], qm::TouchEventType::ENDED);
    }
    void chooseItem(int j) {
        view->Sub_Button_clicked(nodes().Sub_Button[size_t(j)], qm::TouchEventType::ENDED);
    }
    // The holder of category c in window points.
    Vec2 holderOnScreen(int c) const {
        const qm::Menu* m = nodes().Char_Item_Menu[size_t(c)];
        return m->parent()->convertToWorldSpace(m->position());
    }
    // The colour most pixels of a 7 x 7 box around p have (particles drift
    // through the scene).
    static qm::Color4B dominant(const qm::test::Pixels& px, Vec2 p) {
        std::vector<qm::Color4B> seen;
        std::vector<int> votes;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const qm::Color4B c = px.at(int(p.x) + dx, int(p.y) + dy);
                size_t i = 0;
                while (i < seen.size() && !qm::test::isColor(seen[i], c.r, c.g, c.b, 8))
                    ++i;
                if (i == seen.size()) {
                    seen.push_back(c);
                    votes.push_back(0);
                }
                ++votes[i];
            }
        return seen[size_t(std::max_element(votes.begin(), votes.end()) - votes.begin())];
    }

    static constexpr float kFrame = 1 / 60.f;
    DressUpScene* view = nullptr;
};

struct ItemCase {
    const char* scene;
    int pixelW;
    int category, item;
    Vec2 offset; // from the holder to a point the item paints, window points
    bool (*looksRight)(qm::Color4B);
};

bool red(qm::Color4B c) {
    return c.r > 200 && c.g < 140 && c.b < 140;
}
bool purple(qm::Color4B c) {
    return c.b > 230 && c.b > c.r + 30 && c.b > c.g + 50;
}

const ItemCase kItems[] = {
    // Red lipstick on the lips; the lips are drawn 2 points under the holder.
    {"PrincessMakeUp", 1024, 3, 1, {0, -2}, red},
    {"PrincessMakeUp", 1366, 3, 1, {0, -2}, red},
    // The mermaid gown's skirt covers its holder.
    {"PrincessDressUp", 1024, 1, 3, {0, 0}, purple},
    {"PrincessDressUp", 1366, 1, 3, {0, 0}, purple},
    // A purple ankle boot on the right foot, right of the holder in the
    // 0.9-scaled layer.
    {"PrincessDressUp", 1366, 7, 9, {33, -1}, purple},
};

TEST_F(DressUpRender, AnAppliedItemShowsAtItsHolder) {
    for (const ItemCase& ic : kItems) {
        SCOPED_TRACE(std::string(ic.scene) + " at " + std::to_string(ic.pixelW) + ": category " +
                     std::to_string(ic.category) + " item " + std::to_string(ic.item));
        const bool made = std::string(ic.scene) == "PrincessMakeUp" ? open<PrincessMakeUp>(ic.pixelW)
                                                                    : open<PrincessDressUp>(ic.pixelW);
        if (!made) return;
        const Vec2 probe = holderOnScreen(ic.category) + ic.offset;
        const qm::Color4B before = dominant(frame(), probe);
        EXPECT_FALSE(ic.looksRight(before)) << "the probe shows the item before it is chosen";
        chooseCategory(ic.category);
        chooseItem(ic.item);
        step(4); // the flight, then the burst at the holder has gone
        const qm::Color4B after = dominant(frame(), probe);
        EXPECT_TRUE(ic.looksRight(after)) << "pixel (" << int(after.r) << ", " << int(after.g) << ", "
                                          << int(after.b) << ") at (" << probe.x << ", " << probe.y << ")";
        TearDown();
    }
}

// Item 1 and item 10 of every category, alone on the princess, on a 4:3
// and a 20:9 window: what the item changes on screen is there (not hidden
// under a tray or off the window) and lies on the princess, not beside her.
TEST_F(DressUpRender, TheFirstAndLastItemOfEveryCategoryLandOnThePrincess) {
    struct Case {
        bool makeUp;
        int pixelW;
    };
    for (const Case sc : {Case{true, 1024}, Case{true, 1707}, Case{false, 1024}, Case{false, 1707}}) {
        const bool made = sc.makeUp ? open<PrincessMakeUp>(sc.pixelW) : open<PrincessDressUp>(sc.pixelW);
        if (!made) return;
        const dressup::Family& fam = view->family();
        // Nothing worn and nothing drifting: only the item tells the frames apart.
        auto still = [&] {
            for (const auto& c : view->children())
                if (dynamic_cast<qm::ParticleSystem*>(c.get())) c->setVisible(false);
        };
        for (int c = 1; c <= fam.categories; ++c)
            nodes().Char_Item[size_t(c)]->setVisible(false);
        still();
        director->step(kFrame);
        const qm::test::Pixels bare = frame();
        // Her picture and her hand, with room for a wide skirt or a tiara
        // standing above her hair; an item at a wrong holder lands far off.
        constexpr float kRoom = 70;
        qm::Rect body = nodes().Char_Sprite->boundingBox();
        if (nodes().Hand_Sprite) {
            const qm::Rect h = nodes().Hand_Sprite->boundingBox();
            const float x0 = std::min(body.minX(), h.minX()), y0 = std::min(body.minY(), h.minY());
            body = {x0, y0, std::max(body.maxX(), h.maxX()) - x0, std::max(body.maxY(), h.maxY()) - y0};
        }
        const Vec2 lo = nodes().Char_Layer->convertToWorldSpace(body.origin) - Vec2{kRoom, kRoom};
        const Vec2 hi =
            nodes().Char_Layer->convertToWorldSpace({body.maxX(), body.maxY()}) + Vec2{kRoom, kRoom};
        for (int c = 1; c <= fam.categories; ++c) {
            for (int j : {1, 10}) {
                SCOPED_TRACE(std::string(fam.frame.name) + " at " + std::to_string(sc.pixelW) +
                             ": category " + std::to_string(c) + " item " + std::to_string(j));
                // Item 10 is one of the locked ones: it is worn once its reward is won.
                if (fam.lockKey) director->store().setBool(fam.lockKey(c, j).view(), true);
                *fam.mainTool = c;
                *fam.subTool = j;
                view->Change_Texture(0);
                still();
                director->step(kFrame);
                const qm::test::Pixels worn = frame();
                int changed = 0, onHer = 0;
                for (int y = 0; y < worn.height; ++y)
                    for (int x = 0; x < worn.width; ++x) {
                        const qm::Color4B a = bare.at(x, y), b = worn.at(x, y);
                        if (qm::test::isColor(a, b.r, b.g, b.b, 24)) continue;
                        ++changed;
                        onHer += x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
                    }
                EXPECT_GT(changed, 40) << "the item does not show";
                EXPECT_GE(onHer, changed * 0.95)
                    << changed - onHer << " of " << changed << " changed pixels lie beside the princess";
                nodes().Char_Item[size_t(c)]->setVisible(false);
            }
        }
        TearDown();
    }
}

// The roof ornaments stand highest, close under the window's top edge:
// every item of every category, alone on the carriage, leaves the top strip
// of the window as it was, on every window shape (a 5:4 screen shows the
// 4:3 window letterboxed).
TEST_F(DressUpRender, EveryCarriageItemShowsWholeBelowTheWindowsTopEdge) {
    constexpr int kStrip = 6; // points
    for (int pixelW : {1024, 1366, 1707}) {
        if (!open<Princess_BaggiDressUp_View>(pixelW)) return;
        const dressup::Family& fam = view->family();
        auto still = [&] {
            for (const auto& c : view->children())
                if (dynamic_cast<qm::ParticleSystem*>(c.get())) c->setVisible(false);
        };
        for (int c = 1; c <= fam.categories; ++c)
            nodes().Char_Item[size_t(c)]->setVisible(false);
        director->step(kFrame);
        const qm::test::Pixels bare = frame();
        for (int c = 1; c <= fam.categories; ++c) {
            for (int j = 1; j <= fam.items; ++j) {
                SCOPED_TRACE(std::to_string(pixelW) + ": category " + std::to_string(c) + " item " +
                             std::to_string(j));
                *fam.mainTool = c;
                *fam.subTool = j;
                view->Change_Texture(0);
                still();
                director->step(kFrame);
                const qm::test::Pixels worn = frame();
                int touched = 0;
                for (int y = worn.height - kStrip; y < worn.height; ++y)
                    for (int x = 0; x < worn.width; ++x) {
                        const qm::Color4B a = bare.at(x, y), b = worn.at(x, y);
                        touched += !qm::test::isColor(a, b.r, b.g, b.b, 12);
                    }
                EXPECT_EQ(touched, 0) << "pixels of the top " << kStrip << " rows";
                nodes().Char_Item[size_t(c)]->setVisible(false);
            }
        }
        TearDown();
    }
}

TEST_F(DressUpRender, TheLockIconLeavesTheScreenOnceItsItemIsUnlocked) {
    if (!open<PrincessMakeUp>(1024)) return;
    chooseCategory(2);
    step(1);
    qm::Button* button = nodes().Sub_Button[2];
    const qm::Size s = button->contentSize();
    // The padlock's yellow body, lower right on the button.
    const Vec2 padlock = button->convertToWorldSpace({s.width / 2 + 16, s.height / 2 - 30});
    auto isPadlock = [](qm::Color4B c) { return c.r > 220 && c.g > 180 && c.b < 120; };
    const qm::Color4B locked = dominant(frame(), padlock);
    ASSERT_TRUE(isPadlock(locked)) << "pixel (" << int(locked.r) << ", " << int(locked.g) << ", "
                                   << int(locked.b) << ")";
    chooseItem(2);
    HostNatives::callCppMethod();
    director->step(kFrame); // the reward lands
    director->step(kFrame); // the icons are polled and drawn
    EXPECT_FALSE(isPadlock(dominant(frame(), padlock)));
    // The same button in another category still carries that category's lock.
    chooseCategory(1);
    director->step(kFrame);
    EXPECT_TRUE(isPadlock(dominant(frame(), padlock)));
    chooseCategory(2);
    director->step(kFrame);
    EXPECT_FALSE(isPadlock(dominant(frame(), padlock)));
}

} // namespace
