/*
 * Fills the three constant tables that turn one scene class into make-up, dress-up or carriage
 * decoration. While the scene is built, the file patterns are expanded for each category and item,
 * the holders are placed in the character layer, and only then are the z-order changes applied in
 * list order. Later taps go through the table's pointers to the game-state globals, so the current
 * choice lives outside both table and scene. Some fields depend on each other: a table with an
 * item column also needs an item button pattern, and categories count from 1 while holders is
 * indexed from 0, so category i takes entry i - 1.
 */
#include "game/activities/dressup/DressUpFamily.h"

namespace dressup {

namespace {
// A positive dy moves the point up from the middle. In a 1024 by 640 window, centre(-2, -120)
// resolves to (510, 200). For pictures and holders that is a position inside the character layer,
// whose own offset and scale come on top.
constexpr Place centre(float dx, float dy) {
    return {dx, dy, Place::Centre};
}
// The height of the window plays no part in y: bottom(1, 30) stays at 30 on every window, while x
// still follows the horizontal middle.
constexpr Place bottom(float dx, float y) {
    return {dx, y, Place::Bottom};
}
// Here d is subtracted from the window height, so a larger value lowers the point, the opposite of
// centre. With a height of 640, top(7, 178) gives y = 462.
constexpr Place top(float dx, float d) {
    return {dx, d, Place::Top};
}
// Must mirror the shift by i - 1 with which Create_Character reads the mask. Holders 1 and 2
// together give 3, and holder 6 alone gives 32. i has to be at least 1, since a shift by a
// negative count is undefined. A holder left out of the mask still gets its start picture but
// stays hidden until an item of its category is applied.
constexpr uint32_t holderBit(int i) {
    return 1u << (i - 1);
}
} // namespace

// Categories: 1 eye shadow, 2 eyelashes, 3 lipstick, 4 face stickers,
// 5 blush, 6 hair (worn from the start), 7 earrings, 8 necklace, 9 crown.
const Family kMakeUp{
    .frame = {"PrincessMakeUp", false, kOpenModeDown, &Setting_PrincessMakeUp, {180, 0}, BackTo::LevelScreen},
    .categories = 9,
    .items = 10,
    .itemColumn = true,
    .lockKey = &keys::makeUpItemLockKey,
    .background = "PrincessMakeUp_BG.jpg",
    .ambientParticle = "Sundew_bg.plist",
    .character = "PrincessMakeUp_Character.png",
    .hand = nullptr,
    .categoryButton = "PrincessMakeUp_Button_%d.png",
    .itemButton = "PrincessMakeUp_Item_%d_Panel_%d.png",
    .itemUse = "PrincessMakeUp_Item_%d_Use_%d.png",
    .mainTool = &PrincessMakeUp_MainTool_clicked,
    .subTool = &PrincessMakeUp_SubTool_clicked,
    .sceneActive = &IS_PrincessMakeUp,
    .resetSubTool = false,
    .charLayerPos = {0, 70},
    .charLayerScale = 1,
    .characterAt = centre(-7, -105),
    .characterZ = 2,
    .handAt = {},
    .handZ = 0,
    .holderZ = 2,
    .holders = {centre(-2, -9), centre(-2, 12), centre(-2, -120), centre(-4, 3), centre(0, -147),
                centre(16, -75), centre(6, -132), bottom(1, 30), top(7, 178)},
    .zChanges = {{4, 7}, {2, 8}, {3, 7}, {8, 5}},
    .zChangeCount = 4,
    .startItem = 10,
    .startShownHolders = holderBit(6),
    .mainPanelPos = {90, 50},
    .mainPanelScaleX = 0.8f,
    .mainListOrigin = {30, 150},
};

// Categories: 1 gown, 2 hair (both worn from the start), 3 hair bow,
// 4 necklace, 5 tiara (above everything), 6 something to hold, 7 shoes.
const Family kDressUp{
    .frame =
        {"PrincessDressUp", false, kOpenModeDown, &Setting_PrincessDressUp, {200, 0}, BackTo::LevelScreen},
    .categories = 7,
    .items = 10,
    .itemColumn = true,
    .lockKey = &keys::dressUpItemLockKey,
    .background = "PrincessDressUp_BG.jpg",
    .ambientParticle = "Sundew_bg.plist",
    .character = "PrincessDressUp_Character.png",
    .hand = "PrincessDressUp_Character_Hand.png",
    .categoryButton = "PrincessDressUp_Button_%d.png",
    .itemButton = "PrincessDressUp_Item_%d_Panel_%d.png",
    .itemUse = "PrincessDressUp_Item_%d_Use_%d.png",
    .mainTool = &PrincessDressUp_MainTool_clicked,
    .subTool = &PrincessDressUp_SubTool_clicked,
    .sceneActive = &IS_PrincessDressUp,
    .resetSubTool = false,
    .charLayerPos = {0, 110},
    .charLayerScale = 0.9f,
    .characterAt = centre(0, -70),
    .characterZ = 1,
    .handAt = centre(-71, 44),
    .handZ = 1,
    .holderZ = 2,
    .holders = {centre(5, -137), centre(-2, 184), centre(-5, 189), centre(-5, 142), top(-8, 119),
                centre(-73, -28), bottom(7, -5)},
    .zChanges = {{2, 3}, {3, 4}, {5, 10}, {7, 1}},
    .zChangeCount = 4,
    .startItem = 10,
    .startShownHolders = holderBit(1) | holderBit(2),
    .mainPanelPos = {120, 50},
    .mainPanelScaleX = 1,
    .mainListOrigin = {60, 150},
};

// Categories: 1 lantern, 2 wheels, 3 roof ornament, 4 pony's blanket,
// 5 flowers, 6 curtains. The hand picture is the pony.
const Family kCarriage{
    .frame = {"Princess_BaggiDressUp_View",
              false,
              kOpenModeRight,
              &Setting_Princess_BaggiDressUp_View,
              {140, 0},
              BackTo::LevelScreen},
    .categories = 6,
    .items = 5,
    .itemColumn = false,
    .lockKey = nullptr,
    .background = "Princess_Baggi_View_Bg.jpg",
    .ambientParticle = nullptr,
    .character = "Princess_BaggiDressUp_View_Character.png",
    .hand = "Princess_Baggi_View_Character_Hand.png",
    .categoryButton = "Princess_BaggiDressUp_View_Button_%d.png",
    .itemButton = nullptr,
    .itemUse = "Princess_BaggiDressUp_View_Item_%d_Use_%d.png",
    .mainTool = &Princess_BaggiDressUp_View_MainTool_clicked,
    .subTool = &Princess_BaggiDressUp_View_SubTool_clicked,
    .sceneActive = nullptr,
    .resetSubTool = true,
    .charLayerPos = {0, 70},
    .charLayerScale = 1,
    .characterAt = centre(-83, -64),
    .characterZ = 1,
    .handAt = centre(391, -10),
    .handZ = 2,
    .holderZ = 2,
    .holders = {centre(203, -44), centre(240, -168), centre(205, 135), centre(439, -20), centre(213, -42),
                centre(-14, -93)},
    .zChanges = {{6, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}},
    .zChangeCount = 6,
    .startItem = 5,
    .startShownHolders = 0x3f,
    .mainPanelPos = {105, 0},
    .mainPanelScaleX = 0.6f,
    .mainListOrigin = {60, 110},
};

} // namespace dressup
