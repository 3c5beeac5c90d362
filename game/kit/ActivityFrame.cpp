#include "game/kit/ActivityFrame.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Transitions.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Setting_Playarea.h"
#include "game/state/AdmobHelper.h"
#include "game/state/SceneFactories.h"

namespace {
constexpr const char* kBackPollerKey = "keyBackClicked1";
} // namespace

ActivityLayer::~ActivityLayer() {
    // Only this scene's loop: a scene that was built but never shown (a
    // second replacement in the same frame) must not silence the running one.
    stopRubbingSoundOf(*this);
}

ActivityLayer* ActivityLayer::running() {
    qm::Director* d = qm::Director::current();
    qm::Scene* scene = d ? d->runningScene() : nullptr;
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<ActivityLayer*>(child.get())) return layer;
    return nullptr;
}

qm::Vec2 ActivityLayer::designPoint(qm::Vec2 design) const {
    return {design.x * winSize_.width / 1024.0f, design.y * winSize_.height / 768.0f};
}

void ActivityLayer::scaleToWindow(qm::Node& node) const {
    node.setScale(winSize_.width / 1024.0f, winSize_.height / 768.0f);
}

bool ActivityLayer::buildFrame() {
    qm::Director& director = *qm::Director::current();
    winSize_ = director.winSize();

    if (config_.hidesBanner) AdmobHelper::HideBanner();
    if (config_.openMode != kOpenModeUnchanged) setting_panel_open_mode = config_.openMode;

    if (config_.panel) {
        auto panel = Setting_Playarea::create();
        if (!panel) return false;
        panel->setPosition(designPoint(config_.panelPosDesign));
        // The panel clears the global itself when it dies, the failed build
        // below included.
        addChild(std::move(panel), kSettingPanelZ)->publishIn(*config_.panel);
    }

    if (!init()) return false;

    qm::TouchListener touch;
    touch.onBegan = [this](const qm::Touch& t) { return onTouchBegan(t); };
    touch.onMoved = [this](const qm::Touch& t) { onTouchMoved(t); };
    touch.onEnded = [this](const qm::Touch& t) { onTouchEnded(t); };
    // A touch taken away (input switched off mid-drag) ends like a lifted
    // finger, so a rubbing loop never outlives it.
    touch.onCancelled = [this](const qm::Touch& t) { onTouchEnded(t); };
    director.eventDispatcher().addTouchListener(this, std::move(touch));

    qm::KeyListener keys;
    keys.onReleased = [this](qm::KeyCode k) { onKeyReleased(k); };
    director.eventDispatcher().addKeyListener(this, std::move(keys));
    return true;
}

void ActivityLayer::onKeyReleased(qm::KeyCode key) {
    if (key != qm::KeyCode::Back) return;
    AdmobHelper::keybackNativeAdDialog();
    // Rescheduling would only restart it; one poller is enough however often
    // the key comes.
    if (!isScheduled(kBackPollerKey))
        schedule(
            kBackPollerKey, [this](float dt) { keyBackClicked1(dt); }, 0, kRepeatForever);
}

void ActivityLayer::keyBackClicked1(float) {
    if (!Is_keyBackClicked) return;
    Is_keyBackClicked = false;
    auto next = config_.back == BackTo::LevelScreen ? makeLevelScreenScene() : makeTitleScene();
    qm::Director::current()->replaceScene(qm::TransitionFade::create(kBackFadeSec, std::move(next)));
}
