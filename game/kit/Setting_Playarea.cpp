/*
 * Runs the settings panel of an activity. A press arrives at panel_clicked, which locks the
 * buttons and then branches on the sender's tag: the gear flips open_ and moves the other buttons,
 * home leaves for the level screen after a delay, and the rest act at once. The panel also
 * remembers the address of the global that points at it, so that its destructor can clear it.
 */
#include "game/kit/Setting_Playarea.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Transitions.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/ActivityFrame.h"
#include "game/state/AdmobHelper.h"
#include "game/state/GameState.h"
#include "game/state/SceneFactories.h"

namespace {
// Longer than the home button's two 0.2 s scalings, so the 0.4 s animation ends before the scene
// is replaced.
constexpr float kHomeDelaySec = 0.5f;
constexpr float kHomeTransitionSec = 1.0f;
const qm::Vec2 kSlotDesign{60, 700};
} // namespace

std::unique_ptr<Setting_Playarea> Setting_Playarea::create() {
    auto p = std::make_unique<Setting_Playarea>();
    if (!p->build()) return nullptr;
    return p;
}

Setting_Playarea::~Setting_Playarea() {
    if (global_ && *global_ == this) *global_ = nullptr;
}

// Keeps the address of the pointer itself, so the global must outlive the panel. A second call
// with another global forgets the first, which would then not be cleared.
void Setting_Playarea::publishIn(Setting_Playarea*& global) {
    global = this;
    global_ = &global;
}

bool Setting_Playarea::build() {
    // The gear comes last, so its menu lies on top of the others while folded.
    const panel::ButtonDef defs[] = {
        {1, kHome, "Menu-Button.png"},    {2, kSound, panel::soundImage(is_music_on)},
        {3, kShare, "Setting_Share.png"}, {4, kMore, "More.png"},
        {0, kGear, "Setting-Button.png"},
    };
    addButtons(defs, kSlotDesign);
    return true;
}

void Setting_Playarea::pressGear() {
    panel_clicked(gearButton());
}

void Setting_Playarea::panel_clicked(qm::Node* sender) {
    if (!sender) return;
    const int tag = sender->tag();
    // Locking comes before the switch, so it covers every tag, even one that no case handles.
    lockForPress();

    // The scalings go to absolute values, so they are multiples of the base scale and end on it;
    // otherwise the button would keep a wrong size after a press.
    const float base = baseScale_;
    switch (tag) {
    case kGear:
        toggleFold();
        break;
    case kHome:
        sender->runAction(qm::sequence(qm::scaleTo(0.2f, 0.9f * base), qm::scaleTo(0.2f, base)));
        scheduleOnce(
            "goto_levelScreen", [this](float dt) { goto_levelScreen(dt); }, kHomeDelaySec);
        break;
    case kSound:
        // This 2 is the button's index from build, not its tag, which is 3.
        panel::switchSound(*button(2));
        break;
    case kShare:
        sender->runAction(qm::sequence(qm::scaleTo(0.2f, 0.5f * base), qm::scaleTo(0.2f, base)));
        AdmobHelper::shareApp();
        break;
    case kMore:
        sender->runAction(
            qm::sequence(qm::scaleTo(0.3f, 0.5f * base), qm::scaleTo(0.3f, base), qm::scaleTo(0.2f, base)));
        AdmobHelper::moreGames();
        break;
    default:
        break;
    }
}

void Setting_Playarea::toggleFold() {
    open_ = !open_;
    // The sign follows the state after the flip. Opening turns the gear by 180 and closing by
    // -180, so it returns to its first angle instead of turning on.
    const float sign = open_ ? 1.0f : -1.0f;
    gearButton()->runAction(qm::sequence(qm::delay(0), qm::rotateBy(0.5f, 180 * sign)));

    qm::Vec2 step;
    if (setting_panel_open_mode == kOpenModeDown)
        step = {0, -panel::kFoldStepDesign * unit_.y};
    else if (setting_panel_open_mode == kOpenModeRight)
        step = {panel::kFoldStepDesign * unit_.x, 0};
    foldMoves(step, sign);
}

void Setting_Playarea::goto_levelScreen(float) {
    qm::Director::current()->replaceScene(
        qm::TransitionProgressRadialCW::create(kHomeTransitionSec, makeLevelScreenScene()));
}
