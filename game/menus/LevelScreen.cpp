#include "game/menus/LevelScreen.h"

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transitions.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/PanelParts.h"
#include "game/menus/ActivityTable.h"
#include "game/state/AdmobHelper.h"
#include "game/state/GameState.h"
#include "game/state/SceneFactories.h"

namespace {

constexpr int kButtonZ = 100;
constexpr float kTransitionSec = 0.3f;

} // namespace

bool LevelScreen::init() {
    AdmobHelper::ShowBanner();
    AdmobHelper::showAdFullScreen();
    IS_PrincessMakeUp = false;
    IS_PrincessDressUp = false;

    auto bg = qm::Sprite::create("LevelScreen_BG.jpg");
    bg->setPosition(windowCentre());
    bg->setScale(1, 1);
    background_ = addChild(std::move(bg));

    const std::span<const ActivityRow> table = activityTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const PickerButton& b = table[i].button;
        if (b.image) addButton(b.image, int(i) + 1, b.edge, b.offset, &LevelScreen::Activity_clicked);
    }
    addButton("Home_Button.png", kHomeTag, {0, 1}, {60, -80}, &LevelScreen::Home_clicked);
    return true;
}

void LevelScreen::addButton(const char* image, int tag, qm::Vec2 edge, qm::Vec2 offset,
                            void (LevelScreen::*handler)(qm::Node*)) {
    const qm::Size win = winSize();
    auto item = qm::MenuItemImage::create(image, image,
                                          [this, handler](qm::MenuItemImage* b) { (this->*handler)(b); });
    item->setTag(tag);
    buttons_.push_back(item.get());
    auto menu = qm::Menu::createWithItem(std::move(item));
    menu->setPosition(win.width * edge.x + offset.x, win.height * edge.y + offset.y);
    menus_.push_back(addChild(std::move(menu), kButtonZ));
}

void LevelScreen::Activity_clicked(qm::Node* sender) {
    panel::playTap();
    const std::span<const ActivityRow> table = activityTable();
    const size_t row = size_t(sender->tag() - 1);
    if (row >= table.size()) return;
    qm::Director::current()->replaceScene(table[row].button.transition(kTransitionSec, table[row].make()));
}

void LevelScreen::Home_clicked(qm::Node*) {
    panel::playTap();
    qm::Director::current()->replaceScene(qm::TransitionFade::create(kTransitionSec, makeTitleScene()));
}
