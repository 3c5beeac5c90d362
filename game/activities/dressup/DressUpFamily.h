#pragma once
// What tells the three dress-up scenes apart: make-up, princess dress-up and
// carriage decoration are one scene (DressUpScene) played from one of these
// tables. Everything here is a constant of its scene; positions are window
// points relative to the window's centre, bottom or top edge, so they follow
// the window on wide screens the way the game places them.

#include "engine/base/Math.h"
#include "game/kit/ActivityFrame.h"
#include "game/state/GameState.h"

#include <cstdint>

namespace dressup {

inline constexpr int kMaxCategories = 9;
inline constexpr int kMaxItems = 10;

// A point as (W/2 + dx, y) with y measured from the window's bottom, its
// centre line or (downwards) its top.
struct Place {
    enum From : uint8_t { Bottom, Centre, Top };
    float dx;
    float dy;
    From from;
    qm::Vec2 at(qm::Size win) const {
        const float y = from == Bottom ? dy : from == Centre ? win.height / 2 + dy : win.height - dy;
        return {win.width / 2 + dx, y};
    }
};

// A holder given a new z-order after all holders were added; the list order
// is the order of the changes (it decides ties within a z-order).
struct ZChange {
    int holder;
    int z;
};

struct Family {
    FrameConfig frame;
    int categories;
    int items; // per category
    // Make-up and dress-up: a column of item buttons, even items locked.
    // Carriage: none; every category tap applies the next item of one
    // counter shared by all categories.
    bool itemColumn;
    keys::ItemLockKey (*lockKey)(int category, int item); // nullptr: nothing is locked

    const char* background;
    const char* ambientParticle; // nullptr: none
    const char* character;
    const char* hand; // nullptr: none

    const char* categoryButton; // %d: category
    const char* itemButton;     // %d %d: category, item
    const char* itemUse;        // %d %d: category, item

    // Globals of the game state the scene keeps its choices in.
    int32_t* mainTool;
    int32_t* subTool;
    bool* sceneActive; // nullptr: the scene has no flag
    // The carriage counts its items from 0 again on every visit; the others
    // keep the last item across visits.
    bool resetSubTool;

    // ---- character layer
    qm::Vec2 charLayerPos;
    float charLayerScale;
    Place characterAt;
    int characterZ;
    Place handAt;
    int handZ;
    int holderZ;                   // every holder is added at this z-order
    Place holders[kMaxCategories]; // item holders, inside the character layer
    ZChange zChanges[kMaxCategories];
    int zChangeCount;
    int startItem;              // each holder shows this item of its category at first
    uint32_t startShownHolders; // bit i-1 set: holder i is visible at first

    // ---- category column
    qm::Vec2 mainPanelPos; // x absolute, y from the centre line
    float mainPanelScaleX;
    qm::Vec2 mainListOrigin; // lower-left corner
};

extern const Family kMakeUp;
extern const Family kDressUp;
extern const Family kCarriage;

} // namespace dressup
