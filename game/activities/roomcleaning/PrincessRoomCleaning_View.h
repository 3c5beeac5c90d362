#pragma once
// Room cleaning: the princess's bedroom in a mess, tidied in a fixed order of
// tasks. The child carries the fallen lamp to the nightstand and the three
// clothes into the basket, mops the puddle, sprays and wipes the mirror,
// puts nine accessories back where they belong, sweeps away five webs,
// sprays the termites and scrubs off their dust. There is no tool panel: a
// task's object lies in the room, its tool slides in when the task before is
// done and leaves when its own is. A tool once taken stays in hand between
// drags; a carried object not delivered goes back where it lay.
//
// Layout in window points: x as an offset from the window's centre (or from
// its right edge for the tools' slots), y absolute (the window is always 768
// high).
//
// Data members keep the behaviour's names. Sprite pointers are non-owning
// views of children of this layer (or of the basket).

#include "game/kit/ActivityFrame.h"
#include "game/kit/CarriedPieces.h"
#include "game/kit/ComleteView.h"
#include "game/kit/Reaction.h"

#include <array>
#include <memory>

namespace qm {
class Node;
class ParticleSystem;
class Sprite;
} // namespace qm

class PrincessRoomCleaning_View : public CompletingLayer {
public:
    // name, hides the banner, settings panel open mode, panel global, panel slot (design units), back key
    static constexpr FrameConfig kFrame{"PrincessRoomCleaning_View",   true,   kOpenModeDown,
                                        &Setting_PrincessRoomCleaning, {0, 0}, BackTo::LevelScreen};
    PrincessRoomCleaning_View() : CompletingLayer(kFrame) {}

    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<PrincessRoomCleaning_View>(); }

    void Create_World(float);
    void Create_Tool_Panel(float);

    bool onTouchBegan(const qm::Touch& touch) override;
    void onTouchMoved(const qm::Touch& touch) override;
    void onTouchEnded(const qm::Touch& touch) override;

protected:
    bool init() override;

private:
    friend struct PrincessRoomCleaning_ViewTestAccess;

    // What the child holds (Active_Tool). A tool's number is also the stage
    // in which it works.
    enum Tool {
        kNothing = 0,
        kLamp = 1,
        kCloth = 2,
        kMop = 3,
        kMirrorSpray = 4,
        kMirrorWiper = 5,
        kAccessory = 6,
        kWebRemover = 7,
        kTermiteSpray = 8,
        kDustRemover = 9,
        // A delivery or a task has just finished; nothing new is taken yet.
        kBetweenTasks = 100,
    };
    // Room_Stage after the last task.
    static constexpr int kDone = 10;
    static constexpr int kClothCount = 3;
    static constexpr int kAccessoryCount = 9;
    static constexpr int kWebCount = 5;
    // The web remover's head, above the finger.
    static constexpr float kRemoverHeadY = 175;

    // The finger carrying the lamp, a cloth or an accessory (one at a time:
    // the room has one carrier of each); CarriedPieces::kNoFinger when none.
    // While one does, no other finger takes, moves or lets go of anything;
    // the tools answer every finger.
    int carryingFinger() const;
    bool anotherFingerCarries(int finger) const;
    // The sprite of tool t (kLamp and kMop ... kDustRemover); nullptr else.
    qm::Sprite* toolSprite(int t) const;

    // ---- state
    int Active_Tool = kNothing;
    int Room_Stage = 0;
    int Clothes_In_Basket = 0;
    int Accessories_Placed = 0;
    int Webs_Cleared = 0;
    int Held_Cloth_Number = 0;     // 1-based; 0 when none was taken yet
    int Held_Accessory_Number = 0; // 1-based
    int Accessory_Count = 0;
    int Web_Count = 0;
    // A piece of dirt is finished once: a tool rubbing on over it afterwards
    // (opacity 0) must not finish its task again.
    bool Water_Done = false;
    bool Mirror_Done = false;
    std::array<bool, kWebCount> Web_Cleared{};
    bool Termite_Dust_Done = false;

    // ---- nodes
    qm::Sprite* Contact_Probe = nullptr;
    qm::Sprite* Lamp_Place = nullptr;
    qm::Sprite* Table_Lamp = nullptr;
    qm::Sprite* Floor_Water = nullptr;
    qm::Sprite* Mirror_Dust = nullptr;
    qm::Sprite* Termite_Dust = nullptr;
    qm::Sprite* Termites = nullptr;
    std::array<qm::Sprite*, kAccessoryCount> Accessories{};
    std::array<qm::Sprite*, kAccessoryCount> Accessory_Places{};
    std::array<qm::Sprite*, kWebCount> Spider_Webs{};
    qm::Sprite* Cloth_Basket = nullptr;
    std::array<qm::Sprite*, kClothCount> Clothes{};
    std::array<qm::Sprite*, kClothCount> Basket_Clothes{};
    qm::Sprite* Held_Cloth = nullptr;
    qm::Sprite* Held_Accessory = nullptr;
    qm::Sprite* Mop = nullptr;
    qm::Sprite* Mirror_Spray = nullptr;
    qm::Sprite* Mirror_Wiper = nullptr;
    qm::Sprite* Web_Remover = nullptr;
    qm::Sprite* Termite_Spray = nullptr;
    qm::Sprite* Dust_Remover = nullptr;
    qm::ParticleSystem* Mirror_Spray_Particles = nullptr;
    qm::ParticleSystem* Termite_Spray_Particles = nullptr;

    // The carried objects, by the finger: the lamp itself; the clothes and
    // the accessories through their held copies. Their tags and delivered
    // marks are the done flags.
    CarriedPieces Lamp_Carry;
    CarriedPieces Clothes_Carry;
    CarriedPieces Accessories_Carry;

    qm::Sprite* addSprite(qm::Node& parent, const char* file, qm::Vec2 at, int z);
    qm::ParticleSystem* addSprayParticles(qm::Sprite& spray);

    void moveLamp(int finger, qm::Vec2 at);
    void moveCloth(int finger, qm::Vec2 at);
    void moveMop(qm::Vec2 at);
    void moveMirrorSpray(qm::Vec2 at);
    void moveMirrorWiper(qm::Vec2 at);
    void moveAccessory(int finger, qm::Vec2 at);
    void moveWebRemover(qm::Vec2 at);
    void moveTermiteSpray(qm::Vec2 at);
    void moveDustRemover(qm::Vec2 at);

    // One move of a tool over a piece of dirt: true on the move that
    // finishes it.
    bool rub(const qm::Rect& tool, qm::Sprite& dirt, bool& done, int finishAtOrBelow, const char* loop);
    void startLampPulse();
    // The particles under a spray's nozzle for a moment.
    void puff(qm::ParticleSystem* particles);
    // The room's sparkles where a chore is done, made with the scene.
    ReactionPool reactions_{*this};
};
