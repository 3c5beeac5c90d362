/*
 * Tests build or run a scene from a FrameConfig, send touches and keys through the director's
 * dispatcher, and advance time in fixed frames so that timing is repeatable. The director owns the
 * recording services, while the fixture keeps raw pointers to them, and the helpers turn their
 * recorded calls into counts and file names. The game's globals outlive a test, so they are reset
 * both before and after it.
 */
#pragma once
// A director with recording services and the game's globals back at their
// process-start values, for the frame, settings panel and celebration tests.

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/host/RecordingHost.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/ActivityFrame.h"
#include "game/state/GameState.h"
#include "scene_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A scene layer with no content of its own that counts what reaches it.
class ProbeLayer : public ActivityLayer {
public:
    explicit ProbeLayer(const FrameConfig& config, bool failBuild = false)
        : ActivityLayer(config), failBuild_(failBuild) {}
    bool onTouchBegan(const qm::Touch&) override {
        ++began;
        return true;
    }
    void onTouchMoved(const qm::Touch&) override { ++moved; }
    void onTouchEnded(const qm::Touch&) override { ++ended; }
    int began = 0, moved = 0, ended = 0;

protected:
    // Returning false makes makeFrameLayer give back null and makeFrameScene a scene without
    // children.
    bool init() override { return !failBuild_; }

private:
    bool failBuild_;
};

class FrameTest : public ::testing::Test {
protected:
    FrameTest() {
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The same
        // order holds for the store and host below.
        auto a = std::make_unique<qm::RecordingAudio>();
        audio = a.get();
        director.setAudio(std::move(a));
        auto s = std::make_unique<qm::MemoryStore>();
        store = s.get();
        director.setStore(std::move(s));
        auto h = std::make_unique<qm::RecordingHost>();
        host = h.get();
        director.setHost(std::move(h));
        director.textures().setAssetsDir(QM_SOURCE_ASSETS);
        resetGlobals();
    }
    // Runs before the director member is destroyed, so the panel globals are already null when the
    // last scene goes.
    ~FrameTest() override { resetGlobals(); }

    static void resetGlobals() {
        is_music_on = true;
        Is_keyBackClicked = false;
        setting_panel_open_mode = 0;
        for (const FrameConfig* c : frames::all)
            if (c->panel) *c->panel = nullptr;
    }

    // Runs a new scene holding one ProbeLayer and returns the layer.
    ProbeLayer* run(const FrameConfig& config) {
        auto scene = ActivityLayer::makeFrameScene<ProbeLayer>(config);
        // Needs a layer that built. The pointer is valid only while its scene lives, so it must
        // not be used after the scene is replaced.
        auto* layer = static_cast<ProbeLayer*>(scene->children().front().get());
        director.runWithScene(std::move(scene));
        director.step(kFrame);
        return layer;
    }

    void step(float sec) {
        // Rounds to the nearest frame: 0.35 s gives 21.5, cut to 21. Without the half, a product
        // just under 21 would lose a frame. Times under half a frame run nothing.
        for (int i = 0, n = int(sec * 60 + 0.5f); i < n; ++i)
            director.step(kFrame);
    }
    // Uses touch id 1, as the tests' own touches do, so lift that finger before calling this.
    void tap(qm::Vec2 p) {
        director.eventDispatcher().touchBegan(1, p);
        director.step(kFrame);
        director.eventDispatcher().touchEnded(1, p);
        director.step(kFrame);
    }
    std::string runningName() const { return director.runningScene()->name(); }
    int hostCalls(const std::string& method) const {
        int n = 0;
        for (const auto& m : host->methods())
            n += m == method;
        return n;
    }
    // Looping plays are included, since only the kind of call is filtered; count() therefore
    // includes them too.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& c : audio->callsOf(qm::RecordingAudio::Kind::PlayEffect))
            out.push_back(c.file);
        return out;
    }
    int count(const std::string& file) const {
        auto e = effects();
        return int(std::count(e.begin(), e.end(), file));
    }
    // The praise sounds a celebration picks from, heard in all.
    int praiseCount() const {
        // Adds up all the names so a test need not know which was picked. Names are compared
        // whole, so nice1.mp3 does not count as nice.mp3.
        int n = 0;
        for (const char* p : {"cool.mp3", "Fantastic!.mp3", "good.mp3", "nice.mp3", "nice1.mp3", "ohwow.mp3",
                              "owsome.mp3", "Perfect.mp3", "pretty.mp3"})
            n += count(p);
        return n;
    }
    // Loops started (looping PlayEffect calls) of a file.
    int loopsOf(const std::string& file) const {
        // Counts starts, so a loop that has since been stopped still counts; anyLoopPlaying() asks
        // about the present.
        int n = 0;
        for (const auto& c : audio->callsOf(qm::RecordingAudio::Kind::PlayEffect))
            n += c.loop && c.file == file;
        return n;
    }
    bool anyLoopPlaying() const {
        for (const auto& c : audio->callsOf(qm::RecordingAudio::Kind::PlayEffect))
            if (c.loop && audio->isEffectPlaying(c.id)) return true;
        return false;
    }
    // Where a node sits in window points (its anchor).
    static qm::Vec2 windowPos(const qm::Node* n) { return n->parent()->convertToWorldSpace(n->position()); }

    // step() turns seconds into frames with a factor of 60, so the two must change together.
    static constexpr float kFrame = 1 / 60.f;
    qm::Director director;
    qm::RecordingAudio* audio = nullptr;
    qm::MemoryStore* store = nullptr;
    qm::RecordingHost* host = nullptr;
};

// Inline because several test files may include this header. The 0.01 tolerance absorbs float
// rounding in scaled positions.
inline void expectNear(qm::Vec2 actual, qm::Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}
