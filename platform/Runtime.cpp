#include "platform/Runtime.h"

#include "engine/audio/sdl/SdlMixerAudio.h"
#include "engine/core/Director.h"
#include "engine/host/RecordingHost.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/storage/FileStore.h"
#include "game/app/DeviceLanguage.h"
#include "game/app/GameApplication.h"
#include "platform/RunLog.h"

#include <filesystem>
#include <system_error>

namespace qm::platform {

Runtime::Runtime(Options options) : options_(std::move(options)), director_(std::make_unique<Director>()) {}

Runtime::~Runtime() {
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

    // FileStore does not make folders; the default one may not exist yet. A
    // failure shows up later as unflushed writes, which the game never reports.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(options_.storePath).parent_path(), ec);
    d.setStore(FileStore::open(options_.storePath));
    d.setAudio(std::make_unique<SdlMixerAudio>(options_.assetsDir));
    // Both host kinds record for now; the desktop one will draw its dialogs
    // in the window as an overlay.
    auto host = std::make_unique<RecordingHost>();
    if (log_) {
        host->setObserver(log_->hostObserver());
        log_->attach(d);
    }
    d.setHost(std::move(host));

    GameApplication& app = createGameApplication();
    app.initGLContextAttrs();
    app.setViewFactory(std::move(makeView));
    app.applicationDidFinishLaunching();
    return true;
}

void Runtime::useGl(std::unique_ptr<GlContext> context) {
    if (!context) return;
    auto renderer = std::make_unique<GlRenderer>(*context);
    if (!renderer->isReady()) return; // renderer first, then its context
    gl_ = std::move(context);
    director_->setRenderer(std::move(renderer));
}

bool Runtime::stepIfAnimating(float dtSec) {
    if (!director_->isAnimating()) return false;
    director_->step(dtSec);
    return true;
}

std::string Runtime::startupLine() const {
    return "quillmere: started (renderer " + std::string(director_->renderer().name()) + ", " +
           std::to_string(director_->framePixelWidth()) + "x" +
           std::to_string(director_->framePixelHeight()) + ")";
}

} // namespace qm::platform
