#pragma once
// The dress-up scene: a picture in the middle (the princess, or the
// carriage), a scrollable column of category buttons on the left and, in
// make-up and dress-up, a column of item buttons on the right. A chosen item
// flies onto the picture in 0.5 s and replaces that category's item there,
// with a celebration at its holder. Even items are locked until the host's
// rewarded video has been watched; the unlock is a persistent key the scene
// polls every frame, so it needs no notification. The carriage has no item
// column: each category tap applies the next item of one shared counter.
//
// One class plays all three; PrincessMakeUp, PrincessDressUp and
// Princess_BaggiDressUp_View only pick their Family table.
//
// The nodes keep the behaviour's names; tests and benchmarks read them
// through DressUpSceneTestAccess. Index 0 of the arrays is unused:
// categories and items count from 1.

#include "game/activities/dressup/DressUpFamily.h"
#include "game/kit/ActivityFrame.h"
#include "game/kit/Celebration.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qm {
class Button;
class FiniteTimeAction;
class ColorLayer;
class ListView;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Sprite;
enum class TouchEventType;
} // namespace qm

class DressUpScene : public ActivityLayer {
public:
    static constexpr int kMaxCategories = dressup::kMaxCategories;
    static constexpr int kMaxItems = dressup::kMaxItems;
    static constexpr float kFlightSec = 0.5f;

    explicit DressUpScene(const dressup::Family& family);
    ~DressUpScene() override;

    const dressup::Family& family() const { return family_; }

    void Create_Character(float);
    void Create_MainToolPanel(float);
    void Create_SubToolPanel(float);
    void Main_Button_clicked(qm::Button* sender, qm::TouchEventType type);
    void Sub_Button_clicked(qm::Button* sender, qm::TouchEventType type);
    void Change_Texture(float);
    void Lock_Open(float);
    void Char_Item_clicked(qm::MenuItemImage* sender);
    void Particle(float);

    bool onTouchBegan(const qm::Touch&) override { return true; }

    // The picture files of item `item` of `category`.
    std::string itemButtonFile(int category, int item) const;
    std::string itemUseFile(int category, int item) const;
    // Whether an item may be applied: odd ones always, even ones once their
    // key reads true.
    bool isUnlocked(int category, int item) const;
    // Flying copies of items on their way to the character right now.
    int flightsInAir() const;

protected:
    bool init() override;

private:
    friend struct DressUpSceneTestAccess;

    // ---- nodes
    qm::ColorLayer* Char_Layer = nullptr;
    qm::Sprite* Char_Sprite = nullptr;
    qm::Sprite* Hand_Sprite = nullptr;
    std::array<qm::MenuItemImage*, kMaxCategories + 1> Char_Item{};
    std::array<qm::Menu*, kMaxCategories + 1> Char_Item_Menu{};
    qm::Sprite* Main_Panel_Sprite = nullptr;
    qm::ListView* Main_List = nullptr;
    std::array<qm::Button*, kMaxCategories + 1> Main_Button{};
    qm::Sprite* Sub_Panel_Sprite = nullptr;
    qm::ListView* Sub_List = nullptr;
    std::array<qm::Button*, kMaxItems + 1> Sub_Button{};
    std::array<std::array<qm::Sprite*, kMaxItems + 1>, kMaxCategories + 1> Lock_Sprite{};
    qm::ParticleSystem* Particle_Node = nullptr;

    // A flying copy of a category's item and its way to that category's
    // holder, made once and flown again: while it waits the copy is out of
    // the layer (`idle` holds it).
    struct Flight {
        int category = 0;
        qm::Sprite* sprite = nullptr;
        std::unique_ptr<qm::Sprite> idle;
        std::unique_ptr<qm::FiniteTimeAction> path;
    };
    Flight& makeFlight(int category);
    Flight& idleFlight(int category);
    void land(Flight& flight);
    void pulse(qm::Button& button, qm::FiniteTimeAction& action);

    int32_t& mainTool() const { return *family_.mainTool; }
    int32_t& subTool() const { return *family_.subTool; }
    qm::Vec2 holderPos(int category) const;
    qm::Vec2 buttonCentre(const qm::Button& b) const;
    // The flight of the chosen item from the tapped button to its holder, and
    // the texture change when it lands.
    void sendItem(const qm::Button& from, int category, int item);
    void burstAt(int category);

    const dressup::Family& family_;
    // Where the item column shows once a category is chosen: its lower-left
    // corner, fitted to whole items.
    qm::Vec2 subListShownAt_;
    // The item the last free tap sent on its way. The globals may name a
    // locked item by the time it lands (a locked tap or a category tap
    // within the flight); that one is never worn, this one is.
    int sentCategory_ = 0, sentItem_ = 0;

    // Everything a tap needs is made with the scene, so that play allocates
    // nothing: the pictures' names, each button's pulse, the flights and the
    // bursts.
    std::array<std::array<std::string, kMaxItems + 1>, kMaxCategories + 1> buttonFiles_, useFiles_;
    std::array<std::unique_ptr<qm::FiniteTimeAction>, kMaxCategories + 1> mainPulses_;
    std::array<std::unique_ptr<qm::FiniteTimeAction>, kMaxItems + 1> subPulses_;
    std::vector<std::unique_ptr<Flight>> flights_;
    BurstPool bursts_{*this, Particle_Node};
};
