#pragma once
// The frame every activity scene and the picker share: window size captured
// at build, the activity settings panel in its slot, one one-by-one touch
// listener feeding three virtual handlers, and the back-key exchange with the
// host. Per-scene differences are data (FrameConfig), not code.
//
// The frame also owns the scene's rubbing loop: when the layer goes (the
// child leaves mid-rub, the finger still down) the loop of
// startRubbingSound stops with it. No activity needs a destructor for that.
//
// A scene class derives from ActivityLayer, keeps its FrameConfig beside it,
// passes that to the constructor, builds its content in init() and plays in
// the touch handlers:
//
//   class PrincessPetCare_View : public ActivityLayer {
//   public:
//       static constexpr FrameConfig kFrame{"PrincessPetCare_View", true, kOpenModeDown,
//                                           &Setting_PrincessPetCare, {0, 0}, BackTo::LevelScreen};
//       PrincessPetCare_View() : ActivityLayer(kFrame) {}
//       static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<PrincessPetCare_View>(); }
//       static std::unique_ptr<PrincessPetCare_View> create() {
//           return makeFrameLayer<PrincessPetCare_View>();
//       }
//   protected:
//       bool init() override;
//       bool onTouchBegan(const qm::Touch& t) override;
//   };

#include "engine/base/Math.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"
#include "game/state/GameState.h"

#include <cstdint>
#include <memory>
#include <utility>

enum class BackTo { LevelScreen, Title };

struct FrameConfig {
    const char* name;         // the class name; the scene is named after it
    bool hidesBanner;         // asks the host to hide the banner at build
    int32_t openMode;         // setting_panel_open_mode at build; kOpenModeUnchanged leaves it
    Setting_Playarea** panel; // the scene's panel global; nullptr: no settings panel
    qm::Vec2 panelPosDesign;  // panel position, design units (1024 x 768 canvas)
    BackTo back;              // where a confirmed back key leads
};

inline constexpr int32_t kOpenModeUnchanged = 0;
inline constexpr int32_t kOpenModeDown = 1;
inline constexpr int32_t kOpenModeRight = 3;
// Above every activity's content, the completion view's veil included.
inline constexpr int kSettingPanelZ = 1000;
// Seconds of the fade a confirmed back key leaves through.
inline constexpr float kBackFadeSec = 0.3f;

class ActivityLayer : public qm::Layer {
public:
    explicit ActivityLayer(const FrameConfig& config) : config_(config) {}
    // Stops the loops this scene started (see the top of this file).
    ~ActivityLayer() override;

    // The layer of the running scene (the scene touches go to), or nullptr
    // when that scene holds no activity layer.
    static ActivityLayer* running();

    // Builds the layer and hands it back; nullptr when building fails.
    template <class T, class... Args> static std::unique_ptr<T> makeFrameLayer(Args&&... args) {
        auto layer = std::make_unique<T>(std::forward<Args>(args)...);
        if (!layer->buildFrame()) return nullptr;
        return layer;
    }
    // A scene holding one new layer, named after the layer's class. A layer
    // that fails to build is not added: the scene stays empty and unnamed.
    template <class T, class... Args> static std::unique_ptr<qm::Scene> makeFrameScene(Args&&... args) {
        auto scene = std::make_unique<qm::Scene>();
        if (auto layer = makeFrameLayer<T>(std::forward<Args>(args)...)) {
            scene->setName(layer->frameConfig().name);
            scene->addChild(std::move(layer));
        }
        return scene;
    }

    // Touches in window points. The layer is asked after everything drawn
    // above it (the settings panel's buttons among them).
    virtual bool onTouchBegan(const qm::Touch& touch) { return false; }
    virtual void onTouchMoved(const qm::Touch& touch) {}
    virtual void onTouchEnded(const qm::Touch& touch) {}
    // Back key: asks the host for its dialog and starts the poller.
    virtual void onKeyReleased(qm::KeyCode key);
    // Every frame once the back key was pressed: leaves when the host has
    // confirmed through Is_keyBackClicked.
    void keyBackClicked1(float);

    const FrameConfig& frameConfig() const { return config_; }
    // The scene's settings panel; nullptr in the picker.
    Setting_Playarea* settingPanel() const { return config_.panel ? *config_.panel : nullptr; }
    // The window size read when the layer was built.
    qm::Size winSize() const { return winSize_; }
    qm::Vec2 windowCentre() const { return {winSize_.width / 2, winSize_.height / 2}; }
    // A point on the 1024 x 768 design canvas as a window point.
    qm::Vec2 designPoint(qm::Vec2 design) const;
    // Per-axis scale that makes a 1024 x 768 picture fill the window.
    void scaleToWindow(qm::Node& node) const;

protected:
    // The scene's own content, built after the settings panel and before the
    // touch and key wiring; false fails the build.
    virtual bool init() { return true; }

private:
    bool buildFrame();

    FrameConfig config_;
    qm::Size winSize_;
};
