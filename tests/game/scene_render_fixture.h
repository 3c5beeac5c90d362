// What every scene's render test stands on: a real GL director with
// recording audio and host, a memory store and the source assets, the scene
// running one frame in, and the finger and clock to drive it; the globals a
// scene leaves behind are reset after each test.
#pragma once

#include "engine/audio/RecordingAudio.h"
#include "engine/core/EventDispatcher.h"
#include "engine/host/RecordingHost.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/MemoryStore.h"
#include "game/state/GameState.h"
#include "scene_frames.h"
#include "tests/render/GlFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace qm::test {

struct Box {
    int x0, y0, x1, y1; // window pixels, bottom-left origin, exclusive ends
};

// Share of the box's pixels whose colour differs between two frames.
inline double changed(const Pixels& a, const Pixels& b, Box box) {
    int n = 0, total = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Color4B p = a.at(x, y), q = b.at(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            n += d > 12;
            ++total;
        }
    return double(n) / total;
}

// The largest difference of a colour channel between two frames in the box.
inline int largestDifference(const Pixels& a, const Pixels& b, Box box) {
    int worst = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Color4B p = a.at(x, y), q = b.at(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

template <class View> class SceneRenderTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (!gl) return;
        director->setAudio(std::make_unique<RecordingAudio>());
        director->setStore(std::make_unique<MemoryStore>());
        director->setHost(std::make_unique<RecordingHost>());
        director->textures().setAssetsDir(QM_SOURCE_ASSETS);
        beforeScene();
        auto scene = View::createScene();
        view = static_cast<View*>(scene->children().back().get());
        director->runWithScene(std::move(scene));
        director->step(kFrame);
    }
    void TearDown() override {
        GlTest::TearDown();
        Is_Effect_Sound_Playing = false;
        for (const FrameConfig* c : frames::all)
            if (c->panel) *c->panel = nullptr;
    }
    // For what a scene needs set on the director before it is built.
    virtual void beforeScene() {}

    void step(float sec) {
        for (int i = 0, n = int(sec * 60 + 0.5f); i < n; ++i)
            director->step(kFrame);
    }
    // A finger down at the first point, moved through the others in moves of
    // at most about `speed` points a frame, lifted at the last.
    void path(std::initializer_list<Vec2> points, float speed = 20) {
        auto& in = director->eventDispatcher();
        auto it = points.begin();
        Vec2 p = *it;
        in.touchBegan(1, p);
        director->step(kFrame);
        for (++it; it != points.end(); ++it) {
            const Vec2 from = p, to = *it;
            const float moves = from.distance(to) / speed;
            const int n = std::max(1, int(roundMovesUp ? std::ceil(moves) : moves));
            for (int k = 1; k <= n; ++k) {
                p = from + (to - from) * (float(k) / n);
                in.touchMoved(1, p);
                director->step(kFrame);
            }
        }
        in.touchEnded(1, p);
        director->step(kFrame);
    }

    static constexpr float kFrame = 1 / 60.f;
    View* view = nullptr;
    // Whether a stretch of a path that is not a whole number of moves gets
    // one move more (never longer than `speed`) or one fewer.
    bool roundMovesUp = false;
};

} // namespace qm::test
