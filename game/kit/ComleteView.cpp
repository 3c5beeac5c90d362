#include "game/kit/ComleteView.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Easing.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Menu.h"
#include "game/kit/ActivityFrame.h"
#include "game/kit/Setting_Playarea.h"
#include "game/kit/Sound.h"
#include "game/state/AdmobHelper.h"
#include "game/state/GameState.h"

namespace {

constexpr int kViewZ = 100;
constexpr float kVeilScale = 5;
constexpr uint8_t kVeilOpacity = 150;

struct Balloon {
    const char* plist;
    qm::Color3B color;
    float x;       // window points
    bool fromMid;  // x counts from the window centre
    float swaySec; // one swing from side to side and back
};
// Two stay near the left edge, two follow the centre on wide windows.
constexpr Balloon kBalloons[] = {
    {"ballon_Red.plist", {255, 0, 0}, 100, false, 5.2f},
    {"ballon_Green.plist", {0, 255, 0}, 200, false, 6.1f},
    {"ballon_Purple.plist", {255, 0, 255}, 0, true, 4.6f},
    {"ballon_Blue.plist", {0, 0, 255}, 200, true, 5.7f},
};
// Each column leans gently to and fro about its start on the bottom edge, so
// the balloons drift on their way up while every one still starts where it
// should; at the top of the window the lean moves them about 40 points.
constexpr float kSwayDeg = 3;

} // namespace

void openCompletionView(ActivityLayer& layer, CompletionView& view, qm::MenuItemImage::Callback onVeil) {
    qm::Director& d = *qm::Director::current();

    if (Setting_Playarea* panel = layer.settingPanel()) panel->pressGear();

    playSoundOnce("cheering.mp3");

    const float midX = layer.winSize().width / 2;
    for (const Balloon& b : kBalloons) {
        auto burst = qm::ParticleSystem::create(b.plist);
        if (!burst) continue;
        burst->setColor(b.color);
        burst->setPosition((b.fromMid ? midX : 0) + b.x, 0);
        const float half = b.swaySec / 2;
        burst->setRotation(-kSwayDeg);
        burst->runAction(
            qm::repeatForever(qm::sequence(qm::ease(qm::rotateTo(half, kSwayDeg), qm::Ease::SineInOut),
                                           qm::ease(qm::rotateTo(half, -kSwayDeg), qm::Ease::SineInOut))));
        layer.addChild(std::move(burst), kViewZ);
    }

    // Centred on the bottom-left corner, five times its picture: it covers the
    // window, and the settings panel above it stays usable.
    auto veil = qm::MenuItemImage::create("black_bg.png", "black_bg.png", std::move(onVeil));
    veil->setScale(kVeilScale);
    veil->setOpacity(kVeilOpacity);
    view.dimmingButton = veil.get();
    auto menu = qm::Menu::createWithItem(std::move(veil));
    menu->setPosition(0, 0);
    view.dimmingMenu = layer.addChild(std::move(menu), kViewZ);

    if (d.hasStore() && !d.store().getBool(keys::AppRated, false)) AdmobHelper::RateUS_PopUp();
}

void CompletingLayer::ComleteView(float) {
    openCompletionView(*this, Completion_View, [this](qm::MenuItemImage* b) { BlackBG_clicked(b); });
}
