#include "engine/core/Director.h"

#include "engine/audio/Audio.h"
#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventLog.h"
#include "engine/core/Layer.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionScene.h"
#include "engine/host/HostBridge.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qm {

namespace {
Director* g_current = nullptr;
// Held while g_current changes and while another thread posts through it.
std::mutex g_currentMutex;
} // namespace

Director* Director::current() {
    return g_current;
}

bool Director::postToCurrent(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(g_currentMutex);
    if (!g_current) return false;
    g_current->post(std::move(task));
    return true;
}

Director::Director()
    : renderer_(std::make_unique<NullRenderer>()), textures_(std::make_unique<TextureCache>()),
      scheduler_(std::make_unique<Scheduler>()), actions_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>(*this)) {
    retired_.reserve(64);
    posted_.reserve(16);
    draining_.reserve(16);
    std::lock_guard<std::mutex> lock(g_currentMutex);
    previous_ = g_current;
    g_current = this;
}

Director::~Director() {
    // Scenes first: their nodes unregister from the managers and may still
    // release textures through the renderer.
    pending_.reset();
    running_.reset();
    retired_.clear();
    dispatcher_.reset();
    textures_.reset();
    std::lock_guard<std::mutex> lock(g_currentMutex);
    g_current = previous_;
}

void Director::setRenderer(std::unique_ptr<Renderer> r) {
    renderer_ = r ? std::move(r) : std::make_unique<NullRenderer>();
}
void Director::setAudio(std::unique_ptr<Audio> a) {
    audio_ = std::move(a);
}
void Director::setStore(std::unique_ptr<KeyValueStore> s) {
    store_ = std::move(s);
}
void Director::setHost(std::unique_ptr<HostBridge> h) {
    host_ = std::move(h);
}

void Director::setFrameSize(int w, int h) {
    frameW_ = std::max(1, w);
    frameH_ = std::max(1, h);
    if (!running_) adoptFrameSize();
}

void Director::adoptFrameSize() {
    setDesignResolutionFixedHeight(designSize_.width, designSize_.height);
}

Size Director::shownSize() const {
    return running_ ? running_->contentSize() : winSize_;
}

Rect Director::shownPixels() const {
    const Size shown = shownSize();
    const float fw = float(frameW_), fh = float(frameH_);
    // The shape the frame asks for: drawn over all of it, as before any resize.
    if (shown.width <= 0 || shown.height != designSize_.height ||
        shown.width == std::ceil(fw * shown.height / fh))
        return {0, 0, fw, fh};
    const float scale = std::min(fw / shown.width, fh / shown.height);
    const float w = std::round(shown.width * scale), h = std::round(shown.height * scale);
    return {std::floor((fw - w) / 2), std::floor((fh - h) / 2), w, h};
}

void Director::setDesignResolutionFixedHeight(float designWidth, float designHeight) {
    designSize_ = {designWidth, designHeight};
    winSize_ = {std::max(minWindowWidth_, std::ceil(frameW_ * designHeight / frameH_)), designHeight};
}

void Director::setMinimumWindowWidth(float points) {
    minWindowWidth_ = points;
    setDesignResolutionFixedHeight(designSize_.width, designSize_.height);
}

Vec2 Director::pixelToPoint(float px, float py) const {
    const Rect r = shownPixels();
    if (r.size.width == float(frameW_) && r.size.height == float(frameH_))
        return {px * winSize_.width / frameW_, (frameH_ - py) * winSize_.height / frameH_};
    const Size shown = shownSize();
    return {(px - r.minX()) * shown.width / r.size.width,
            (frameH_ - py - r.minY()) * shown.height / r.size.height};
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    logScene(runningScene());
    // Nothing shows before it, so its pictures and sounds are decoded now, not in its first frame.
    decodePictures(*running_);
    if (audio_) audio_->readySounds(SIZE_MAX);
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // A scene that shows at once, with no transition to wait in, has its
    // pictures decoded with its build, as it would have before its first frame.
    if (!dynamic_cast<TransitionScene*>(scene.get())) {
        decodePictures(*scene);
        if (audio_) audio_->readySounds(SIZE_MAX);
    }
    pending_ = std::move(scene);
}

Scene* Director::runningScene() const {
    if (auto* t = dynamic_cast<TransitionScene*>(running_.get())) return t->inScene();
    return running_.get();
}

Node* Director::rootNode() const {
    return running_.get();
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(running_.get()) != nullptr;
}

std::string Director::sceneName(const Scene& s) {
    std::string name = s.name();
    if (name.empty() && !s.children().empty()) name = s.children().front()->name();
    if (name.empty()) name = s.typeName();
    return name;
}

void Director::logScene(Scene* s) {
    if (!log_ || !s) return;
    log_->scene(sceneName(*s));
}

void Director::applyPendingScene() {
    if (!pending_ || isInTransition()) return;
    std::unique_ptr<Scene> next = std::move(pending_);
    if (auto* t = dynamic_cast<TransitionScene*>(next.get())) {
        t->start(std::move(running_));
        running_ = std::move(next);
        logScene(runningScene());
        return;
    }
    std::unique_ptr<Scene> old = std::move(running_);
    running_ = std::move(next);
    logScene(runningScene());
    // Freed now, not with the retired nodes at the end of the step: the timers
    // and actions of this step must not reach the scene that was replaced. No
    // callback of it is running here, so nothing on the stack refers to it.
    old.reset();
    sceneGone_ = true;
}

void Director::finishTransition() {
    auto* t = dynamic_cast<TransitionScene*>(running_.get());
    if (!t) return;
    std::unique_ptr<Scene> in = t->takeInScene();
    std::unique_ptr<Node> whole = std::move(running_); // holds the outgoing scene
    running_ = std::move(in);
    retire(std::move(whole));
    sceneGone_ = true;
}

void Director::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(task));
}

void Director::step(float dtSec) {
    ++frames_;
    guarded([&] {
        {
            std::lock_guard<std::mutex> lock(postMutex_);
            draining_.swap(posted_);
        }
        for (auto& task : draining_)
            task();
        draining_.clear();
        applyPendingScene();
        totalTimeSec_ += dtSec;
        scheduler_->update(dtSec);
        actions_->update(dtSec);
        if (auto* t = dynamic_cast<TransitionScene*>(running_.get())) {
            const bool readying = !t->inSceneReady() && readyIncoming(*t, dtSec);
            // The sounds the incoming scene named go a few a frame in the
            // frames its pictures leave free; one played before its turn is
            // decoded as it starts.
            if (!readying && audio_) audio_->readySounds(kSoundBytesPerFrame);
            t->advance(dtSec, t->inSceneReady());
            if (t->finished()) finishTransition();
        }
        if (audio_) audio_->update(dtSec);
    });
    // Only now is the replaced scene freed (with the retired nodes), so the
    // pictures that no running scene uses have no holder but the cache.
    if (sceneGone_) {
        sceneGone_ = false;
        textures_->purgeUnused();
    }
    drawFrame();
}

bool Director::readyIncoming(TransitionScene& t, float dtSec) {
    // Through black, the outgoing scene's pictures go first, in the frame
    // from which it is no longer drawn, so the two scenes' pictures are never
    // held together.
    if (t.hasGap()) {
        if (!t.outSceneDoneAfter(dtSec)) return false;
        if (!t.outSceneReleased()) {
            if (t.outScene()) releaseOutgoing(*t.outScene(), t.inScene());
            t.markOutSceneReleased();
        }
    }
    // The incoming scene's pictures are decoded and uploaded a few a frame;
    // the transition waits short of showing it meanwhile.
    if (!t.inScene() || readyPictures(*t.inScene(), kPictureBytesPerFrame)) t.markInSceneReady();
    return true;
}

void Director::releaseOutgoing(Node& out, Node* keep) {
    keptScratch_.clear();
    auto note = [this](Node& n) {
        if (const Texture* p = n.picture()) keptScratch_.push_back(p);
        if (auto* rt = dynamic_cast<RenderTexture*>(&n)) keptScratch_.push_back(rt->texture().get());
    };
    if (keep) keep->forEachInDrawOrder(note, false);
    if (overlay_) overlay_->forEachInDrawOrder(note, false);
    std::sort(keptScratch_.begin(), keptScratch_.end());
    auto kept = [this](const Texture* t) {
        return std::binary_search(keptScratch_.begin(), keptScratch_.end(), t);
    };
    // Every cached picture can be had again from its file, so one that a
    // holder outside the nodes (a button's other state, a tool's next look)
    // still needs costs only an upload when next drawn.
    for (const std::shared_ptr<Texture>& t : textures_->loaded())
        if (!kept(t.get())) t->releaseCopies();
    out.forEachInDrawOrder(
        [&](Node& n) {
            const Texture* t = n.picture();
            if (auto* rt = dynamic_cast<RenderTexture*>(&n)) t = rt->texture().get();
            if (t && t->isRenderTarget() && !kept(t)) t->releaseCopies();
        },
        false);
}

bool Director::readyPictures(Node& root, size_t budgetBytes) {
    size_t spent = 0;
    bool all = true;
    const Size size = root.contentSize().width > 0 ? root.contentSize() : winSize_;
    const Rect window{0, 0, size.width, size.height};
    root.forEachInDrawOrder(
        [&](Node& n) {
            // As drawing skips them: hidden subtrees, nodes at opacity 0 and
            // what lies wholly outside the window (a tool waiting to fly in
            // is readied as it first comes into sight).
            const Texture* t = n.opacity() == 0 ? nullptr : n.picture();
            if (!t || !all || renderer_->isResident(*t) || !n.worldBoundingBox().intersectsRect(window))
                return;
            if (spent >= budgetBytes) {
                all = false;
                return;
            }
            spent += renderer_->makeResident(*t);
        },
        true);
    return all;
}

bool Director::readyPictures(std::span<const std::shared_ptr<Texture>> pictures, size_t budgetBytes) {
    // Decoding and uploading are spent apart, each at the whole image's
    // bytes, so a big picture decodes in one frame and goes to the GPU in the
    // next (a new atlas page with it) rather than both in one.
    size_t spent = 0;
    auto affords = [&](size_t bytes) { return spent == 0 || spent + bytes <= budgetBytes; };
    for (const std::shared_ptr<Texture>& t : pictures) {
        if (!t || renderer_->isResident(*t)) continue;
        const size_t whole = size_t(t->pixelWidth()) * t->pixelHeight() * 4;
        if (!t->isDecoded()) {
            if (!affords(whole)) return false;
            t->decode();
            spent += whole;
            if (renderer_->isResident(*t)) continue; // nothing to upload
        }
        if (!affords(whole)) return false;
        spent += std::max<size_t>(1, renderer_->makeResident(*t));
    }
    return true;
}

void Director::decodePictures(Node& root) {
    root.forEachInDrawOrder(
        [](Node& n) {
            if (const Texture* t = n.opacity() == 0 ? nullptr : n.picture()) t->decode();
        },
        true);
}

void Director::drawFrame() {
    const Rect shown = shownPixels();
    if (shown.size.width == float(frameW_) && shown.size.height == float(frameH_)) {
        renderer_->setWindowPlacement(0, 0, 0, 0);
        renderer_->beginFrame(winSize_, frameW_, frameH_);
    } else {
        renderer_->setWindowPlacement(int(shown.minX()), int(shown.minY()), frameW_, frameH_);
        renderer_->beginFrame(shownSize(), int(shown.size.width), int(shown.size.height));
    }
    if (running_) running_->visit(*renderer_, Affine::identity());
    if (overlay_) overlay_->visit(*renderer_, Affine::identity());
    renderer_->endFrame();
}

void Director::nodeRetired(Node* n) {
    scheduler_->unscheduleAll(n);
    actions_->removeAll(n);
    if (dispatcher_) dispatcher_->removeListeners(n);
}

void Director::nodeDestroyed(Node* n) {
    nodeRetired(n);
}

void Director::retire(std::unique_ptr<Node> n) {
    if (!n) return;
    if (callbackDepth_ == 0) {
        n.reset();
        return;
    }
    retired_.push_back(std::move(n));
}

void Director::freeRetired() {
    // Freeing a node may retire more (destructors of game objects); loop.
    while (!retired_.empty()) {
        std::unique_ptr<Node> n = std::move(retired_.back());
        retired_.pop_back();
        ++callbackDepth_;
        n.reset();
        --callbackDepth_;
    }
}

} // namespace qm
