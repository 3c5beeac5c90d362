/*
 * Runs a room-tidying game as a fixed chain of tasks, with Room_Stage holding the open task and
 * Active_Tool what the finger is working with. onTouchBegan picks up a piece or tool only if its
 * stage is open, onTouchMoved hands the position to that tool's move method, and onTouchEnded
 * drops carried pieces but leaves tools in hand. The move method that completes a task sets
 * Active_Tool to kBetweenTasks, advances Room_Stage and brings in the next tool or starts the next
 * pieces pulsing. Pieces travel through CarriedPieces objects, while dirt is worn down through
 * rub().
 */
#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"

#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "game/kit/Celebration.h"
#include "game/kit/FileNames.h"
#include "game/kit/Reaction.h"
#include "game/kit/RubAway.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Sound.h"
#include "game/kit/Timing.h"
#include "game/kit/ToolGrip.h"

#include <string>

namespace {

using qm::Vec2;

constexpr int kRoomZ = 0;
constexpr int kLooseZ = 10;    // accessories, their places, webs, clothes
constexpr int kCarriedZ = 100; // held copies, lamp, tools, spray particles
// Above kCarriedZ, so a held cloth passes behind the basket's front when it is dropped in.
constexpr int kBasketZ = 1000;
constexpr int kProbeZ = 1000;
// Lower than the clothes' -10, so inside the basket this piece is drawn first and the clothes over
// it.
constexpr int kBasketTopZ = -11;
constexpr int kBasketClothZ = -10;

// Opacity of the hints that show where a thing belongs; moveAccessory() raises a filled place to
// 255.
constexpr uint8_t kPlaceGhost = 150;
// Where a delivered piece goes and the held copies wait: far outside any
// window, never drawn.
constexpr Vec2 kAway{12000, 12000};
// Opacity doubles as a once-only flag, since 255 and 254 look alike. The mirror task keeps it on
// Mirror_Dust, the termite task on the spray itself. Nothing may change those opacities before the
// spray has worked, or the test for exactly 255 fails and the stage cannot be completed.
constexpr uint8_t kSprayUnused = 255;
constexpr uint8_t kSprayUsed = 254;

// Offsets from the window centre (dx) and absolute y.
constexpr Vec2 kLampLying{5, 137};
// In a window 1024 wide the centre is at 512, so the lamp's place stands at (910, 277).
constexpr Vec2 kLampPlaceAt{398, 277};
// The basket starts here, 500 points under the bottom edge, comes up once the lamp stands, and
// returns after the last cloth.
constexpr Vec2 kBasketDown{197, -500};
constexpr Vec2 kBasketUp{197, 136};
// Entry i here, entry i of kAccessoryPlaceAt and picture number i + 1 belong to the same
// accessory, so the two tables must be reordered together.
constexpr Vec2 kAccessoryAt[] = {{310, 172}, {-47, 223}, {18, 197},  {-157, 288}, {-317, 183},
                                 {103, 167}, {254, 181}, {-73, 160}, {182, 140}};
constexpr Vec2 kAccessoryPlaceAt[] = {{-238, 273}, {88, 284},   {151, 280},  {472, 252}, {145, 198},
                                      {244, 267},  {-429, 398}, {-428, 347}, {-482, 337}};
constexpr Vec2 kClothAt[] = {{33, 285}, {342, 276}, {230, 281}};
constexpr Vec2 kWebAt[] = {{-364, 721}, {281, 656}, {93, 635}, {440, 653}, {322, 433}};
// The basket's clothes sit in a row just under its top edge, showing above
// its rim: dx from its middle.
constexpr float kBasketClothDx[] = {-45, 0, 45};
constexpr float kBasketClothBelowTop = 10;
constexpr float kBasketClothScale = 0.8f;

// Tools wait (and go back to) 500 points beyond the right edge.
constexpr float kToolWaitDx = 500;
// Only the starting height. On the way out the sprays keep the height they worked at, and the
// other tools the height where the finger had them.
constexpr float kToolWaitY = 137;
// Slots the tools slide into: from the right edge (dx) or the centre.
constexpr Vec2 kMopSlot{-227, 359};         // from the right edge
constexpr Vec2 kMirrorSpraySlot{-201, 401}; // from the right edge
constexpr Vec2 kWiperSlot{-247, 409};       // from the right edge
constexpr Vec2 kRemoverSlot{-227, 359};     // from the right edge
constexpr Vec2 kTermiteSpraySlot{89, 449};  // from the centre
// At a width of 1024 this gives x = 512 + 97 = 609, while a slot measured from the right edge,
// such as kMopSlot, gives 1024 - 227 = 797.
constexpr Vec2 kDustRemoverSlot{97, 433};   // from the centre
// Where a spray sits while it works, then waits before leaving.
constexpr Vec2 kMirrorSprayAt{-18, 457};
constexpr Vec2 kTermiteSprayAt{-316, 496};

constexpr Vec2 kSprayNozzle{50, 200}; // in the spray's own coordinates
constexpr float kSprayPuffSec = 1.5f;

constexpr float kMoveSec = 1.0f;
constexpr float kSprayLeaveWaitSec = 2.0f;
constexpr float kSprayLeaveSec = 2.0f;
constexpr float kCompletionSec = 3.0f;

constexpr float kLampPulseSec = 0.3f;
constexpr float kClothPulseSec = 0.5f;
constexpr float kAccessoryPulseSec = 0.5f;
constexpr float kPulseLow = 0.9f;
// Accessories swell past their full size, from 0.9 to 1.25; the lamp and the clothes only go back
// up to 1.
constexpr float kAccessoryPulseHigh = 1.25f;
constexpr float kCrawlDy = 15;
constexpr float kCrawlSec = 1.0f;
constexpr float kProbeWebScale = 3;
// The dirt goes on the first move at 10 or less; the termite dust only
// under 10.
constexpr int kDirtGoneAt = 10;
// Opacities are whole numbers, so "at or below 9" is the same as "under 10": at 10 the water
// counts as gone, but the termite dust needs another move.
constexpr int kTermiteDustGoneAt = 9;
// The lamp lies toppled over until it is picked up.
constexpr float kLampFallenDeg = -80;

// Each half takes sec, so the lamp beats once in 0.6 seconds. Stopping the action leaves the
// sprite at whatever scale it had reached, which is why the lamp code sets the scale back to 1
// itself.
std::unique_ptr<qm::Action> pulse(float sec, float low, float high) {
    return qm::repeatForever(qm::sequence(qm::scaleTo(sec, low), qm::scaleTo(sec, high)));
}

} // namespace

// The parent takes ownership of the sprite; the pointer returned is a non-owning view for the
// members.
qm::Sprite* PrincessRoomCleaning_View::addSprite(qm::Node& parent, const char* file, Vec2 at, int z) {
    auto s = qm::Sprite::create(file);
    s->setPosition(at);
    return parent.addChild(std::move(s), z);
}

bool PrincessRoomCleaning_View::init() {
    Active_Tool = kNothing;
    addSprite(*this, "PrincessRoomCleaning_View_bg.jpg", windowCentre(), kRoomZ);
    Contact_Probe = addSprite(*this, "Pimpal.png", windowCentre(), kProbeZ);
    // Only its box is used: the web remover's working area.
    Contact_Probe->setVisible(false);
    // These are the loops handed to rub(): the first for the mop, the second for the wiper, the
    // web remover and the dust remover.
    for (const char* loop : {"JadvaCutter.mp3", "Cream_playing.mp3"})
        preloadSound(loop);

    Create_World(0);
    Create_Tool_Panel(0);
    prepareSparkles(reactions_);
    // Opens the lamp task. onTouchBegan compares this number with kLamp, so the two must agree.
    Room_Stage = 1;
    return true;
}

void PrincessRoomCleaning_View::Create_World(float) {
    const float cx = winSize().width / 2;
    // Only x follows the window centre; y is used as it stands, so a taller window leaves the
    // furniture at the same height.
    auto add = [&](const char* file, Vec2 d, int z = kRoomZ) {
        return addSprite(*this, file, {cx + d.x, d.y}, z);
    };

    add("PrincessRoomCleaning_View_Bed.png", {179, 269});
    add("PrincessRoomCleaning_View_Stool.png", {426, 171});
    add("PrincessRoomCleaning_View_Pillow_1.png", {318, 305});
    add("PrincessRoomCleaning_View_Pillow_2.png", {354, 290});
    add("PrincessRoomCleaning_View_Jummer.png", {0, 709});

    Lamp_Place = add("PrincessRoomCleaning_View_TableLamp.png", kLampPlaceAt);
    Lamp_Place->setOpacity(kPlaceGhost);
    Lamp_Place->setVisible(false);

    Floor_Water = add("PrincessRoomCleaning_View_FloorWater.png", {-201, 165});
    Mirror_Dust = add("PrincessRoomCleaning_View_MirrorDust.png", {-98, 550});
    Termite_Dust = add("PrincessRoomCleaning_View_Udhi_Dust.png", {-388, 593});
    Termites = add("PrincessRoomCleaning_View_Udhi.png", {-388, 593});
    const Vec2 dust = Termite_Dust->position();
    // The targets are absolute, so the crawl cannot drift: around y = 593 the termites go up to
    // 608 and down to 578. The first climb covers 15 points, later legs 30 in the same second.
    Termites->runAction(qm::repeatForever(qm::sequence(qm::moveTo(kCrawlSec, {dust.x, dust.y + kCrawlDy}),
                                                       qm::moveTo(kCrawlSec, {dust.x, dust.y - kCrawlDy}))));

    Accessory_Count = kAccessoryCount;
    for (int i = 0; i < Accessory_Count; ++i) {
        const std::string file = numbered("PrincessRoomCleaning_View_Acessories_%d.png", i + 1);
        Accessories[i] = add(file.c_str(), kAccessoryAt[i], kLooseZ);
        // The place has the accessory's own picture as a faint ghost. It stays hidden until that
        // accessory is picked up, and later becomes the placed thing itself.
        Accessory_Places[i] = add(file.c_str(), kAccessoryPlaceAt[i], kLooseZ);
        Accessory_Places[i]->setOpacity(kPlaceGhost);
        Accessory_Places[i]->setVisible(false);
    }
    Accessories_Carry.add(Accessories);
    Web_Count = kWebCount;
    for (int i = 0; i < Web_Count; ++i)
        Spider_Webs[i] =
            add(numbered("PrincessRoomCleaning_View_SpiderWeb_%d.png", i + 1).c_str(), kWebAt[i], kLooseZ);
}

void PrincessRoomCleaning_View::Create_Tool_Panel(float) {
    const float W = winSize().width, cx = W / 2;

    Cloth_Basket = addSprite(*this, "PrincessRoomCleaning_View_ClothBasket.png",
                             {cx + kBasketDown.x, kBasketDown.y}, kBasketZ);
    const qm::Size basket = Cloth_Basket->contentSize();
    for (int i = 0; i < kClothCount; ++i) {
        const std::string file = numbered("PrincessRoomCleaning_View_Cloth_%d.png", i + 1);
        Clothes[i] = addSprite(*this, file.c_str(), {cx + kClothAt[i].x, kClothAt[i].y}, kLooseZ);
        // The basket's copy is a child of the basket, so it rides up and down with it. Delivering
        // a cloth shows this copy and moves the loose one away.
        Basket_Clothes[i] = addSprite(
            *Cloth_Basket, file.c_str(),
            {basket.width / 2 + kBasketClothDx[i], basket.height - kBasketClothBelowTop}, kBasketClothZ);
        Basket_Clothes[i]->setScale(kBasketClothScale);
        Basket_Clothes[i]->setVisible(false);
    }
    Clothes_Carry.add(Clothes);
    // The held copies wait at kAway, so the pictures they start with are not seen.
    Held_Cloth = addSprite(*this, "PrincessRoomCleaning_View_Cloth_1.png", kAway, kCarriedZ);
    Held_Accessory = addSprite(*this, "PrincessRoomCleaning_View_MirrorDust.png", kAway, kCarriedZ);
    Clothes_Carry.followWith(Held_Cloth);
    Accessories_Carry.followWith(Held_Accessory);
    addSprite(*Cloth_Basket, "PrincessRoomCleaning_View_ClothBasketTop.png",
              {basket.width / 2, basket.height}, kBasketTopZ);

    Table_Lamp = addSprite(*this, "PrincessRoomCleaning_View_TableLamp.png",
                           {cx + kLampLying.x, kLampLying.y}, kCarriedZ);
    Table_Lamp->setRotation(kLampFallenDeg);
    startLampPulse();
    // Unlike the clothes and accessories, the lamp gets no held copy: moveLamp() tests the box of
    // Table_Lamp itself.
    Lamp_Carry.add(Table_Lamp);

    // All the tools share this waiting point beyond the right edge. The task before each one ends
    // by flying it to its slot.
    const Vec2 wait{W + kToolWaitDx, kToolWaitY};
    Mop = addSprite(*this, "PrincessRoomCleaning_View_PaniPotu.png", wait, kCarriedZ);
    Mirror_Spray = addSprite(*this, "PrincessRoomCleaning_View_MirrorSpray.png", wait, kCarriedZ);
    Mirror_Spray_Particles = addSprayParticles(*Mirror_Spray);
    Mirror_Wiper = addSprite(*this, "PrincessRoomCleaning_View_MirrorWiper.png", wait, kCarriedZ);
    Web_Remover = addSprite(*this, "PrincessRoomCleaning_View_spiderWebRemover.png", wait, kCarriedZ);
    Termite_Spray = addSprite(*this, "PrincessRoomCleaning_View_UdhaI_Spray.png", wait, kCarriedZ);
    Termite_Spray_Particles = addSprayParticles(*Termite_Spray);
    Dust_Remover = addSprite(*this, "PrincessRoomCleaning_View_UdhaiDustRemover.png", wait, kCarriedZ);
}

// The mist is a child of the spray, so it moves with it. It is stopped and hidden here so that
// nothing shows until puff() restarts it. If the effect cannot be created the result is nullptr,
// which puff() accepts, and the task works without mist.
qm::ParticleSystem* PrincessRoomCleaning_View::addSprayParticles(qm::Sprite& spray) {
    auto mist = qm::ParticleSystem::create("spray.plist");
    if (!mist) return nullptr;
    mist->setPosition(kSprayNozzle);
    mist->setScale(-1);
    mist->setVisible(false);
    mist->stopSystem();
    return spray.addChild(std::move(mist), kCarriedZ);
}

void PrincessRoomCleaning_View::startLampPulse() {
    Table_Lamp->runAction(pulse(kLampPulseSec, kPulseLow, 1.0f));
}

// Asks the three carriers in turn and answers the first finger found. Since onTouchBegan refuses
// new touches while one carries, at most one should be found.
int PrincessRoomCleaning_View::carryingFinger() const {
    for (const CarriedPieces* c : {&Lamp_Carry, &Clothes_Carry, &Accessories_Carry})
        if (c->finger() != CarriedPieces::kNoFinger) return c->finger();
    return CarriedPieces::kNoFinger;
}

// False when nobody carries a piece, so tools, which are not tied to a finger, follow whichever
// one moves. While finger 0 holds a cloth, finger 1 gets true here and its moves and release are
// ignored.
bool PrincessRoomCleaning_View::anotherFingerCarries(int finger) const {
    const int carrier = carryingFinger();
    return carrier != CarriedPieces::kNoFinger && carrier != finger;
}

// Answers nullptr for cloth, accessory and between tasks. onTouchBegan passes only tool numbers
// listed here, so it uses the result unchecked.
qm::Sprite* PrincessRoomCleaning_View::toolSprite(int t) const {
    switch (t) {
    case kLamp:
        return Table_Lamp;
    case kMop:
        return Mop;
    case kMirrorSpray:
        return Mirror_Spray;
    case kMirrorWiper:
        return Mirror_Wiper;
    case kWebRemover:
        return Web_Remover;
    case kTermiteSpray:
        return Termite_Spray;
    case kDustRemover:
        return Dust_Remover;
    default:
        return nullptr;
    }
}

// ---- touches

bool PrincessRoomCleaning_View::onTouchBegan(const qm::Touch& touch) {
    const Vec2 at = touch.location;
    // A second finger taking a piece would leave the first one's hidden for
    // good: the room has one carrier.
    if (carryingFinger() != CarriedPieces::kNoFinger) return false;

    // The lamp until it stands in its place, then one tool at most. A tool
    // is only taken while its own task is open: one that has finished and
    // is still on its way out cannot be taken again to finish its task a
    // second time.
    if (Room_Stage == kLamp && Lamp_Carry.take(touch.id, at) >= 0) {
        playSoundOnce("Button_Tap.mp3");
        Active_Tool = kLamp;
        Table_Lamp->stopAllActions();
        // The pulse may have stopped anywhere down to 0.9 and the lamp lay at -80 degrees. Upright
        // and at full size, its box is the one that moveLamp() should compare with the place.
        Table_Lamp->setScale(1);
        Table_Lamp->setRotation(0);
        Contact_Probe->setPosition(at);
    }
    static constexpr int kOrder[] = {kMop,        kMirrorSpray,  kMirrorWiper,
                                     kWebRemover, kTermiteSpray, kDustRemover};
    for (int t : kOrder) {
        // Stages and tool numbers are compared directly, so the literals assigned to Room_Stage in
        // the move methods, 3 for the mop, 4 for the mirror spray and so on, must stay equal to
        // the tools' constants.
        if (Room_Stage != t) continue;
        qm::Sprite* tool = toolSprite(t);
        if (!tool->boundingBox().containsPoint(at)) continue;
        playSoundOnce("Button_Tap.mp3");
        Active_Tool = t;
        // Taken mid-flight, it follows the finger from here on.
        tool->stopAllActions();
        tool->setPosition(at);
        break;
    }

    // The stage stays at 2 until the last cloth is in the basket, so each new touch may take
    // another one.
    if (Room_Stage == 2) {
        const int i = Clothes_Carry.take(touch.id, at);
        if (i >= 0) {
            playSoundOnce("Button_Tap.mp3");
            Active_Tool = kCloth;
            Held_Cloth_Number = i + 1;
        }
    }
    if (Room_Stage == 6) {
        const int i = Accessories_Carry.take(touch.id, at);
        if (i >= 0) {
            playSoundOnce("Button_Tap.mp3");
            Active_Tool = kAccessory;
            Held_Accessory_Number = i + 1;
            // Only the ghost of the accessory in hand appears, which tells the child where it
            // goes.
            Accessory_Places[i]->setVisible(true);
        }
    }
    // True even when nothing was hit. A tool still in hand from an earlier touch then jumps to
    // this finger on its first move.
    return true;
}

void PrincessRoomCleaning_View::onTouchMoved(const qm::Touch& touch) {
    if (anotherFingerCarries(touch.id)) return;
    const Vec2 at = touch.location;
    Contact_Probe->setPosition(at);
    switch (Active_Tool) {
    case kLamp:
        moveLamp(touch.id, at);
        break;
    case kCloth:
        moveCloth(touch.id, at);
        break;
    case kMop:
        moveMop(at);
        break;
    case kMirrorSpray:
        moveMirrorSpray(at);
        break;
    case kMirrorWiper:
        moveMirrorWiper(at);
        break;
    case kAccessory:
        moveAccessory(touch.id, at);
        break;
    case kWebRemover:
        moveWebRemover(at);
        break;
    case kTermiteSpray:
        moveTermiteSpray(at);
        break;
    case kDustRemover:
        moveDustRemover(at);
        break;
    default:
        break;
    }
}

void PrincessRoomCleaning_View::onTouchEnded(const qm::Touch& touch) {
    // Only the carrying finger lets its piece go.
    if (anotherFingerCarries(touch.id)) return;
    stopRubbingSound();
    switch (Active_Tool) {
    case kAccessory:
        Active_Tool = kNothing;
        Accessories_Carry.letGo(touch.id);
        // Hides the ghost shown at pick-up; places already filled stay visible.
        for (int i = 0; i < kAccessoryCount; ++i)
            if (!Accessories_Carry.isDelivered(i)) Accessory_Places[i]->setVisible(false);
        break;
    case kCloth:
        Active_Tool = kNothing;
        Clothes_Carry.letGo(touch.id);
        break;
    case kLamp:
        Active_Tool = kNothing;
        // Back on the floor where it lay, toppled over and pulsing again.
        Lamp_Carry.letGo(touch.id);
        Table_Lamp->stopAllActions();
        Table_Lamp->setScale(1);
        Table_Lamp->setRotation(kLampFallenDeg);
        startLampPulse();
        Lamp_Place->setVisible(false);
        break;
    default:
        // A tool stays where the finger left it, still in hand.
        break;
    }
}

// ---- the tasks

void PrincessRoomCleaning_View::moveLamp(int finger, Vec2 at) {
    Contact_Probe->setPosition(at);
    Lamp_Place->setVisible(true);
    Table_Lamp->stopAllActions();
    const auto onItsPlace = [&](int) {
        return Table_Lamp->boundingBox().intersectsRect(Lamp_Place->boundingBox());
    };
    // A negative answer means the lamp has not reached its place in this move; everything below
    // runs once, on delivery.
    if (Lamp_Carry.follow(finger, at, onItsPlace) < 0) return;

    Table_Lamp->setPosition(Lamp_Place->position());
    // Besides ending the drag, this keeps onTouchEnded out of its lamp case, which would topple
    // the lamp again when the finger lifts.
    Active_Tool = kBetweenTasks;
    Room_Stage = 2;
    Particle(0);
    sparkleAt(reactions_, Lamp_Place->position());
    for (qm::Sprite* c : Clothes)
        c->runAction(pulse(kClothPulseSec, kPulseLow, 1.0f));
    const float cx = winSize().width / 2;
    flyTool(*Cloth_Basket, {cx + kBasketUp.x, kBasketUp.y}, Flight::BackInOut, kMoveSec);
}

void PrincessRoomCleaning_View::moveCloth(int finger, Vec2 at) {
    const auto inTheBasket = [&](int) {
        return Held_Cloth->boundingBox().intersectsRect(Cloth_Basket->boundingBox());
    };
    const int i = Clothes_Carry.follow(finger, at, inTheBasket);
    if (i < 0) return;
    ++Clothes_In_Basket;
    Active_Tool = kBetweenTasks;
    Clothes[i]->setPosition(kAway);
    Basket_Clothes[i]->setVisible(true);
    Task_Point = Cloth_Basket->position();
    TaskComplete(0);
    // Everything above happens for each cloth, what follows only for the last.
    if (Clothes_In_Basket < kClothCount) return;

    Room_Stage = 3;
    Particle(0);
    sparkleAt(reactions_, Cloth_Basket->position());
    const float cx = winSize().width / 2;
    flyTool(*Cloth_Basket, {cx + kBasketDown.x, kBasketDown.y}, Flight::BackInOut, kMoveSec);
    // The basket sinks during the first second; the mop sets off at 2 seconds and reaches its slot
    // at 3.
    flyTool(*Mop, {winSize().width + kMopSlot.x, kMopSlot.y}, Flight::BackInOut, kMoveSec, 2.0f);
}

void PrincessRoomCleaning_View::moveMop(Vec2 at) {
    Mop->setPosition(at);
    // False both when the mop misses the water and when it only fades it, so the task ends on the
    // single move that clears it.
    if (!rub(Mop->boundingBox(), *Floor_Water, Water_Done, kDirtGoneAt, "JadvaCutter.mp3")) return;

    Active_Tool = kBetweenTasks;
    Room_Stage = 4;
    Particle(0);
    sparkleAt(reactions_, Floor_Water->position());
    flyToolOut(*Mop, {winSize().width + kToolWaitDx, Mop->position().y});
    flyTool(*Mirror_Spray, {winSize().width + kMirrorSpraySlot.x, kMirrorSpraySlot.y}, Flight::BackInOut,
            kMoveSec, 1.0f);
}

void PrincessRoomCleaning_View::moveMirrorSpray(Vec2 at) {
    Mirror_Spray->setPosition(at);
    if (Mirror_Dust->opacity() != kSprayUnused ||
        !Mirror_Spray->boundingBox().intersectsRect(Mirror_Dust->boundingBox()))
        return;

    // The spray works once: the dust is marked and never matches again.
    Mirror_Dust->setOpacity(kSprayUsed);
    playSoundOnce("Spray_particle.mp3");
    Active_Tool = kBetweenTasks;
    Room_Stage = 5;
    Particle(0);
    sparkleAt(reactions_, Mirror_Dust->position());
    const float W = winSize().width;
    // Active_Tool no longer names the spray, so the finger cannot drag it off this spot while it
    // works.
    Mirror_Spray->setPosition(W / 2 + kMirrorSprayAt.x, kMirrorSprayAt.y);
    // Timeline from the moment of contact: the mist hides at 1.5 seconds, the spray leaves from 2
    // to 4, and the wiper slides in from 3 to 4.
    flyTool(*Mirror_Spray, {W + kToolWaitDx, kMirrorSprayAt.y}, Flight::Straight, kSprayLeaveSec,
            kSprayLeaveWaitSec);
    puff(Mirror_Spray_Particles);
    flyTool(*Mirror_Wiper, {W + kWiperSlot.x, kWiperSlot.y}, Flight::BackInOut, kMoveSec, 3.0f);
}

void PrincessRoomCleaning_View::moveMirrorWiper(Vec2 at) {
    Mirror_Wiper->setPosition(at);
    if (!rub(Mirror_Wiper->boundingBox(), *Mirror_Dust, Mirror_Done, kDirtGoneAt, "Cream_playing.mp3"))
        return;

    Active_Tool = kBetweenTasks;
    Room_Stage = 6;
    Particle(0);
    sparkleAt(reactions_, Mirror_Dust->position());
    flyToolOut(*Mirror_Wiper, {winSize().width + kToolWaitDx, Mirror_Wiper->position().y});
    // No tool flies in for stage 6; the pulsing shows that the accessories can now be taken.
    for (qm::Sprite* a : Accessories)
        a->runAction(pulse(kAccessoryPulseSec, kPulseLow, kAccessoryPulseHigh));
}

void PrincessRoomCleaning_View::moveAccessory(int finger, Vec2 at) {
    // Only its own place takes it.
    const auto onItsPlace = [&](int i) {
        return Held_Accessory->boundingBox().intersectsRect(Accessory_Places[i]->boundingBox());
    };
    // follow() passes the index of the held accessory to the test, so touching the ghost of
    // another one does not count.
    const int i = Accessories_Carry.follow(finger, at, onItsPlace);
    if (i < 0) return;
    ++Accessories_Placed;
    Active_Tool = kBetweenTasks;
    Accessories[i]->setPosition(kAway);
    // It now stands in its place for good.
    Accessory_Places[i]->setOpacity(255);
    Accessory_Places[i]->setVisible(true);
    Task_Point = Accessory_Places[i]->position();
    TaskComplete(0);
    if (Accessories_Placed < kAccessoryCount) return;

    Room_Stage = 7;
    Particle(0);
    sparkleAt(reactions_, Task_Point);
    flyTool(*Web_Remover, {winSize().width + kRemoverSlot.x, kRemoverSlot.y}, Flight::BackInOut, kMoveSec,
            2.0f);
}

void PrincessRoomCleaning_View::moveWebRemover(Vec2 at) {
    // The probe is the remover's head, above the finger.
    static constexpr ToolGrip kRemoverGrip{{0, 0}, {0, kRemoverHeadY}};
    // The probe is a small invisible sprite that marks one point; three times its size gives the
    // remover's head a usable area. The scale must be set before its box is read below.
    Contact_Probe->setScale(kProbeWebScale);
    holdTool(*Web_Remover, *Contact_Probe, at, kRemoverGrip);
    const qm::Rect head = Contact_Probe->boundingBox();

    for (int i = 0; i < kWebCount; ++i) {
        // Every web under the head fades in the same move, and the flag in Web_Cleared keeps a
        // finished one from being counted twice.
        if (!rub(head, *Spider_Webs[i], Web_Cleared[i], kDirtGoneAt, "Cream_playing.mp3")) continue;
        ++Webs_Cleared;
        Task_Point = Spider_Webs[i]->position();
        TaskComplete(0);
        // Until the last web is gone the remover stays in hand and the loop goes on to the
        // remaining webs.
        if (Webs_Cleared < kWebCount) continue;

        Active_Tool = kBetweenTasks;
        Room_Stage = 8;
        Particle(0);
        sparkleAt(reactions_, Task_Point);
        const float W = winSize().width;
        flyTool(*Web_Remover, {W + kToolWaitDx, Web_Remover->position().y}, Flight::BackInOut, kMoveSec,
                1.0f);
        flyTool(*Termite_Spray, {W / 2 + kTermiteSpraySlot.x, kTermiteSpraySlot.y}, Flight::Straight,
                kMoveSec, 2.0f);
        return;
    }
}

void PrincessRoomCleaning_View::moveTermiteSpray(Vec2 at) {
    Termite_Spray->setPosition(at);
    // Here the used mark sits on the spray, not on the dust, so Termite_Dust keeps its full
    // opacity for the dust remover to wear down.
    if (Termite_Spray->opacity() != kSprayUnused ||
        !Termite_Spray->boundingBox().intersectsRect(Termite_Dust->boundingBox()))
        return;

    Termite_Spray->setOpacity(kSprayUsed);
    playSoundOnce("Spray_particle.mp3");
    Active_Tool = kBetweenTasks;
    Room_Stage = 9;
    Particle(0);
    sparkleAt(reactions_, Termite_Dust->position());
    const float W = winSize().width;
    Termite_Spray->setPosition(W / 2 + kTermiteSprayAt.x, kTermiteSprayAt.y);
    flyTool(*Termite_Spray, {W + kToolWaitDx, kTermiteSprayAt.y}, Flight::Straight, kSprayLeaveSec,
            kSprayLeaveWaitSec);
    // Runs beside the endless crawl, which changes position and not scale. The termites begin to
    // shrink after 1 second and are gone at 2, just as the spray starts to leave.
    Termites->runAction(qm::sequence(qm::delay(1.0f), qm::scaleTo(1.0f, 0)));
    puff(Termite_Spray_Particles);
    flyTool(*Dust_Remover, {W / 2 + kDustRemoverSlot.x, kDustRemoverSlot.y}, Flight::BackInOut, kMoveSec,
            3.0f);
}

void PrincessRoomCleaning_View::moveDustRemover(Vec2 at) {
    Dust_Remover->setPosition(at);
    if (!rub(Dust_Remover->boundingBox(), *Termite_Dust, Termite_Dust_Done, kTermiteDustGoneAt,
             "Cream_playing.mp3"))
        return;

    Active_Tool = kBetweenTasks;
    // No tool or piece matches this stage, so later touches pick up nothing.
    Room_Stage = kDone;
    Particle(0);
    sparkleAt(reactions_, Termite_Dust->position());
    flyTool(*Dust_Remover, {winSize().width + kToolWaitDx, Dust_Remover->position().y}, Flight::Straight,
            kMoveSec, 1.0f);
    // The remover waits 1 second and flies for 1, so it has left before the ending starts at 3
    // seconds.
    scheduleOnce(
        "ComleteView",
        [this](float dt) {
            ComleteView(dt);
            sparkleAt(reactions_, Mirror_Dust->position());
        },
        kCompletionSec);
}

// Wears the dirt down by one move and answers true only on the move that finishes it, setting done
// for the caller. It is reached only from touch moves, so a finger held still cleans nothing.
bool PrincessRoomCleaning_View::rub(const qm::Rect& tool, qm::Sprite& dirt, bool& done, int finishAtOrBelow,
                                    const char* loop) {
    // A miss leaves the sound alone; the loop is stopped on finishing or when the finger lifts.
    // The done test comes first, so finished dirt cannot start the loop again.
    if (done || !tool.intersectsRect(dirt.boundingBox())) return false;
    if (!rubAway(dirt, finishAtOrBelow)) {
        startRubbingSound(loop);
        return false;
    }
    done = true;
    stopRubbingSound();
    return true;
}

void PrincessRoomCleaning_View::puff(qm::ParticleSystem* particles) {
    if (!particles) return;
    particles->setVisible(true);
    // Starts the effect afresh after the stop in addSprayParticles(); making it visible alone
    // would show no new mist.
    particles->resetSystem();
    after(*particles, kSprayPuffSec, qm::hide());
}

// ---- rewards and the end
