#pragma once
// Owns the clock, the running scene and the services every scene reaches
// (renderer, textures, audio, store, host, random source, event log).
//
// One step(dt) = drain posted tasks -> timers -> actions -> draw. post() is the
// only entry point that may be called from another thread.

#include "engine/base/Math.h"
#include "engine/core/Random.h"

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace qm {

class ActionManager;
class Audio;
class EventDispatcher;
class EventLog;
class HostBridge;
class KeyValueStore;
class Node;
class Renderer;
class Scene;
class Scheduler;
class Texture;
class TextureCache;
class TransitionScene;

class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The director of this process (the last one constructed and alive).
    // Game thread only: another thread may see it half made or half gone.
    static Director* current();
    // From any thread: posts the task to the current director; false when
    // there is none. A director being made or destroyed is never handed one
    // half done, so a host may call at any time.
    static bool postToCurrent(std::function<void()> task);

    // ---- services
    void setRenderer(std::unique_ptr<Renderer> r);
    Renderer& renderer() { return *renderer_; }
    void setAudio(std::unique_ptr<Audio> a);
    Audio& audio() { return *audio_; }
    bool hasAudio() const { return audio_ != nullptr; }
    void setStore(std::unique_ptr<KeyValueStore> s);
    KeyValueStore& store() { return *store_; }
    bool hasStore() const { return store_ != nullptr; }
    void setHost(std::unique_ptr<HostBridge> h);
    HostBridge& host() { return *host_; }
    bool hasHost() const { return host_ != nullptr; }
    TextureCache& textures() { return *textures_; }
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actions_; }
    EventDispatcher& eventDispatcher() { return *dispatcher_; }
    Random& random() { return random_; }
    void setEventLog(EventLog* log) { log_ = log; }
    EventLog* eventLog() const { return log_; }

    // ---- window
    // Screen size in pixels. A scene already running keeps the window size
    // it was built for and is drawn letterboxed, centred and whole, until
    // the next scene is made: that one is laid out for the new size.
    void setFrameSize(int pixelWidth, int pixelHeight);
    // Makes the window size follow the frame size; every new scene calls it.
    void adoptFrameSize();
    int framePixelWidth() const { return frameW_; }
    int framePixelHeight() const { return frameH_; }
    // Fixed height: the window is designHeight points high and as wide as the
    // screen's aspect asks, rounded up.
    void setDesignResolutionFixedHeight(float designWidth, float designHeight);
    // A floor under that width, for screens narrower than the design's shape
    // (a 5:4 monitor, a square or portrait window): the window stays this
    // wide and is drawn scaled to the frame's width, with bars above and
    // below, so nothing laid out near the design's edges leaves the screen.
    void setMinimumWindowWidth(float points);
    Size winSize() const { return winSize_; }
    Size designSize() const { return designSize_; }
    // Screen pixel (origin top-left, as windowing systems report) to window
    // point of the scene being shown.
    Vec2 pixelToPoint(float px, float py) const;
    // Where the scene being shown lies on the frame, in pixels from its
    // bottom-left corner: the whole frame unless it is letterboxed.
    Rect shownPixels() const;
    // The window size of the scene being shown (its build size).
    Size shownSize() const;

    // ---- clock
    void setAnimationInterval(float sec) { intervalSec_ = sec; }
    float animationInterval() const { return intervalSec_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    double totalTime() const { return totalTimeSec_; }
    uint64_t frameCount() const { return frames_; }

    // ---- scenes
    void runWithScene(std::unique_ptr<Scene> scene);
    // Takes effect at the start of the next step (after a transition in
    // progress ends); the old scene is freed when its transition ends.
    void replaceScene(std::unique_ptr<Scene> scene);
    // The scene shown to the player: the incoming scene during a transition.
    Scene* runningScene() const;
    // The name the log knows a scene by: its own, its first child's (the
    // game's view layer), else its type.
    static std::string sceneName(const Scene& s);
    // What is at the root now (the transition itself while one runs).
    Node* rootNode() const;
    bool isInTransition() const;
    // A replacement waits for the start of the next step.
    bool hasPendingScene() const { return pending_ != nullptr; }
    // Drawn above every scene, never replaced (host dialogs on desktop).
    void setOverlay(Node* overlay) { overlay_ = overlay; }
    Node* overlay() const { return overlay_; }

    // ---- thread-safe entry
    void post(std::function<void()> task);

    // One frame.
    void step(float dtSec);
    // The draw part of a frame alone (a screenshot without advancing time).
    void drawFrame();

    // ---- node lifecycle hooks (called by Node)
    void nodeRetired(Node* n);
    void nodeDestroyed(Node* n);
    // Frees the node once no callback is running.
    void retire(std::unique_ptr<Node> n);

    // Calls fn inside a callback section: nodes removed meanwhile stay alive
    // until the outermost section ends. Input dispatch uses it too.
    template <class F> void guarded(F&& fn) {
        ++callbackDepth_;
        fn();
        if (--callbackDepth_ == 0) freeRetired();
    }

    // How many bytes of pictures (decoded, and uploaded) a frame readies for
    // an incoming scene before it shows: enough that a scene's pictures are
    // ready within a few frames, few enough that no frame is a hitch.
    static constexpr size_t kPictureBytesPerFrame = size_t(2) << 20;
    // Likewise for the samples of the sounds a scene named while it was
    // built (about 3 s of stereo sound a frame).
    static constexpr size_t kSoundBytesPerFrame = size_t(512) << 10;
    // Readies the pictures of the visible nodes under root, in draw order,
    // up to budgetBytes (at least one picture); true when all are ready.
    bool readyPictures(Node& root, size_t budgetBytes);
    // Readies the given pictures in their order, up to budgetBytes (at least
    // one decode or one upload); true when all are ready. A scene calls it a
    // frame at a time for what it will show next (nulls are skipped), so the
    // frame that shows them uploads nothing.
    bool readyPictures(std::span<const std::shared_ptr<Texture>> pictures, size_t budgetBytes);
    // Decodes the pictures of the visible nodes under root now.
    static void decodePictures(Node& root);
    // Lets go of the copies (uploaded and decoded) of every cached picture
    // that no node under keep nor the overlay shows, and of the render
    // targets under out: for a scene that is never drawn again, which stays
    // alive (its timers and actions run on) until its transition ends.
    void releaseOutgoing(Node& out, Node* keep);

private:
    void applyPendingScene();
    // False in a frame that readied nothing (the outgoing scene still fading).
    bool readyIncoming(TransitionScene& t, float dtSec);
    void finishTransition();
    void freeRetired();
    void logScene(Scene* s);

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<HostBridge> host_;
    Random random_;
    EventLog* log_ = nullptr;

    std::unique_ptr<Scene> running_; // may be a TransitionScene
    std::unique_ptr<Scene> pending_;
    Node* overlay_ = nullptr;
    std::vector<std::unique_ptr<Node>> retired_;
    std::vector<const Texture*> keptScratch_; // releaseOutgoing's pictures to keep
    int callbackDepth_ = 0;
    bool sceneGone_ = false; // a replaced scene went this step: purge the textures after it

    int frameW_ = 1024, frameH_ = 768;
    Size designSize_{1024, 768};
    float minWindowWidth_ = 0;
    Size winSize_{1024, 768};
    float intervalSec_ = 1.0f / 60;
    bool animating_ = true;
    bool displayStats_ = false;
    double totalTimeSec_ = 0;
    uint64_t frames_ = 0;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_, draining_;

    Director* previous_ = nullptr;
};

} // namespace qm
