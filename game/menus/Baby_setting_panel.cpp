#include "game/menus/Baby_setting_panel.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/menus/MenuParts.h"

namespace {
constexpr int kMenuZ = 100;
// Where all five buttons sit while folded, design units within the panel.
const qm::Vec2 kSlotDesign{700, 150};
} // namespace

std::unique_ptr<Baby_setting_panel> Baby_setting_panel::create() {
    auto p = std::make_unique<Baby_setting_panel>();
    if (!p->build()) return nullptr;
    return p;
}

bool Baby_setting_panel::build() {
    const qm::Size win = qm::Director::current()->winSize();
    const float unitX = win.width / 1024.0f;
    unitY_ = win.height / 768.0f;
    baseScale_ = menus::baseScale();

    struct Row {
        int index;
        Tag tag;
        const char* image;
    };
    // The gear's menu comes last, so when folded it lies on top of the other
    // four and takes their touches.
    const Row rows[] = {
        {1, kRate, "Rate-Us.png"},        {2, kSound, menus::soundImage(is_music_on)},
        {3, kShare, "Share-Button.png"},  {4, kMore, "More.png"},
        {0, kGear, "Setting-Button.png"},
    };
    for (const Row& s : rows) {
        auto item =
            qm::MenuItemImage::create(s.image, s.image, [this](qm::MenuItemImage* b) { panel_clicked(b); });
        item->setTag(s.tag);
        item->setScale(s.tag == kGear ? baseScale_ * menus::kGearScale : baseScale_);
        buttons_[size_t(s.index)] = item.get();
        auto menu = qm::Menu::createWithItem(std::move(item));
        menu->setPosition(kSlotDesign.x * unitX, kSlotDesign.y * unitY_);
        menus_[size_t(s.index)] = addChild(std::move(menu), kMenuZ);
    }
    menus::startSound();
    // The panel itself takes no touches; its menus do.
    return true;
}

void Baby_setting_panel::panel_enable(float) {
    menus::setLocked(menus_, false);
}

void Baby_setting_panel::pulse(qm::Node& button) const {
    button.runAction(qm::sequence(qm::scaleTo(0.3f, 0.5f * baseScale_), qm::scaleTo(0.3f, 1.2f * baseScale_),
                                  qm::scaleTo(0.2f, baseScale_)));
}

void Baby_setting_panel::panel_clicked(qm::Node* sender) {
    if (!sender) return;
    const int tag = sender->tag();
    menus::setLocked(menus_, true);
    scheduleOnce(
        "panel_enable", [this](float dt) { panel_enable(dt); }, menus::kLockSec);
    menus::playTap();

    switch (tag) {
    case kGear: {
        open_ = !open_;
        const qm::Vec2 step{0, -menus::kFoldStepDesign * unitY_};
        menus::foldMoves(buttons_, step, open_ ? 1.0f : -1.0f);
        break;
    }
    case kRate:
        pulse(*sender);
        AdmobHelper::rateUs();
        break;
    case kSound:
        pulse(*sender);
        menus::switchSound(*buttons_[2]);
        break;
    case kShare:
        menus::playTap();
        sender->runAction(qm::sequence(qm::scaleTo(0.2f, 0.5f * baseScale_), qm::scaleTo(0.2f, baseScale_)));
        AdmobHelper::shareApp();
        break;
    case kMore:
        pulse(*sender);
        AdmobHelper::moreGames();
        break;
    default:
        break;
    }
}
