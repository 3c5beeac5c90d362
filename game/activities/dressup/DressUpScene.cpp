#include "game/activities/dressup/DressUpScene.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/Celebration.h"
#include "game/kit/ClearLayer.h"
#include "game/kit/FileNames.h"
#include "game/kit/Sound.h"
#include "game/state/AdmobHelper.h"

#include <algorithm>

namespace {

using qm::Vec2;

constexpr int kBackgroundZ = 0;
constexpr int kCharLayerZ = 1;
constexpr int kMainPanelZ = 2;
constexpr int kListZ = 10;
constexpr int kSubPanelZ = 10;
constexpr int kLockZ = 1;
constexpr int kFlightZ = 1000;

constexpr qm::Color4B kCharLayerColour{123, 23, 22, 2};

constexpr float kMainListMargin = 40;
constexpr qm::Size kMainListSize{120, 520};
constexpr float kSubListMargin = 50;
// Not widened with the window, and centred on its tray: a column W/1024 x 150
// wide at W - 164 runs off a wide window, and its items (centred across)
// with it.
constexpr qm::Size kSubListSize{150, 540};
constexpr Vec2 kSubPanelAt{-100, 40}; // (W + dx, H/2 + dy)
constexpr float kSubListShownY = 150; // of the unfitted list's bottom
// A tray frames its list with this much of itself above and below, and its
// widest button with at least this much on either side (its border is about
// 22 points of 190).
constexpr float kTrayPadPts = 40;
constexpr float kTraySidePts = 24;
// Until the first category is chosen the item column waits far outside.
constexpr Vec2 kSubListWaiting{880999, 100};
constexpr Vec2 kLockAway{100000, 100000};

constexpr float kPulseSec = 0.3f;
constexpr float kPulseScale = 0.8f;
constexpr int kPulseTag = 0x5055;
constexpr float kFlightScale = 0.5f;
constexpr const char* kFlightName = "DressUp_Flight";

constexpr const char* kTapSound = "tap_sound.mp3";
constexpr const char* kItemSound = "texture_change.mp3";
constexpr const char* kLockImage = "lock.png";

// Flights of one category that may be in the air at once before another is
// made: a tap every half second lands each before the next.
constexpr int kFlightsPerCategory = 2;
// Bursts of each file ready: one lives about 2 s and one may come every
// 0.5 s, so up to five are in the air, drawn from six files.
constexpr int kBurstsPerFile = 3;

bool isEven(int n) {
    return n % 2 == 0;
}

// A list laid out for `size` at `origin` shows its items whole: it keeps its
// top edge and shrinks to the whole items that fit, and its tray is centred
// on it and stretched to frame it, so no item at rest hangs past the tray or
// out of reach of a tap. Returns the fitted list's origin.
Vec2 fitListAndTray(qm::ListView& list, Vec2 origin, qm::Size size, qm::Sprite& tray) {
    const float height = list.heightForWholeItems(size.height);
    list.setContentSize({size.width, height});
    const Vec2 fitted{origin.x, origin.y + size.height - height};
    list.setPosition(fitted);
    list.jumpToTop();
    float widest = 0;
    for (const qm::Node* item : list.items())
        widest = std::max(widest, item->boundingBox().size.width);
    const qm::Size traySize = tray.contentSize();
    if (traySize.height > 0) tray.setScaleY((height + 2 * kTrayPadPts) / traySize.height);
    if (traySize.width > 0)
        tray.setScaleX(std::max(tray.scaleX(), (widest + 2 * kTraySidePts) / traySize.width));
    tray.setPosition(fitted.x + size.width / 2, fitted.y + height / 2);
    return fitted;
}

} // namespace

DressUpScene::DressUpScene(const dressup::Family& family) : ActivityLayer(family.frame), family_(family) {}

DressUpScene::~DressUpScene() {
    // The pulses and flight paths go with this object, before the children
    // that run them: nothing may run them after.
    for (auto& f : flights_)
        f->sprite->stopAllActions();
    for (qm::Button* b : Main_Button)
        if (b) b->stopAllActions();
    for (qm::Button* b : Sub_Button)
        if (b) b->stopAllActions();
}

std::string DressUpScene::itemButtonFile(int category, int item) const {
    return family_.itemButton ? numbered(family_.itemButton, category, item) : std::string();
}

std::string DressUpScene::itemUseFile(int category, int item) const {
    return numbered(family_.itemUse, category, item);
}

bool DressUpScene::isUnlocked(int category, int item) const {
    if (!family_.lockKey || !isEven(item)) return true;
    qm::Director* d = qm::Director::current();
    return d && d->hasStore() && d->store().getBool(family_.lockKey(category, item).view());
}

int DressUpScene::flightsInAir() const {
    int n = 0;
    for (const auto& c : children())
        n += c->name() == kFlightName && !c->isRetired();
    return n;
}

Vec2 DressUpScene::holderPos(int category) const {
    return Char_Item_Menu[size_t(category)]->position();
}

Vec2 DressUpScene::buttonCentre(const qm::Button& b) const {
    const qm::Size s = b.contentSize();
    return convertToNodeSpace(b.convertToWorldSpace({s.width / 2, s.height / 2}));
}

bool DressUpScene::init() {
    if (family_.sceneActive) *family_.sceneActive = true;
    mainTool() = 1;
    if (family_.resetSubTool) subTool() = 0;

    for (int i = 1; i <= family_.categories; ++i)
        for (int j = 1; j <= family_.items; ++j) {
            buttonFiles_[size_t(i)][size_t(j)] = itemButtonFile(i, j);
            useFiles_[size_t(i)][size_t(j)] = itemUseFile(i, j);
        }
    preloadSound(kTapSound);
    preloadSound(kItemSound);
    preloadCelebrationSounds();
    bursts_.prepare(kBurstsPerFile);

    auto bg = qm::Sprite::create(family_.background);
    bg->setPosition(windowCentre());
    addChild(std::move(bg), kBackgroundZ);
    if (family_.ambientParticle) {
        if (auto p = qm::ParticleSystem::create(family_.ambientParticle)) {
            p->setPosition(windowCentre());
            addChild(std::move(p), kBackgroundZ);
        }
    }

    Create_Character(0);
    Create_MainToolPanel(0);
    if (family_.itemColumn) {
        Create_SubToolPanel(0);
        schedule("Lock_Open", [this](float dt) { Lock_Open(dt); });
    }
    for (int i = 1; i <= family_.categories; ++i)
        for (int k = 0; k < kFlightsPerCategory; ++k)
            makeFlight(i);
    return true;
}

// The press feedback of every button: down to 0.8 and back in 0.6 s. A tap
// during a pulse starts it over instead of stacking a second one.
void DressUpScene::pulse(qm::Button& button, qm::FiniteTimeAction& action) {
    button.stopActionByTag(kPulseTag);
    action.setTag(kPulseTag);
    button.runKeptAction(action);
}

DressUpScene::Flight& DressUpScene::makeFlight(int category) {
    auto f = std::make_unique<Flight>();
    Flight* raw = f.get();
    f->category = category;
    f->idle = std::make_unique<qm::Sprite>();
    f->idle->setName(kFlightName);
    f->idle->setScale(kFlightScale);
    f->sprite = f->idle.get();
    // The holder's place in the character layer, taken as is in this layer.
    // A copy leaves the layer once it has landed: one per tap would pile up
    // for as long as the child plays.
    f->path = qm::sequence(qm::moveTo(kFlightSec, holderPos(category)), qm::hide(),
                           qm::callFunc([this, raw] { land(*raw); }));
    flights_.push_back(std::move(f));
    return *raw;
}

DressUpScene::Flight& DressUpScene::idleFlight(int category) {
    for (auto& f : flights_)
        if (f->category == category && f->idle) return *f;
    return makeFlight(category);
}

void DressUpScene::land(Flight& flight) {
    if (std::unique_ptr<qm::Node> back = detachChild(flight.sprite))
        flight.idle.reset(static_cast<qm::Sprite*>(back.release()));
}

void DressUpScene::Create_Character(float) {
    const qm::Size win = winSize();
    auto layer = std::make_unique<ClearLayer>(kCharLayerColour, win);
    layer->setPosition(family_.charLayerPos);
    layer->setScale(family_.charLayerScale);
    Char_Layer = addChild(std::move(layer), kCharLayerZ);

    auto character = qm::Sprite::create(family_.character);
    character->setPosition(family_.characterAt.at(win));
    Char_Sprite = Char_Layer->addChild(std::move(character), family_.characterZ);
    if (family_.hand) {
        auto hand = qm::Sprite::create(family_.hand);
        hand->setPosition(family_.handAt.at(win));
        Hand_Sprite = Char_Layer->addChild(std::move(hand), family_.handZ);
    }

    for (int i = 1; i <= family_.categories; ++i) {
        const std::string file = itemUseFile(i, family_.startItem);
        auto item =
            qm::MenuItemImage::create(file, file, [this](qm::MenuItemImage* s) { Char_Item_clicked(s); });
        item->setTag(i);
        Char_Item[size_t(i)] = item.get();
        auto menu = qm::Menu::createWithItem(std::move(item));
        menu->setPosition(family_.holders[i - 1].at(win));
        Char_Item_Menu[size_t(i)] = Char_Layer->addChild(std::move(menu), family_.holderZ);
    }
    // After every holder is in, so equal z-orders order as the changes do.
    for (int k = 0; k < family_.zChangeCount; ++k) {
        const dressup::ZChange& zc = family_.zChanges[k];
        Char_Item_Menu[size_t(zc.holder)]->setZOrder(zc.z);
    }
    for (int i = 1; i <= family_.categories; ++i)
        Char_Item[size_t(i)]->setVisible((family_.startShownHolders >> (i - 1)) & 1u);
}

void DressUpScene::Create_MainToolPanel(float) {
    const qm::Size win = winSize();
    auto panel = qm::Sprite::create("MainSidePanel.png");
    panel->setPosition(family_.mainPanelPos.x, win.height / 2 + family_.mainPanelPos.y);
    panel->setScaleX(family_.mainPanelScaleX);
    Main_Panel_Sprite = addChild(std::move(panel), kMainPanelZ);

    auto list = qm::ListView::create();
    list->setDirection(qm::ListView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setTouchEnabled(true);
    list->setItemsMargin(kMainListMargin);
    list->setContentSize(kMainListSize);
    list->setPosition(family_.mainListOrigin);
    Main_List = addChild(std::move(list), kListZ);

    for (int i = 1; i <= family_.categories; ++i) {
        const std::string file = numbered(family_.categoryButton, i);
        auto b = qm::Button::create(file, file);
        b->setTag(i);
        b->addTouchEventListener([this](qm::Button* s, qm::TouchEventType t) { Main_Button_clicked(s, t); });
        Main_Button[size_t(i)] = Main_List->pushBackCustomItem(std::move(b));
        mainPulses_[size_t(i)] =
            qm::sequence(qm::scaleTo(kPulseSec, kPulseScale), qm::scaleTo(kPulseSec, 1.0f));
    }
    fitListAndTray(*Main_List, family_.mainListOrigin, kMainListSize, *Main_Panel_Sprite);
}

void DressUpScene::Create_SubToolPanel(float) {
    const qm::Size win = winSize();
    auto panel = qm::Sprite::create("MainSidePanel.png");
    panel->setPosition(win.width + kSubPanelAt.x, win.height / 2 + kSubPanelAt.y);
    Sub_Panel_Sprite = addChild(std::move(panel), kSubPanelZ);

    auto list = qm::ListView::create();
    list->setDirection(qm::ListView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setTouchEnabled(true);
    list->setItemsMargin(kSubListMargin);
    list->setContentSize(kSubListSize);
    list->setPosition(kSubListWaiting);
    Sub_List = addChild(std::move(list), kListZ);

    for (int j = 1; j <= family_.items; ++j) {
        const std::string file = itemButtonFile(1, j);
        auto b = qm::Button::create(file, file);
        b->setTag(j);
        b->addTouchEventListener([this](qm::Button* s, qm::TouchEventType t) { Sub_Button_clicked(s, t); });
        Sub_Button[size_t(j)] = Sub_List->pushBackCustomItem(std::move(b));
        subPulses_[size_t(j)] =
            qm::sequence(qm::scaleTo(kPulseSec, kPulseScale), qm::scaleTo(kPulseSec, 1.0f));
    }
    const Vec2 unfitted{win.width + kSubPanelAt.x - kSubListSize.width / 2, kSubListShownY};
    subListShownAt_ = fitListAndTray(*Sub_List, unfitted, kSubListSize, *Sub_Panel_Sprite);
    Sub_List->setPosition(kSubListWaiting);

    // Every even item button carries one icon per category, all at its
    // centre; choosing a category sends the other categories' icons away.
    // The icon keeps its own size, as its button does: the column is as
    // wide on every window, so an icon widened with the window would hang
    // past its button.
    for (int i = 1; i <= family_.categories; ++i) {
        for (int j = 2; j <= family_.items; j += 2) {
            qm::Button& button = *Sub_Button[size_t(j)];
            auto lock = qm::Sprite::create(kLockImage);
            const qm::Size s = button.contentSize();
            lock->setPosition(s.width / 2, s.height / 2);
            Lock_Sprite[size_t(i)][size_t(j)] = button.addChild(std::move(lock), kLockZ);
        }
    }
}

void DressUpScene::Main_Button_clicked(qm::Button* sender, qm::TouchEventType type) {
    if (type != qm::TouchEventType::ENDED || !sender) return;
    playSoundOnce(kTapSound);
    const int c = sender->tag();
    mainTool() = c;
    pulse(*sender, *mainPulses_[size_t(c)]);

    if (!family_.itemColumn) {
        // One counter for all categories: 1..items, then 1 again.
        subTool() = subTool() >= family_.items ? 1 : subTool() + 1;
        sendItem(*sender, c, subTool());
        return;
    }

    Sub_List->setPosition(subListShownAt_);
    for (auto& row : Lock_Sprite)
        for (qm::Sprite* lock : row)
            if (lock) lock->setPosition(kLockAway);
    for (int j = 1; j <= family_.items; ++j) {
        qm::Button& button = *Sub_Button[size_t(j)];
        const std::string& file = buttonFiles_[size_t(c)][size_t(j)];
        button.loadTextures(file, file);
        // Visibility stays as it is: an unlocked item's icon stays hidden.
        if (qm::Sprite* lock = Lock_Sprite[size_t(c)][size_t(j)]) {
            const qm::Size s = button.contentSize();
            lock->setPosition(s.width / 2, s.height / 2);
        }
    }
}

void DressUpScene::Sub_Button_clicked(qm::Button* sender, qm::TouchEventType type) {
    if (type != qm::TouchEventType::ENDED || !sender) return;
    playSoundOnce(kItemSound);
    const int j = sender->tag();
    // Before the lock test: the reward callback unlocks this item.
    subTool() = j;
    pulse(*sender, *subPulses_[size_t(j)]);
    const int c = mainTool();
    if (!isUnlocked(c, j)) {
        AdmobHelper::hint_rewarded();
        return;
    }
    sendItem(*sender, c, j);
}

void DressUpScene::sendItem(const qm::Button& from, int category, int item) {
    Flight& flight = idleFlight(category);
    qm::Sprite& copy = *flight.sprite;
    copy.setTexture(useFiles_[size_t(category)][size_t(item)]);
    copy.setVisible(true);
    copy.setPosition(buttonCentre(from));
    copy.runKeptAction(*flight.path);
    addChild(std::move(flight.idle), kFlightZ);
    sentCategory_ = category;
    sentItem_ = item;
    // A second tap within the flight restarts the timer: the item named by
    // the globals when it fires is the one applied, if it is free.
    scheduleOnce(
        "Change_Texture", [this](float dt) { Change_Texture(dt); }, kFlightSec);
}

void DressUpScene::Change_Texture(float) {
    int c = mainTool();
    int j = subTool();
    if (!isUnlocked(c, j)) {
        c = sentCategory_;
        j = sentItem_;
    }
    if (c < 1 || c > family_.categories || !isUnlocked(c, j)) return;
    qm::MenuItemImage* item = Char_Item[size_t(c)];
    item->setVisible(true);
    const std::string& file = useFiles_[size_t(c)][size_t(j)];
    item->setNormalImage(file);
    item->setSelectedImage(file);
    burstAt(c);
}

void DressUpScene::Lock_Open(float) {
    qm::Director* d = qm::Director::current();
    if (!family_.lockKey || !d || !d->hasStore()) return;
    const qm::KeyValueStore& store = d->store();
    for (int i = 1; i <= family_.categories; ++i) {
        for (int j = 1; j <= family_.items; ++j) {
            if (!store.getBool(family_.lockKey(i, j).view())) continue;
            if (qm::Sprite* lock = Lock_Sprite[size_t(i)][size_t(j)]) {
                lock->setVisible(false);
                lock->setPosition(kLockAway);
            }
        }
    }
}

void DressUpScene::Char_Item_clicked(qm::MenuItemImage* sender) {
    // Tapping what the princess wears does nothing.
    (void)sender->tag();
}

void DressUpScene::Particle(float) {
    burstAt(mainTool());
}

void DressUpScene::burstAt(int category) {
    if (category < 1 || category > family_.categories) return;
    celebrateParticle(bursts_, holderPos(category));
}
