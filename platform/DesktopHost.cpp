#include "platform/DesktopHost.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Easing.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/ActivityFrame.h"
#include "game/state/GameState.h"
#include "game/state/HostNatives.h"

#include <memory>
#include <utility>
#include <vector>

namespace qm::platform {

namespace {

// Times in seconds, places in points of the picture they sit on (origin at
// its bottom-left), sizes as the art draws them.
constexpr uint8_t kVeilOpacity = 160;
constexpr float kVeilFadeSec = 0.2f;
constexpr float kPopSec = 0.3f;

// Host_Panel.png is 760 x 500.
constexpr Vec2 kQuestionAt{380, 330};
constexpr Vec2 kNoAt{210, 130};
constexpr Vec2 kYesAt{550, 130};
constexpr Vec2 kPanelCloseAt{720, 460};
constexpr Vec2 kHeartAt{380, 350};
constexpr int kStars = 5;
constexpr float kStarsY = 160, kStarSpacing = 130;
// Long enough to see the tapped stars light up before the prompt goes.
constexpr float kRatedCloseSec = 0.8f;

// Host_Show_Stage.png is 660 x 480; its opening spans x 44..616, y 80..384.
constexpr float kShowSec = 5.0f;
constexpr float kOpeningLeft = 44, kOpeningRight = 616, kOpeningMidY = 232;
constexpr float kCurtainOpenDelaySec = 0.2f, kCurtainOpenSec = 0.8f, kCurtainCloseSec = 0.5f;
constexpr float kCurtainGathered = 0.25f; // x scale of a drawn-back curtain
constexpr Vec2 kPerformerAt{330, 190};
constexpr Vec2 kStageCloseAt{630, 450};
constexpr float kBulbsY = 52, kBulbSpacing = 80;
constexpr int kBulbs = 5;

// The notice slides from above the window to just under its top edge.
constexpr float kNoticeSlideSec = 0.4f, kNoticeStaySec = 1.2f;
constexpr float kNoticeHiddenAbove = 80, kNoticeShownBelow = 90;

// A parent must tell the questions apart at a glance: back to the picker's
// tiles, back to the title's picture (from the picker), or out through the
// door.
constexpr const char* kBackQuestion = "Host_Back.png";
constexpr const char* kBackToTitleQuestion = "Host_Title.png";
constexpr const char* kExitQuestion = "Host_Door.png";
constexpr const char* kYes = "Host_Yes.png";
constexpr const char* kNo = "Host_No.png";
constexpr const char* kClose = "Host_Close.png";
constexpr const char* kStarOff = "Host_Star.png";
constexpr const char* kStarOn = "Host_StarOn.png";
constexpr const char* kBulbOff = "Host_Show_Dot.png";
constexpr const char* kBulbOn = "Host_Show_DotOn.png";

// Pops a picture in at its place, growing from small.
Sprite* popIn(Node* parent, const std::string& file, Vec2 at) {
    auto s = Sprite::create(file);
    s->setPosition(at);
    s->setScale(0.3f);
    s->runAction(easeBackOut(scaleTo(kPopSec, 1)));
    return parent->addChild(std::move(s));
}

// The menu lies over the picture's own rectangle, so items use its points.
Menu* addMenu(Node* picture) {
    auto m = Menu::create();
    m->setContentSize(picture->contentSize());
    return picture->addChild(std::move(m));
}

MenuItemImage* addButton(Menu* menu, const std::string& file, Vec2 at, std::function<void()> fn) {
    auto item = MenuItemImage::create(file, file, [fn = std::move(fn)](MenuItemImage*) { fn(); });
    item->setPosition(at);
    return menu->addChild(std::move(item));
}

Vec2 centreOf(Size s) {
    return {s.width / 2, s.height / 2};
}

} // namespace

DesktopHost::DesktopHost(Director& director) : director_(director), root_(Node::create()) {
    director_.setOverlay(root_.get());
}

DesktopHost::~DesktopHost() {
    // The Director owns its host, so this often runs inside its teardown:
    // it is then no longer current, but its action and timer managers still
    // hold entries for our nodes and must drop them first.
    root_->forEachInDrawOrder([this](Node& n) { director_.nodeRetired(&n); }, false);
    if (Director::current() == &director_ && director_.overlay() == root_.get())
        director_.setOverlay(nullptr);
}

bool DesktopHost::callStaticVoidMethod(const std::string& className, const std::string& method,
                                       const std::string& signature) {
    using Reaction = void (DesktopHost::*)();
    // Banner and full-screen advertisements are recorded and show nothing.
    static const std::pair<const char*, Reaction> kMethods[] = {
        {"keybackNativeAdDialog", &DesktopHost::showBackKeyDialog},
        {"extiDialog", &DesktopHost::showExitDialog},
        {"callRewardedVideo", &DesktopHost::showRewardedVideo},
        {"RateUS_PopUp", &DesktopHost::showRatePrompt},
        {"rateUs", &DesktopHost::showRatePrompt},
        {"shareApp", &DesktopHost::showShareNotice},
        {"moreGames", &DesktopHost::showMoreGamesNotice},
        {"showBannerAds", nullptr},
        {"hideBannerAds", nullptr},
        {"showFullAd", nullptr},
    };
    for (const auto& [name, reaction] : kMethods) {
        if (method != name) continue;
        record_.callStaticVoidMethod(className, method, signature);
        if (reaction) (this->*reaction)();
        return true;
    }
    return false;
}

bool DesktopHost::handleBack() {
    if (!dialog_) return false;
    closeDialog();
    return true;
}

Node* DesktopHost::openDialog() {
    closeDialog();
    auto veil = std::make_unique<ColorLayer>(Color4B{0, 0, 0, kVeilOpacity}, director_.winSize());
    // Claims every touch the dialog's buttons leave, so none reaches the scene.
    TouchListener l;
    l.swallowTouches = true;
    l.onBegan = [](const Touch&) { return true; };
    director_.eventDispatcher().addTouchListener(veil.get(), std::move(l));
    veil->setOpacity(0);
    veil->runAction(fadeTo(kVeilFadeSec, kVeilOpacity));
    dialog_ = root_->addChild(std::move(veil));
    return dialog_;
}

void DesktopHost::closeDialog() {
    if (!dialog_) return;
    dialog_->removeFromParent();
    dialog_ = nullptr;
}

void DesktopHost::showConfirm(const char* question, std::function<void()> onYes) {
    Node* veil = openDialog();
    Sprite* panel = popIn(veil, "Host_Panel.png", centreOf(veil->contentSize()));
    auto picture = Sprite::create(question);
    picture->setPosition(kQuestionAt);
    panel->addChild(std::move(picture));
    Menu* menu = addMenu(panel);
    addButton(menu, kNo, kNoAt, [this] { closeDialog(); });
    addButton(menu, kYes, kYesAt, [this, onYes = std::move(onYes)] {
        closeDialog();
        onYes();
    });
}

void DesktopHost::showBackKeyDialog() {
    // The host is asked the same question everywhere; the frame of the scene
    // it is asked from says where "yes" leads.
    const char* question = kBackQuestion;
    if (const Scene* scene = director_.runningScene())
        for (const auto& child : scene->children())
            if (const auto* layer = dynamic_cast<const ActivityLayer*>(child.get()))
                if (layer->frameConfig().back == BackTo::Title) question = kBackToTitleQuestion;
    showConfirm(question, [] { HostNatives::KeybackCalled(); });
}

void DesktopHost::showExitDialog() {
    showConfirm(kExitQuestion, [this] {
        if (onQuit) onQuit();
    });
}

void DesktopHost::showRewardedVideo() {
    Node* veil = openDialog();
    Sprite* stage = popIn(veil, "Host_Show_Stage.png", centreOf(veil->contentSize()));

    auto performer = Sprite::create("Host_Show_Star.png");
    performer->setPosition(kPerformerAt);
    performer->runAction(repeatForever(sequence(jumpBy(0.6f, {0, 0}, 90, 1), rotateBy(0.4f, 360))));
    stage->addChild(std::move(performer));

    struct Twinkle {
        Vec2 at;
        Color3B tint;
        float phaseSec;
    };
    static const Twinkle kTwinkles[] = {
        {{110, 330}, {255, 216, 77}, 0.0f},   {{550, 320}, {255, 126, 182}, 0.3f},
        {{190, 140}, {127, 211, 255}, 0.6f},  {{480, 150}, {126, 224, 184}, 0.15f},
        {{330, 350}, {255, 255, 255}, 0.45f}, {{90, 210}, {215, 194, 255}, 0.75f},
        {{570, 220}, {255, 216, 77}, 0.5f},
    };
    constexpr float kTwinkleLoopSec = 1.2f, kTwinkleHalfSec = 0.25f;
    for (const Twinkle& t : kTwinkles) {
        auto s = Sprite::create("Host_Show_Sparkle.png");
        s->setPosition(t.at);
        s->setColor(t.tint);
        s->setScale(0);
        // Delays inside the loop keep each sparkle's phase on every round.
        s->runAction(repeatForever(sequence(delay(t.phaseSec), scaleTo(kTwinkleHalfSec, 1),
                                            scaleTo(kTwinkleHalfSec, 0),
                                            delay(kTwinkleLoopSec - 2 * kTwinkleHalfSec - t.phaseSec))));
        stage->addChild(std::move(s));
    }

    // Curtains gather to the sides of the opening, then fall shut at the end.
    const float closeAt = kShowSec - kCurtainCloseSec - 0.2f;
    for (bool left : {true, false}) {
        auto c = Sprite::create("Host_Show_Curtain.png");
        c->setFlippedX(!left);
        c->setAnchorPoint({left ? 0.f : 1.f, 0.5f});
        c->setPosition(left ? kOpeningLeft : kOpeningRight, kOpeningMidY);
        c->runAction(sequence(delay(kCurtainOpenDelaySec), scaleTo(kCurtainOpenSec, kCurtainGathered, 1),
                              delay(closeAt - kCurtainOpenDelaySec - kCurtainOpenSec),
                              scaleTo(kCurtainCloseSec, 1, 1)));
        stage->addChild(std::move(c));
    }

    // A row of bulbs lights up one by one: how much of the show is left.
    const float bulbStepSec = (kShowSec - 1) / kBulbs;
    for (int i = 0; i < kBulbs; ++i) {
        auto b = Sprite::create(kBulbOff);
        Sprite* bulb = b.get();
        b->setPosition(stage->contentSize().width / 2 + (i - (kBulbs - 1) / 2.f) * kBulbSpacing, kBulbsY);
        b->runAction(sequence(delay(bulbStepSec * (i + 1)), callFunc([bulb] { bulb->setTexture(kBulbOn); }),
                              scaleTo(0.1f, 1.3f), scaleTo(0.1f, 1)));
        stage->addChild(std::move(b));
    }

    // Closing early removes the veil, and this timer with it: no reward.
    Menu* menu = addMenu(stage);
    addButton(menu, kClose, kStageCloseAt, [this] { closeDialog(); });
    veil->scheduleOnce(
        "reward",
        [this](float) {
            HostNatives::callCppMethod();
            closeDialog();
        },
        kShowSec);
}

void DesktopHost::showRatePrompt() {
    Node* veil = openDialog();
    Sprite* panel = popIn(veil, "Host_Panel.png", centreOf(veil->contentSize()));
    auto heart = Sprite::create("Host_Heart.png");
    heart->setPosition(kHeartAt);
    heart->runAction(repeatForever(sequence(scaleTo(0.5f, 1.08f), scaleTo(0.5f, 1))));
    panel->addChild(std::move(heart));

    Menu* menu = addMenu(panel);
    auto stars = std::make_shared<std::vector<MenuItemImage*>>();
    for (int i = 0; i < kStars; ++i) {
        Vec2 at{panel->contentSize().width / 2 + (i - (kStars - 1) / 2.f) * kStarSpacing, kStarsY};
        stars->push_back(addButton(menu, kStarOff, at, [this, stars, i, menu, veil] {
            for (int j = 0; j <= i; ++j) {
                (*stars)[j]->setNormalImage(kStarOn);
                (*stars)[j]->setSelectedImage(kStarOn);
            }
            menu->setEnabled(false);
            storeSetBool(director_.store(), keys::AppRated, true);
            veil->scheduleOnce(
                "rated", [this](float) { closeDialog(); }, kRatedCloseSec);
        }));
    }
    addButton(menu, kClose, kPanelCloseAt, [this] { closeDialog(); });
}

void DesktopHost::showShareNotice() {
    showNotice("Host_Share.png");
}
void DesktopHost::showMoreGamesNotice() {
    showNotice("Host_More.png");
}

void DesktopHost::showNotice(const std::string& picture) {
    if (notice_) notice_->removeFromParent();
    Size win = director_.winSize();
    Vec2 hidden{win.width / 2, win.height + kNoticeHiddenAbove};
    Vec2 shown{win.width / 2, win.height - kNoticeShownBelow};
    auto s = Sprite::create(picture);
    s->setPosition(hidden);
    s->runAction(sequence(easeBackOut(moveTo(kNoticeSlideSec, shown)), delay(kNoticeStaySec),
                          moveTo(kNoticeSlideSec, hidden), callFunc([this] { notice_ = nullptr; }),
                          removeSelf()));
    // Above any dialog; it takes no touches, so it blocks nothing.
    notice_ = root_->addChild(std::move(s), 1);
}

} // namespace qm::platform
