#pragma once
// The scene transitions the game uses. Each shows the parts of both scenes
// with plain geometry (clips, partial quads, fans), so they look the same in
// every backend and are probed the same way in tests. A part that stays
// where its scene has it is drawn straight onto the window under a clip; only
// a part that moves or is cut along a slant goes through a snapshot first.

#include "engine/core/TransitionScene.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace qm {

class Texture;

// Shows a part of each scene at once: a sliver of the incoming one from the
// first frame, and of the outgoing one to the last.
class PartsTransition : public TransitionScene {
public:
    using TransitionScene::TransitionScene;

protected:
    float inSceneShowsFrom() const override { return 0.0f; }
    float outSceneShowsUntil() const override { return 1.0f; }
};

// Holds the two scene snapshots; each made at its first use, and made again
// when the surface drawn onto changes its size (the window resized, moved to
// a screen of another pixel density), so that a snapshot always maps pixel
// for pixel onto it.
class SnapshotTransition : public PartsTransition {
public:
    using PartsTransition::PartsTransition;
    ~SnapshotTransition() override;

protected:
    // Renders the outgoing / incoming scene into its target, over opaque
    // black; with `inside`, only that part of it (window points), since no
    // other part will be drawn from it.
    Texture& snapshotOut(Renderer& r, const Rect* inside = nullptr);
    Texture& snapshotIn(Renderer& r, const Rect* inside = nullptr);
    // Draws the part of a snapshot inside the convex polygon pts (window
    // points, in order), moved by `place`.
    void drawRegion(Renderer& r, const Texture& snapshot, const Vec2* pts, int count,
                    const Affine& place = Affine::identity());
    void drawRect(Renderer& r, const Texture& snapshot, Rect area, const Affine& place = Affine::identity());
    // The size in points of the surface the snapshots stand for.
    Size window() const { return window_; }

private:
    Texture& snapshot(Renderer& r, std::unique_ptr<Texture>& target, Scene* scene, const Rect* inside);
    std::unique_ptr<Texture> outShot_, inShot_;
    Size window_;
    std::vector<Vertex> scratch_;
};

// Gives each transition its static create(durationSec, inScene).
template <class Self, class Base> class TransitionKind : public Base {
public:
    using Base::Base;
    static std::unique_ptr<TransitionScene> create(float durationSec, std::unique_ptr<Scene> inScene) {
        return std::make_unique<Self>(durationSec, std::move(inScene));
    }
};

// Through black: the outgoing scene darkens to black in the first half, the
// incoming one comes out of black in the second.
class TransitionFade : public TransitionKind<TransitionFade, TransitionScene> {
public:
    using TransitionKind::TransitionKind;
    const char* typeName() const override { return "TransitionFade"; }
    // Once its black is full (alpha 255) the outgoing scene is not drawn.
    float outSceneShowsUntil() const override { return 254.5f / 510; }

protected:
    void drawTransition(Renderer& r, float t) override;
};

// The outgoing scene's columns slide off, up and down alternately.
class TransitionSplitCols : public TransitionKind<TransitionSplitCols, SnapshotTransition> {
public:
    using TransitionKind::TransitionKind;
    const char* typeName() const override { return "TransitionSplitCols"; }
    static constexpr int kColumns = 3;

protected:
    void drawTransition(Renderer& r, float t) override;
};

// Wipe revealing the incoming scene from left to right.
class TransitionProgressHorizontal : public TransitionKind<TransitionProgressHorizontal, PartsTransition> {
public:
    using TransitionKind::TransitionKind;
    const char* typeName() const override { return "TransitionProgressHorizontal"; }

protected:
    void drawTransition(Renderer& r, float t) override;
};

// Wipe revealing the incoming scene from bottom to top.
class TransitionProgressVertical : public TransitionKind<TransitionProgressVertical, PartsTransition> {
public:
    using TransitionKind::TransitionKind;
    const char* typeName() const override { return "TransitionProgressVertical"; }

protected:
    void drawTransition(Renderer& r, float t) override;
};

// The outgoing scene shrinks while it flips away about a tilted axis; the
// incoming one flips in about the other diagonal while it grows back. The two
// flips overlap a little around half time.
class TransitionZoomFlipAngular : public TransitionKind<TransitionZoomFlipAngular, SnapshotTransition> {
public:
    using TransitionKind::TransitionKind;
    const char* typeName() const override { return "TransitionZoomFlipAngular"; }
    // Each flip takes this share of the time, so both scenes show around half time.
    static constexpr float kSpan = 0.55f;
    float inSceneShowsFrom() const override { return 1 - kSpan; }
    float outSceneShowsUntil() const override { return kSpan; }

protected:
    void drawTransition(Renderer& r, float t) override;
};

// Clockwise radial wipe from 12 o'clock about the window centre.
class TransitionProgressRadialCW : public TransitionKind<TransitionProgressRadialCW, SnapshotTransition> {
public:
    using TransitionKind::TransitionKind;
    const char* typeName() const override { return "TransitionProgressRadialCW"; }

protected:
    void drawTransition(Renderer& r, float t) override;
};

} // namespace qm
