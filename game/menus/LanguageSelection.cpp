#include "game/menus/LanguageSelection.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/FileNames.h"
#include "game/kit/PanelParts.h"
#include "game/kit/Sound.h"
#include "game/state/GameState.h"
#include "game/state/SceneFactories.h"

#include <algorithm>

namespace {

// The two window shapes differ only in these numbers.
struct Layout {
    int closeTag;
    qm::Vec2 closeFrom, closeTo; // canvas units
    qm::Vec2 closeAnchor;
    bool closePulses; // between 0.9 and 0.8, absolute
    int closeMenuZ;
    bool languagesStartHidden;
    float languageScale;                              // times the base scale at build
    float pulseHigh, pulseLow;                        // absolute scales of the language buttons
    qm::Vec2 grid[LanguageSelection::kLanguageCount]; // canvas units, by tag
};

constexpr Layout kLandscape{
    LanguageSelection::kCloseTagLandscape,
    {-815, 725},
    {815, 725},
    {0.5f, 0.5f},
    false,
    0,
    false,
    0.6f,
    0.6f,
    0.5f,
    {{310, 620},
     {510, 620},
     {710, 620},
     {310, 450},
     {510, 450},
     {710, 450},
     {310, 280},
     {510, 280},
     {710, 280},
     {310, 120},
     {510, 120}},
};

constexpr Layout kPortrait{
    LanguageSelection::kCloseTagPortrait,
    {-670, 860},
    {670, 860},
    {0.5f, 1.0f},
    true,
    100,
    true,
    0.7f,
    0.7f,
    0.6f,
    {{180, 740},
     {380, 740},
     {580, 740},
     {180, 570},
     {380, 570},
     {580, 570},
     {180, 400},
     {380, 400},
     {580, 400},
     {180, 235},
     {380, 235}},
};

constexpr float kSlideSec = 1.0f;
constexpr float kPanelSlideFrom = 500; // points left of the backdrop's centre
constexpr float kPulseSec = 1.0f;
// Closing parks the popup here, far outside any window, instead of removing it.
const qm::Vec2 kParked{5.6e8f, 5.6e7f};

std::unique_ptr<qm::Action> pulseForever(float high, float low) {
    return qm::repeatForever(qm::sequence(qm::scaleTo(kPulseSec, high), qm::scaleTo(kPulseSec, low)));
}

} // namespace

std::unique_ptr<LanguageSelection> LanguageSelection::create() {
    auto p = std::make_unique<LanguageSelection>();
    if (!p->build()) return nullptr;
    return p;
}

bool LanguageSelection::build() {
    win_ = qm::Director::current()->winSize();
    const bool landscape = win_.width > win_.height;
    fx_ = landscape ? win_.width / 1024.0f : win_.width / 768.0f;
    fy_ = landscape ? win_.height / 768.0f : win_.height / 1024.0f;
    // One scale for the whole popup, so that on a window of another shape
    // the panel keeps its corners round and every button stays on it and
    // whole; where the window has the canvas's shape this is the canvas.
    const float unit = std::min(fx_, fy_);
    const qm::Vec2 canvasCentre = landscape ? qm::Vec2{512, 384} : qm::Vec2{384, 512};
    const qm::Vec2 windowCentre{win_.width / 2, win_.height / 2};
    const Layout& layout = landscape ? kLandscape : kPortrait;
    auto onClick = [this](qm::MenuItemImage* b) { Button_TouchMethod(b); };
    auto canvas = [&](qm::Vec2 p) { return windowCentre + (p - canvasCentre) * unit; };

    auto backdrop = qm::MenuItemImage::create("black_bg.png", "black_bg.png", onClick);
    backdrop->setScale(fx_, fy_);
    backdrop->setTag(kBackdropTag);
    const qm::Size inner = backdrop->contentSize();
    auto popup = qm::Sprite::create("popup.png");
    popup->setScale(unit / fx_, unit / fy_); // undoes the backdrop's stretch
    popup->setPosition(inner.width / 2 - kPanelSlideFrom, inner.height / 2);
    popup->runAction(qm::moveTo(kSlideSec, {inner.width / 2, inner.height / 2}));
    backdrop->addChild(std::move(popup));
    backdrop_ = backdrop.get();
    auto backdropMenu = qm::Menu::createWithItem(std::move(backdrop));
    backdropMenu->setPosition(win_.width / 2, win_.height / 2);
    addChild(std::move(backdropMenu));

    auto close = qm::MenuItemImage::create("PopUp_Close.png", "PopUp_Close.png", onClick);
    close->setScale(unit);
    close->setTag(layout.closeTag);
    close->setAnchorPoint(layout.closeAnchor);
    if (layout.closePulses) close->runAction(pulseForever(0.9f, 0.8f));
    close_ = close.get();
    auto closeMenu = qm::Menu::createWithItem(std::move(close));
    closeMenu->setVisible(false);
    closeMenu->setPosition(canvas(layout.closeFrom));
    // Out of reach for the first two seconds: sliding in, then a wait.
    closeMenu->runAction(
        qm::sequence(qm::moveTo(kSlideSec, canvas(layout.closeTo)), qm::delay(1.0f), qm::show()));
    closeMenu_ = addChild(std::move(closeMenu), layout.closeMenuZ);

    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string file = numbered("Language_%d.png", i + 1);
        auto item = qm::MenuItemImage::create(file, file, onClick);
        item->setScale(layout.languageScale * unit);
        item->setTag(i);
        if (layout.languagesStartHidden) item->setVisible(false);
        item->runAction(qm::sequence(qm::delay(1.0f), qm::show()));
        item->runAction(pulseForever(layout.pulseHigh, layout.pulseLow));
        languages_[size_t(i)] = item.get();
        auto menu = qm::Menu::createWithItem(std::move(item));
        menu->setPosition(canvas(layout.grid[i]));
        languageMenus_[size_t(i)] = addChild(std::move(menu));
    }
    return true;
}

void LanguageSelection::Button_TouchMethod(qm::Node* sender) {
    if (!sender) return;
    const int tag = sender->tag();
    qm::Director& director = *qm::Director::current();
    if (tag == kCloseTagPortrait || tag == kCloseTagLandscape) {
        playSoundOnce("click.mp3");
        // Parked, not removed: it stays in the title scene, unseen and untouchable.
        setPosition(kParked);
        return;
    }
    if (tag >= 0 && tag < kLanguageCount) {
        storeSetInt(director.store(), keys::Language, tag + 1);
        director.replaceScene(makeTitleScene());
    }
}
