/*
 * Builds the activity picker from the activity table and replaces the scene when a button is
 * pressed. init() picks the rows that have a button image, orders them by tag and hands each to
 * addButton(), which wraps the item in a menu of its own; home goes through the same path last. A
 * press comes back with only the sender, so Activity_clicked() searches the table again for its
 * tag, and the first row with an image and that tag wins.
 */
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

#include <algorithm>
#include <vector>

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

    // Pointers are sorted, so the table itself keeps its own order.
    std::vector<const ActivityRow*> rows;
    for (const ActivityRow& row : activityTable())
        if (row.button.image) rows.push_back(&row);
    std::sort(rows.begin(), rows.end(),
              [](const ActivityRow* a, const ActivityRow* b) { return a->button.tag < b->button.tag; });
    for (const ActivityRow* row : rows)
        addButton(row->button.image, row->button.tag, row->button.edge, row->button.offset,
                  &LevelScreen::Activity_clicked);
    addButton("Home_Button.png", kHomeTag, {0, 1}, {60, -80}, &LevelScreen::Home_clicked);
    return true;
}

void LevelScreen::addButton(const char* image, int tag, qm::Vec2 edge, qm::Vec2 offset,
                            void (LevelScreen::*handler)(qm::Node*)) {
    // edge is a fraction of the window and offset is added in points: home with {0, 1} and {60,
    // -80} lands at (60, 688) in a 1024 x 768 window.
    const qm::Size win = winSize();
    auto item = qm::MenuItemImage::create(image, image,
                                          [this, handler](qm::MenuItemImage* b) { (this->*handler)(b); });
    item->setTag(tag);
    // The raw pointer has to be taken before item is moved into the menu, which empties it.
    buttons_.push_back(item.get());
    auto menu = qm::Menu::createWithItem(std::move(item));
    menu->setPosition(win.width * edge.x + offset.x, win.height * edge.y + offset.y);
    menus_.push_back(addChild(std::move(menu), kButtonZ));
}

void LevelScreen::Activity_clicked(qm::Node* sender) {
    panel::playTap();
    for (const ActivityRow& row : activityTable())
        if (row.button.image && row.button.tag == sender->tag()) {
            // The activity's scene is built here, on the press; a tag without a row leaves just
            // the tap sound.
            qm::Director::current()->replaceScene(row.button.transition(kTransitionSec, row.make()));
            return;
        }
}

void LevelScreen::Home_clicked(qm::Node*) {
    panel::playTap();
    qm::Director::current()->replaceScene(qm::TransitionFade::create(kTransitionSec, makeTitleScene()));
}
