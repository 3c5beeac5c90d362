#include "game/menus/LevelScreen.h"

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transitions.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/PanelParts.h"
#include "game/menus/ActivityRegistry.h"
#include "game/state/AdmobHelper.h"
#include "game/state/GameState.h"
#include "game/state/SceneFactories.h"

namespace {

constexpr int kButtonZ = 100;
constexpr float kTransitionSec = 0.3f;

struct ButtonRow {
    const char* image;
    int tag;
    // Window point = (W, H) * edge + offset: (0.5, 0.5) is the centre,
    // (1, 0.5) the right edge's middle, (0, 1) the top-left corner.
    qm::Vec2 edge, offset;
    void (LevelScreen::*handler)(qm::Node*);
};

const ButtonRow kButtons[LevelScreen::kButtonCount] = {
    {"LevelScreen_Plantation_View.png",
     kActivityPlantation,
     {0.5f, 0.5f},
     {-406, 66},
     &LevelScreen::Plantation_View_clicked},
    {"LevelScreen_PrincessMakeUp.png",
     kActivityMakeUp,
     {0.5f, 0.5f},
     {-251, -105},
     &LevelScreen::PrincessMakeUp_clicked},
    {"LevelScreen_PrincessDressUp.png",
     kActivityDressUp,
     {0.5f, 1},
     {-290, -104},
     &LevelScreen::PrincessDressUp_clicked},
    {"LevelScreen_PrincessPetCare_View.png",
     kActivityPetCare,
     {0.5f, 1},
     {-7, -167},
     &LevelScreen::PrincessPetCare_View_clicked},
    {"LevelScreen_PrincessRoomCleaning_View.png",
     kActivityRoomCleaning,
     {0.5f, 0.5f},
     {10, -50},
     &LevelScreen::PrincessRoomCleaning_View_View_clicked},
    {"LevelScreen_HorseCare.png",
     kActivityHorseCare,
     {1, 0.5f},
     {-148, -97},
     &LevelScreen::PrincessHourseCare_View_View_clicked},
    {"LevelScreen_Princess_Baggi_View.png",
     kActivityCarriage,
     {0.5f, 0.5f},
     {323, 136},
     &LevelScreen::Princess_Baggi_View_View_clicked},
    {"Home_Button.png", LevelScreen::kHomeTag, {0, 1}, {60, -80}, &LevelScreen::Home_clicked},
};

} // namespace

bool LevelScreen::init() {
    AdmobHelper::ShowBanner();
    AdmobHelper::showAdFullScreen();
    IS_PrincessMakeUp = false;
    IS_PrincessDressUp = false;

    const qm::Size win = winSize();
    auto bg = qm::Sprite::create("LevelScreen_BG.jpg");
    bg->setPosition(windowCentre());
    bg->setScale(1, 1);
    background_ = addChild(std::move(bg));

    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonRow& row = kButtons[i];
        auto item = qm::MenuItemImage::create(
            row.image, row.image,
            [this, handler = row.handler](qm::MenuItemImage* b) { (this->*handler)(b); });
        item->setTag(row.tag);
        buttons_[size_t(i)] = item.get();
        auto menu = qm::Menu::createWithItem(std::move(item));
        menu->setPosition(win.width * row.edge.x + row.offset.x, win.height * row.edge.y + row.offset.y);
        menus_[size_t(i)] = addChild(std::move(menu), kButtonZ);
    }
    return true;
}

void LevelScreen::openActivity(int activityTag, TransitionMaker transition) {
    panel::playTap();
    if (auto scene = makeActivityScene(activityTag))
        qm::Director::current()->replaceScene(transition(kTransitionSec, std::move(scene)));
}

void LevelScreen::Plantation_View_clicked(qm::Node*) {
    openActivity(kActivityPlantation, &qm::TransitionSplitCols::create);
}
void LevelScreen::PrincessMakeUp_clicked(qm::Node*) {
    openActivity(kActivityMakeUp, &qm::TransitionProgressHorizontal::create);
}
void LevelScreen::PrincessDressUp_clicked(qm::Node*) {
    openActivity(kActivityDressUp, &qm::TransitionZoomFlipAngular::create);
}
void LevelScreen::PrincessPetCare_View_clicked(qm::Node*) {
    openActivity(kActivityPetCare, &qm::TransitionProgressVertical::create);
}
void LevelScreen::PrincessRoomCleaning_View_View_clicked(qm::Node*) {
    openActivity(kActivityRoomCleaning, &qm::TransitionProgressHorizontal::create);
}
void LevelScreen::PrincessHourseCare_View_View_clicked(qm::Node*) {
    openActivity(kActivityHorseCare, &qm::TransitionProgressHorizontal::create);
}
void LevelScreen::Princess_Baggi_View_View_clicked(qm::Node*) {
    openActivity(kActivityCarriage, &qm::TransitionSplitCols::create);
}

void LevelScreen::Home_clicked(qm::Node*) {
    panel::playTap();
    qm::Director::current()->replaceScene(qm::TransitionFade::create(kTransitionSec, makeTitleScene()));
}
