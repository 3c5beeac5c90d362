#include "platform/Runtime.h"

#ifdef __EMSCRIPTEN__
#include "engine/audio/web/WebAudio.h"
#include "engine/storage/web/BrowserStore.h"
#else
#include "engine/audio/sdl/SdlMixerAudio.h"
#endif
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/host/RecordingHost.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/storage/FileStore.h"
#include "game/app/GameApplication.h"
#include "game/state/DeviceLanguage.h"
#include "game/state/SceneFactories.h"
#include "platform/DesktopHost.h"
#include "platform/MemoryPolicy.h"
#include "platform/RunLog.h"

#include <cstdio>

namespace qm::platform {

namespace {

// What was wrong with the store at the start, said once; the game plays on.
void reportStore(RunLog* log, const std::string& problem, const std::string& damage, const std::string& where,
                 const std::string& aside) {
    if (!problem.empty()) std::fprintf(stderr, "quillmere: %s\n", problem.c_str());
    if (damage.empty()) return;
    std::fprintf(stderr, "quillmere: %s\n", damage.c_str());
    if (log) log->storeDamaged(where, aside);
}

} // namespace

Runtime::Runtime(Options options) : options_(std::move(options)), director_(std::make_unique<Director>()) {}

Runtime::~Runtime() {
    desktopHost_ = nullptr;
    gameApplication.reset();
    director_.reset();
    gl_.reset();
    log_.reset();
}

Application& Runtime::application() {
    return *gameApplication;
}

bool Runtime::launch(Application::ViewFactory makeView, std::string* error) {
    Director& d = *director_;
    if (!options_.logPath.empty()) {
        log_ = RunLog::open(
            options_.logPath, [&d] { return d.totalTime(); }, error);
        if (!log_) return false;
    }

    setDeviceLanguage(options_.language);
    if (options_.seed) d.random().seed(*options_.seed);
    d.textures().setAssetsDir(options_.assetsDir);
    d.setFrameSize(options_.width, options_.height);

    // Before anything that could hang or play: a store path that is not a
    // regular file stops the start, one that only cannot be read or written
    // is said once and the game plays from memory.
#ifdef __EMSCRIPTEN__
    if (options_.storeInBrowser) {
        std::unique_ptr<BrowserStore> store = BrowserStore::open("quillmere-store");
        reportStore(log_.get(), store->problem(), store->damageReport(), store->name(),
                    store->damagedSetAside());
        d.setStore(std::move(store));
    }
#endif
    if (!d.hasStore()) {
        std::unique_ptr<FileStore> store = FileStore::open(options_.storePath);
        if (store->refused()) {
            if (error) *error = store->problem() + "; give --store a regular file";
            return false;
        }
        reportStore(log_.get(), store->problem(), store->damageReport(), options_.storePath,
                    store->damagedFileSetAside());
        d.setStore(std::move(store));
    }
#ifdef __EMSCRIPTEN__
    d.setAudio(std::make_unique<WebAudio>(options_.assetsDir));
#else
    d.setAudio(std::make_unique<SdlMixerAudio>(options_.assetsDir));
#endif
    if (log_) log_->attach(d);
    if (options_.host == HostKind::Desktop) {
        // The host activity's dialogs, drawn in the window above the scene.
        auto host = std::make_unique<DesktopHost>(d);
        if (log_) host->setObserver(log_->hostObserver());
        host->onQuit = [this] { quitRequested_ = true; };
        desktopHost_ = host.get();
        d.setHost(std::move(host));
    } else {
        auto host = std::make_unique<RecordingHost>();
        if (log_) host->setObserver(log_->hostObserver());
        d.setHost(std::move(host));
    }

    GameApplication& app = createGameApplication();
    app.initGLContextAttrs();
    app.setViewFactory(std::move(makeView));
    app.applicationDidFinishLaunching();
    if (firstSceneBuilt_) firstSceneBuilt_();
    // The title has been built and run as usual (music, first-run keys);
    // the named scene then replaces it before the first frame.
    if (!options_.sceneName.empty()) d.replaceScene(makeSceneNamed(options_.sceneName));
    return true;
}

void Runtime::useGl(std::unique_ptr<GlContext> context) {
    if (!context) return;
    auto renderer = std::make_unique<GlRenderer>(*context);
    if (!renderer->isReady()) return; // renderer first, then its context
    gl_ = std::move(context);
    director_->setRenderer(std::move(renderer));
}

void Runtime::glContextLost() {
    if (auto* gl = dynamic_cast<GlRenderer*>(&director_->renderer())) gl->contextLost();
}

void Runtime::simulateContextLoss() {
    if (auto* gl = dynamic_cast<GlRenderer*>(&director_->renderer())) gl->simulateContextLoss();
}

void Runtime::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    application().applicationDidEnterBackground();
}

void Runtime::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    application().applicationWillEnterForeground();
}

void Runtime::backPressed() {
    if (desktopHost_ && desktopHost_->isDialogOpen()) return;
    director_->eventDispatcher().keyPressed(KeyCode::Back);
}

void Runtime::backReleased() {
    // An open dialog takes the back key as "no" and the scene never hears it.
    if (desktopHost_ && desktopHost_->handleBack()) return;
    director_->eventDispatcher().keyReleased(KeyCode::Back);
}

bool Runtime::stepIfAnimating(float dtSec) {
    if (!director_->isAnimating()) return false;
    const Node* root = director_->rootNode();
    director_->step(dtSec);
    // The root changes when a transition starts and when it ends, which is
    // when a replaced scene and its pictures are freed.
    if (director_->rootNode() != root) releaseFreeMemory();
    return true;
}

std::string Runtime::startupLine() const {
    return "quillmere: started (renderer " + std::string(director_->renderer().name()) + ", " +
           std::to_string(director_->framePixelWidth()) + "x" +
           std::to_string(director_->framePixelHeight()) + ")";
}

} // namespace qm::platform
