/*
 * Builds the title screen and leads on from it to the activity picker, the language popup or the
 * host's exit dialog. init() adds the parts in turn and chooses the title picture from the stored
 * language, falling back to the device's. Play is a plain sprite that onTouchBegan() tests by
 * hand, while the language button goes through a menu and its callback. A failed settings panel
 * fails the whole screen, whereas missing particles or a missing title picture are just left out.
 */
#include "game/menus/Mainscreen.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transitions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/FileNames.h"
#include "game/kit/PanelParts.h"
#include "game/kit/Sound.h"
#include "game/menus/Baby_setting_panel.h"
#include "game/menus/LanguageSelection.h"
#include "game/state/AdmobHelper.h"
#include "game/state/DeviceLanguage.h"
#include "game/state/GameState.h"
#include "game/state/SceneFactories.h"

#include <string_view>

namespace {

constexpr FrameConfig kFrame{"Mainscreen", false, kOpenModeUnchanged, nullptr, {0, 0}, BackTo::Title};

constexpr int kFirstLanguage = 1;
constexpr int kLastLanguage = 11;
// Device languages with a title of their own; every other one gets English (3).
constexpr struct {
    std::string_view code;
    int language;
} kDeviceTitles[] = {
    {"ar", 1}, {"zh", 2}, {"fr", 4}, {"de", 5}, {"ja", 8}, {"ko", 9}, {"ru", 10}, {"es", 11},
};
constexpr int kEnglish = 3;

constexpr int kPanelZ = 100;
const qm::Vec2 kPanelPosDesign{-640, 550};
constexpr int kPlayZ = 100;
constexpr int kLanguageMenuZ = 500;
// Above the panel and Play (100) and the language menu (500), so that the popup covers them all.
constexpr int kPopupZ = 5000;
constexpr float kLeaveFadeSec = 0.3f;

std::string languageTitle(int language) {
    return numbered("Language_title_%d.png", language);
}

// A title whose picture is missing stays absent.
std::unique_ptr<qm::Sprite> loadTitle(const std::string& file) {
    // The texture, not the pointer, tells whether the picture loaded; the caller gets nullptr
    // instead of an empty sprite.
    auto s = qm::Sprite::create(file);
    return s->texture() ? std::move(s) : nullptr;
}

// Wait, shrink, hop twice on the spot, grow back: 5 s a cycle.
std::unique_ptr<qm::Action> titleAnimation() {
    // The scale targets are absolute and the jump has no net offset, so each cycle ends at scale 1
    // on the spot where it began and repeats do not drift.
    return qm::repeatForever(
        qm::sequence(qm::delay(2), qm::scaleTo(1, 0.9f), qm::jumpBy(1, {0, 0}, 20, 2), qm::scaleTo(1, 1.0f)));
}

// The title's cycle with two full turns before growing back: 6 s a cycle.
std::unique_ptr<qm::Action> playAnimation() {
    // 720 degrees is a whole number of turns, so the sprite stands upright again when the next
    // cycle starts.
    return qm::repeatForever(qm::sequence(qm::delay(2), qm::scaleTo(1, 0.9f), qm::jumpBy(1, {0, 0}, 20, 2),
                                          qm::rotateBy(1, 720), qm::scaleTo(1, 1.0f)));
}

} // namespace

Mainscreen::Mainscreen() : ActivityLayer(kFrame) {}

// Codes are compared whole and case-sensitively: "fr" gives Language_title_4.png, while "it", "FR"
// or "fr-CA" match no row and give Language_title_3.png.
std::string Mainscreen::deviceTitleImage(const std::string& deviceLanguageCode) {
    for (const auto& row : kDeviceTitles)
        if (row.code == deviceLanguageCode) return languageTitle(row.language);
    return languageTitle(kEnglish);
}

std::unique_ptr<qm::Sprite> Mainscreen::IS_LANG_CHANGED() {
    // Reads the store without asking whether there is one, so a caller must know that the director
    // has it. init() does: it comes here just for a stored value of 1 to 11, which cannot arise
    // without a store.
    return loadTitle(languageTitle(qm::Director::current()->store().getInt(keys::Language)));
}

bool Mainscreen::init() {
    qm::Director& director = *qm::Director::current();
    const qm::Vec2 centre = windowCentre();

    auto panel = Baby_setting_panel::create();
    // The panel is built before anything is added, so a failure here leaves the layer without
    // children from this method.
    if (!panel) return false;
    panel->setPosition(designPoint(kPanelPosDesign));
    // The layer owns the panel from here on and the global merely points at it. It is added first,
    // but its z of 100 still draws it over the background, which gets no z of its own.
    Mainscreen_setting = addChild(std::move(panel), kPanelZ);
    // Unfolds at once with its animation, its tap sound and its one-second lock.
    if (!Mainscreen_setting->isOpen()) Mainscreen_setting->panel_clicked(Mainscreen_setting->gearButton());

    auto bg = qm::Sprite::create("MainScreen_Bg.jpg");
    bg->setPosition(centre);
    background_ = addChild(std::move(bg));

    // Decoration only: when the effect cannot be created the screen goes on without it.
    if (auto sundew = qm::ParticleSystem::create("Sundew_bg.plist")) {
        sundew->setPosition(centre);
        addChild(std::move(sundew));
    }

    auto princess = qm::Sprite::create("MainScreen_char_1.png");
    princess->setScale(0.9f);
    princess->setPosition(centre + qm::Vec2{-280, 44});
    princess_ = addChild(std::move(princess));

    // Without a store the value is 0, which lies outside 1 to 11 and so selects the device
    // language. A stored 4 shows Language_title_4.png; a stored 12 is treated like 0.
    const int stored = director.hasStore() ? director.store().getInt(keys::Language) : 0;
    auto title = stored >= kFirstLanguage && stored <= kLastLanguage
                     ? IS_LANG_CHANGED()
                     : loadTitle(deviceTitleImage(deviceLanguage()));
    if (title) {
        // Bottom centre, so that the shrinking and hopping stand on one line.
        title->setAnchorPoint({0.5f, 0});
        title->setPosition(centre + qm::Vec2{150, 101});
        title->runAction(titleAnimation());
        title_ = addChild(std::move(title));
    }

    auto play = qm::Sprite::create("Play_Button.png");
    play->setPosition(centre + qm::Vec2{150, -133});
    play->runAction(playAnimation());
    play_ = addChild(std::move(play), kPlayZ);

    auto language = qm::MenuItemImage::create("Multi_Button.png", "Multi_Button.png",
                                              [this](qm::MenuItemImage* b) { MultiLang_clicked(b); });
    // Taken before the item moves into the menu; the accessor hands out this pointer later.
    languageButton_ = language.get();
    auto menu = qm::Menu::createWithItem(std::move(language));
    // Measured from the right edge, so the button keeps its distance on wide windows: x is 943
    // when the window is 1024 wide.
    menu->setPosition(winSize().width - 81, 250);
    languageMenu_ = addChild(std::move(menu), kLanguageMenuZ);
    return true;
}

// The location is converted to this layer's space because boundingBox() is given in the space of
// the sprite's parent, which is this layer. The result is true even when Play is missed, so the
// layer claims such touches as well.
bool Mainscreen::onTouchBegan(const qm::Touch& touch) {
    // The box follows the running scale, hop and turn of the animation.
    if (play_->boundingBox().containsPoint(convertToNodeSpace(touch.location))) {
        panel::playTap();
        qm::Director::current()->replaceScene(
            qm::TransitionFade::create(kLeaveFadeSec, makeLevelScreenScene()));
    }
    return true;
}

void Mainscreen::MultiLang_clicked(qm::Node*) {
    playSoundOnce("click.mp3");
    // A popup that fails to build leaves just the click sound, and the title screen stays usable
    // as it was.
    if (auto popup = LanguageSelection::create()) addChild(std::move(popup), kPopupZ);
}

void Mainscreen::onKeyReleased(qm::KeyCode key) {
    // Whether the app closes is the host's decision; the game is not told.
    if (key == qm::KeyCode::Back) AdmobHelper::exitDialog();
}
